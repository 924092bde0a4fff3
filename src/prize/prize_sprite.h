#pragma once
#include <QImage>
#include <QRect>

struct SourcePicture;

// One balloon picture, ready to be drawn quickly with its key colour (the
// colour of its pixel (0, 0)) transparent, or with its own alpha: a colour
// copy and a one-bit mask (1 where the board shows through), made once when
// the pictures load.
struct PrizeSprite
{
    PrizeSprite() { ++s_alive; }
    PrizeSprite(const PrizeSprite &other) : PrizeSprite() { *this = other; }
    PrizeSprite &operator=(const PrizeSprite &other) = default;
    ~PrizeSprite() { --s_alive; }

    QImage Mask;
    QImage Image;
    quint32 KeyColour = 0;
    QRect Bounds;

    // Expanded once for the two drawing paths: the picture with its key
    // pixels transparent; the mask as white (keep) and black (clear), and the
    // picture with its key pixels black, so that ORing it leaves the board
    // unchanged there whatever the key colour.
    QImage Keyed;
    QImage AndMask;
    QImage OrImage;

    // Sprites alive in the program, so that a replaced table is seen to be gone.
    static int alive() { return s_alive; }

private:
    static inline int s_alive = 0;
};

// Builds a sprite from a loading box's image (the picture over white).
PrizeSprite makePrizeSprite(const QImage &loaded);
// Builds a sprite from a picture loaded into a loading box: keyed as above, or
// with the picture's own alpha when it has one.
PrizeSprite makePrizeSprite(const SourcePicture &loaded);
