#pragma once

// The sizes of the cards in board pixels: the round places pieces of these
// sizes, and the card drawing fills them.
namespace Board {
// Half-card template and the whole card.
constexpr int HalfWidth = 65;
constexpr int CardWidth = 2 * HalfWidth;
constexpr int CardHeight = 150;
// The picture's square on the card, its top in the upper or the lower place.
constexpr int PictureLeft = 15;
constexpr int PictureSize = 100;
constexpr int PictureTopHigh = 10;
constexpr int PictureTopLow = 35;
// The widest a caption may reach from its outer end to the seam.
constexpr int CaptionReach = 50;
}
