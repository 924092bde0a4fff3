/*
 * Keeps at most one one-bit mask in a function-local static image: MakeMask replaces it,
 * SharedMask reads it and FreeMask empties it.
 */
#include "draw/mask.h"
#include "platform/colour.h"
#include "platform/surface.h"

namespace {
// Mask key: (1, 1), not (0, 0), so that a picture with a one-pixel frame is
// keyed on the colour inside its frame.
constexpr int MaskKeyX = 1;
constexpr int MaskKeyY = 1;
// Bit written where the source matches the key: white, which the masked blit's AND uses to keep
// the target.
constexpr int KeepTarget = 1;

QImage &sharedMask()
{
    static QImage mask;
    return mask;
}
}

bool MakeMask(const Surface &source)
{
    FreeMask();
    const QImage &image = source.image();
    QImage mask(image.size(), QImage::Format_Mono);
    if (mask.isNull())
        return false;
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mask.fill(0);
    const QRgb key = rgbFromBgr(source.pixel(MaskKeyX, MaskKeyY));
    for (int y = 0; y < image.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *out = mask.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if ((in[x] & RGB_MASK) == (key & RGB_MASK))
                out[x >> 3] |= uchar(KeepTarget << (7 - (x & 7)));
    }
    sharedMask() = mask;
    return true;
}

void FreeMask()
{
    sharedMask() = QImage();
}

const QImage &SharedMask()
{
    return sharedMask();
}
