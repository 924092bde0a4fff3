#pragma once

// The two places of the picture on a card, and the word's height that goes
// with each when the user picks a place: the word below a high picture, above
// a low one. Pixels from the card's top.
constexpr int UpperPictureTop = 10;
constexpr int LowerPictureTop = 35;
constexpr int WordTopUnderUpperPicture = 115;
constexpr int WordTopOverLowerPicture = 15;

constexpr int pictureTop(bool upperPlace)
{
    return upperPlace ? UpperPictureTop : LowerPictureTop;
}

constexpr int wordTopFor(bool upperPlace)
{
    return upperPlace ? WordTopUnderUpperPicture : WordTopOverLowerPicture;
}
