#pragma once
#include <functional>

// The preview card's word: at most this wide, centred on the card.
constexpr int PreviewCardWidth = 130;
constexpr int PreviewTextMaxWidth = 100;
// The word shrinks by whole points down to this size and no further, so a word
// too wide even at the smallest size still stops shrinking.
constexpr double PreviewTextSmallestSize = 1;

// The size the word is drawn at: the chosen size, lowered by whole points while
// the word is wider than PreviewTextMaxWidth at that size.
double previewTextSize(double chosenSize, const std::function<int(double size)> &textWidthAt);

// The left edge that centres a text of this width on the card.
double previewTextLeft(int textWidth);
