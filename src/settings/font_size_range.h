#pragma once

// Font sizes in points: what a chooser without limits offers, and the range a
// caller's limits give (0 for either limit means none on that side).
constexpr double SmallestFontSize = 1;
constexpr double LargestFontSize = 1638;

struct FontSizeRange
{
    double low;
    double high;
};

FontSizeRange offeredFontSizes(int sizeMin, int sizeMax);

// A size a font can be given: a finite number within the chooser's own range.
bool isUsableFontSize(double points);
