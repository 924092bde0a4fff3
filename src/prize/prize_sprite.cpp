#include "prize/prize_sprite.h"
#include "draw/source_box.h"
#include "platform/colour.h"
#include "platform/surface.h"

namespace {
// The mask path's pair from the mask: white (keep the board) and black
// (clear it) for the AND, the colour copy with the masked pixels black for the OR.
void expandMask(PrizeSprite &sprite)
{
    sprite.AndMask = sprite.Mask.convertToFormat(QImage::Format_RGB32);
    sprite.OrImage = sprite.Image.copy();
    // Mono masks read 1 as colour index 1; make 1 white (keep the board) and 0 black.
    for (int y = 0; y < sprite.AndMask.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(sprite.AndMask.scanLine(y));
        auto *ored = reinterpret_cast<QRgb *>(sprite.OrImage.scanLine(y));
        for (int x = 0; x < sprite.AndMask.width(); ++x) {
            const bool masked = sprite.Mask.pixelIndex(x, y);
            line[x] = masked ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            if (masked)
                ored[x] = qRgb(0, 0, 0);
        }
    }
}

PrizeSprite colourCopy(const QImage &loaded)
{
    PrizeSprite sprite;
    sprite.Image = loaded.convertToFormat(QImage::Format_RGB32);
    sprite.Bounds = QRect(0, 0, sprite.Image.width(), sprite.Image.height());
    if (!sprite.Image.isNull())
        sprite.KeyColour = bgrFromRgb(sprite.Image.pixel(0, 0));
    return sprite;
}
}

PrizeSprite makePrizeSprite(const QImage &loaded)
{
    PrizeSprite sprite = colourCopy(loaded);
    if (sprite.Image.isNull())
        return sprite;
    sprite.Mask = sprite.Image.createMaskFromColor(sprite.Image.pixel(0, 0), Qt::MaskInColor);
    sprite.Keyed = sprite.Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < sprite.Keyed.height(); ++y) {
        auto *keyed = reinterpret_cast<QRgb *>(sprite.Keyed.scanLine(y));
        for (int x = 0; x < sprite.Keyed.width(); ++x)
            if (sprite.Mask.pixelIndex(x, y))
                keyed[x] = 0;
    }
    expandMask(sprite);
    return sprite;
}

PrizeSprite makePrizeSprite(const SourcePicture &loaded)
{
    if (!loaded.ownAlpha)
        return makePrizeSprite(loaded.box->image());
    PrizeSprite sprite = colourCopy(loaded.box->image());
    const QImage &picture = loaded.box->picture();
    sprite.Keyed = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The mask path keeps the board where the picture is more transparent than opaque.
    sprite.Mask = picture.createAlphaMask(Qt::ThresholdAlphaDither);
    sprite.Mask.invertPixels();
    expandMask(sprite);
    return sprite;
}
