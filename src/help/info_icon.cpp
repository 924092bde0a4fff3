/*
 * Draws the about icon for the toggle at run time: a thin black antialiased ring inset one pixel
 * in a transparent square of toolbar size, with a bold "i" centred inside at 70 percent of that
 * size.
 */
#include "help/info_icon.h"

#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr qreal kRingWidth = 1.5;
constexpr qreal kGlyphScale = 0.7; // glyph height in the icon's size
}

QIcon infoIcon()
{
    constexpr qreal size = ToolbarIconSize;
    QPixmap pixmap(ToolbarIconSize, ToolbarIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, kRingWidth));
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The pixel size is truncated to a whole number, so the glyph can be slightly below 70
    // percent.
    font.setPixelSize(int(size * kGlyphScale));
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("i"));
    return QIcon(pixmap);
}
