/*
 * Derives each popped card's pause and a balloon's start point from the show constants.
 */
#include "round/prize_rules.h"
#include "platform/rounding.h"

namespace Prize {
int popPause(int cards)
{
    return cards > 0 ? roundHalfEven(double(PopPauseTotal) / cards) : 0;
}

QPointF balloonStart(QPoint cardTopLeft)
{
    return QPointF(float(cardTopLeft.x() + BalloonOffsetX), float(cardTopLeft.y() + BalloonOffsetY));
}
}
