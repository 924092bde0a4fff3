#include "prize/prize_sprite.h"
#include "platform/colour.h"

PrizeSprite makePrizeSprite(const QImage &loaded)
{
    PrizeSprite sprite;
    sprite.Image = loaded.convertToFormat(QImage::Format_RGB32);
    sprite.Bounds = QRect(0, 0, sprite.Image.width(), sprite.Image.height());
    if (sprite.Image.isNull())
        return sprite;
    const QRgb key = sprite.Image.pixel(0, 0);
    sprite.KeyColour = bgrFromRgb(key);
    sprite.Mask = sprite.Image.createMaskFromColor(key, Qt::MaskInColor);
    sprite.AndMask = sprite.Mask.convertToFormat(QImage::Format_RGB32);
    // Mono masks read 1 as colour index 1; make 1 white (keep the board) and 0 black.
    for (int y = 0; y < sprite.AndMask.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(sprite.AndMask.scanLine(y));
        for (int x = 0; x < sprite.AndMask.width(); ++x)
            line[x] = sprite.Mask.pixelIndex(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    sprite.Keyed = sprite.Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    sprite.OrImage = sprite.Image.copy();
    for (int y = 0; y < sprite.Keyed.height(); ++y) {
        auto *keyed = reinterpret_cast<QRgb *>(sprite.Keyed.scanLine(y));
        auto *ored = reinterpret_cast<QRgb *>(sprite.OrImage.scanLine(y));
        for (int x = 0; x < sprite.Keyed.width(); ++x)
            if (sprite.Mask.pixelIndex(x, y)) {
                keyed[x] = 0;
                ored[x] = qRgb(0, 0, 0);
            }
    }
    return sprite;
}
