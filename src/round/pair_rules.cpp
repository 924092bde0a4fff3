/*
 * Maps card indexes to pairs and back, and measures whether two halves lie close enough to join.
 */
#include "round/pair_rules.h"

#include <cstdlib>

int pairOf(int index)
{
    return index / 2;
}

int leftHalfOf(int pair)
{
    return 2 * pair;
}

int rightHalfOf(int pair)
{
    return 2 * pair + 1;
}

bool halvesJoin(const QRect &left, const QRect &right, int snap)
{
    const int leftEdge = left.x() + left.width();
    return std::abs(right.x() - leftEdge) <= snap && std::abs(right.y() - left.y()) <= snap;
}
