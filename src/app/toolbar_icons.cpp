/*
 * Draws each toolbar glyph in black onto a transparent, antialiased square pixmap of
 * ToolbarIconSize pixels and wraps it in a QIcon; every coordinate is a fraction of the side s, so
 * the glyphs scale with that size.
 */
#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {
constexpr qreal Stroke = 2.0;

void drawClose(QPainter &p, qreal s)
{
    // Pen 2.5 pixels with round caps; at s = 17 each diagonal runs from (4.25, 4.25) to (12.75,
    // 12.75).
    p.setPen(QPen(Qt::black, Stroke + 0.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
    p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
}

void drawMinimise(QPainter &p, qreal s)
{
    p.fillRect(QRectF(s * 0.25, s * 0.68, s * 0.5, Stroke + 0.5), Qt::black);
}

void drawHelp(QPainter &p, qreal s)
{
    p.setPen(QPen(Qt::black, 1.5));
    // Inset one pixel so the 1.5-pixel pen is not cut at the pixmap's edge.
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(s * 0.7));
    p.setFont(font);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
}

void drawOptions(QPainter &p, qreal s)
{
    const QPointF c(s / 2, s / 2);
    QPainterPath gear;
    constexpr int Teeth = 8;
    // Sixteen vertices alternate between outer radius 0.48 s and inner radius 0.34 s, 22.5 degrees
    // apart, giving eight teeth.
    for (int i = 0; i < Teeth * 2; ++i) {
        const qreal r = (i % 2 == 0) ? s * 0.48 : s * 0.34;
        const qreal a = M_PI * i / Teeth;
        const QPointF pt = c + QPointF(r * qCos(a), r * qSin(a));
        i == 0 ? gear.moveTo(pt) : gear.lineTo(pt);
    }
    gear.closeSubpath();
    gear.addEllipse(c, s * 0.14, s * 0.14);
    // Odd-even filling leaves the central circle as a hole.
    gear.setFillRule(Qt::OddEvenFill);
    p.fillPath(gear, Qt::black);
}

void drawVoice(QPainter &p, qreal s)
{
    QPainterPath speaker;
    speaker.moveTo(s * 0.08, s * 0.36);
    speaker.lineTo(s * 0.28, s * 0.36);
    speaker.lineTo(s * 0.52, s * 0.14);
    speaker.lineTo(s * 0.52, s * 0.86);
    speaker.lineTo(s * 0.28, s * 0.64);
    speaker.lineTo(s * 0.08, s * 0.64);
    speaker.closeSubpath();
    p.fillPath(speaker, Qt::black);
    p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree: each arc spans 100 degrees centred on three
    // o'clock, the sound waves to the right of the speaker.
    p.drawArc(QRectF(s * 0.40, s * 0.30, s * 0.30, s * 0.40), -50 * 16, 100 * 16);
    p.drawArc(QRectF(s * 0.36, s * 0.16, s * 0.52, s * 0.68), -50 * 16, 100 * 16);
}
}

QIcon toolbarIcon(ToolbarGlyph glyph)
{
    QPixmap pixmap(ToolbarIconSize, ToolbarIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = ToolbarIconSize;
    switch (glyph) {
    case ToolbarGlyph::Close: drawClose(p, s); break;
    case ToolbarGlyph::Minimise: drawMinimise(p, s); break;
    case ToolbarGlyph::Help: drawHelp(p, s); break;
    case ToolbarGlyph::Options: drawOptions(p, s); break;
    case ToolbarGlyph::Voice: drawVoice(p, s); break;
    }
    return QIcon(pixmap);
}
