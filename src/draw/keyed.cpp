#include "draw/keyed.h"
#include "draw/resample.h"
#include "platform/colour.h"
#include "platform/surface.h"

#include <QPainter>

bool UseColourKeyBlit = true;

QImage withKeyTransparent(QImage picture, QRgb key)
{
    QImage keyed = std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb opaqueKey = key | ~RGB_MASK;
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (line[x] == opaqueKey)
                line[x] = 0;
    }
    return keyed;
}

namespace {
// The file picture with every opaque pixel of the key colour made fully
// transparent, so that smooth scaling blends the picture's edge toward the
// target beneath, never toward the key colour. Starting from the file picture
// rather than the box's image keeps a GIF's transparent pixels away from the
// corner transparent too, instead of showing the box's back colour there.
QImage keyedSource(const Surface &source, QRgb key)
{
    const QImage &shown = source.picture().isNull() ? source.image() : source.picture();
    return withKeyTransparent(shown, key);
}

void colourKeyedBlit(Surface &target, const QRect &targetRect, const Surface &source, const QRect &sourceRect,
                     quint32 key)
{
    drawResampled(target.image(), targetRect, keyedSource(source, rgbFromBgr(key)), sourceRect);
}

// XOR the picture, AND the mask, XOR the picture again, each stretched by
// nearest neighbour: where the mask is white the XORs cancel and the target
// stays; where it is black the AND clears the target and the second XOR
// writes the picture.
void maskedBlit(Surface &target, const QRect &targetRect, const Surface &source, const QRect &sourceRect)
{
    const QImage mask = SharedMask().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&target.image());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF to(targetRect);
    const QRectF from(sourceRect);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(to, source.image(), from);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(to, mask, from);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(to, source.image(), from);
}
}

void DrawWithOwnAlpha(Surface &target, const QRect &targetRect, const Surface &source, const QRect &sourceRect)
{
    drawResampled(target.image(), targetRect, source.picture(), sourceRect);
}

void DrawKeyed(Surface &target, const QRect &targetRect, const Surface &source, const QRect &sourceRect)
{
    const quint32 key = source.pixel(0, 0);
    if (UseColourKeyBlit) {
        colourKeyedBlit(target, targetRect, source, sourceRect, key);
        return;
    }
    if (key == source.backColor()) {
        DrawWithOwnAlpha(target, targetRect, source, sourceRect);
        return;
    }
    if (MakeMask(source)) {
        maskedBlit(target, targetRect, source, sourceRect);
        FreeMask();
        return;
    }
    DrawWithOwnAlpha(target, targetRect, source, sourceRect);
}
