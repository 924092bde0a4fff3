/*
 * Works out the size at which the preview word fits the card, and the left edge that centres it.
 */
#include "settings/preview_text.h"

namespace {
constexpr double ShrinkStep = 1;
}

double previewTextSize(double chosenSize, const std::function<int(double size)> &textWidthAt)
{
    double size = chosenSize;
    // For example, a 12-point word still too wide at 12 and 11 but not at 10 is drawn at 10.
    while (size - ShrinkStep >= PreviewTextSmallestSize && textWidthAt(size) > PreviewTextMaxWidth)
        size -= ShrinkStep;
    return size;
}

double previewTextLeft(int textWidth)
{
    return (PreviewCardWidth - textWidth) / 2.0;
}
