/*
 * Draws the picture-place arrows as black filled polygons on a transparent 16-pixel pixmap.
 */
#include "settings/arrow_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace {
constexpr int IconSize = 16;
// A broad head over a shaft, pointing up, in a 16-pixel square.
const QPolygonF UpArrow({{8, 1}, {15, 8}, {11, 8}, {11, 15}, {5, 15}, {5, 8}, {1, 8}});
}

QIcon arrowIcon(ArrowDirection direction)
{
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (direction == ArrowDirection::Down) {
        // Flipping maps y to 16 − y, so the tip (8, 1) lands at (8, 15) and the arrow points down.
        p.translate(0, IconSize);
        p.scale(1, -1);
    }
    p.drawPolygon(UpArrow);
    return QIcon(pixmap);
}
