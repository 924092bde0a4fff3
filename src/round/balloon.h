#pragma once
#include <QRect>
#include <QtGlobal>

// One flying balloon of the prize show.
struct Balloon
{
    qint16 Sprite = 0;
    QRect Rect;  // where it is drawn on the board; the size of its sprite
    bool Alive = false;
    qint16 Step = 0;  // vertical move per frame, upward (negative)
};
