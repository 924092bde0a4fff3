#pragma once
#include <QRect>

// The pairs of a round: pair n's left half has index 2n, its right half 2n + 1.
int pairOf(int index);
int leftHalfOf(int pair);
int rightHalfOf(int pair);

// Two halves join when the gap between the left half's right edge and the
// right half's left edge, and the difference of their tops, are both at most
// snap pixels.
bool halvesJoin(const QRect &left, const QRect &right, int snap);
