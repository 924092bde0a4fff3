#pragma once
#include <QPoint>
#include <functional>

namespace Board {
// Zone 0 takes the left halves of a deal, zone 1 the right halves; left, top,
// right, bottom with right and bottom just outside.
struct Zone
{
    int left;
    int top;
    int right;
    int bottom;
};
struct DealZones
{
    Zone zone[2];
};
DealZones dealZones(int boardWidth);

// A random whole number from low to high, both included (PickRandom).
using Pick = std::function<int(int low, int high)>;
// Where a half-card lands in its zone: its left edge drawn first, then its top,
// so that the whole piece lies inside the zone.
QPoint placeInZone(const Zone &zone, const Pick &pick);
}
