#include "round/deal_zones.h"
#include "platform/rounding.h"
#include "round/card_geometry.h"

namespace Board {
namespace {
constexpr int ZoneTop = 50;
// Half the gap between the two zones at the middle of the board.
constexpr int ZoneHalfGap = 25;
// The zones are two half-cards high below their top, whatever the screen.
constexpr int ZoneBottom = 2 * CardHeight + ZoneTop;
}

DealZones dealZones(int boardWidth)
{
    const int middle = roundHalfEven(boardWidth / 2.0);
    return DealZones{{Zone{0, ZoneTop, middle - ZoneHalfGap, ZoneBottom},
                      Zone{middle + ZoneHalfGap, ZoneTop, boardWidth, ZoneBottom}}};
}

QPoint placeInZone(const Zone &zone, const Pick &pick)
{
    const int x = pick(zone.left, zone.right - HalfWidth);
    const int top = pick(zone.top, zone.bottom - CardHeight);
    return QPoint(x, top);
}
}
