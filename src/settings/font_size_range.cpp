/*
 * Turns a caller's size limits into the range the chooser offers, and checks a size against the
 * chooser's own bounds.
 */
#include "settings/font_size_range.h"

#include <algorithm>
#include <cmath>

FontSizeRange offeredFontSizes(int sizeMin, int sizeMax)
{
    const double low = std::clamp<double>(sizeMin > 0 ? sizeMin : SmallestFontSize, SmallestFontSize,
                                          LargestFontSize);
    // high is clamped from low upward, so a maximum below the minimum collapses the range: limits
    // 30 and 8 give 30 to 30.
    const double high = std::clamp<double>(sizeMax > 0 ? sizeMax : LargestFontSize, low, LargestFontSize);
    return {low, high};
}

bool isUsableFontSize(double points)
{
    return std::isfinite(points) && points >= SmallestFontSize && points <= LargestFontSize;
}
