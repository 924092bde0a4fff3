/*
 * Draws the help and about icons as filled blue discs of kSymbolIconSize on a transparent
 * background, each with a bold white glyph centred inside. Both go through discWithGlyph and
 * differ only in the glyph.
 */
#include "help/symbol_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {
const QColor kDiscColour(30, 80, 200);
constexpr qreal kGlyphScale = 0.8; // glyph height in a disc's diameter

QIcon discWithGlyph(const QString &glyph)
{
    QPixmap pixmap(kSymbolIconSize, kSymbolIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDiscColour);
    // The disc is inset by half a pixel so that its antialiased edge stays inside the pixmap.
    painter.drawEllipse(QRectF(0.5, 0.5, kSymbolIconSize - 1, kSymbolIconSize - 1));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // 18 × 0.8 = 14.4, which is truncated to a 14-pixel glyph.
    font.setPixelSize(int(kSymbolIconSize * kGlyphScale));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}
}

QIcon helpSymbolIcon()
{
    return discWithGlyph(QStringLiteral("?"));
}

QIcon infoSymbolIcon()
{
    return discWithGlyph(QStringLiteral("i"));
}
