#include "draw/keyed.h"
#include "draw/resample.h"
#include "platform/colour.h"
#include "platform/surface.h"

#include <QPainter>

bool UseColourKeyBlit = true;

namespace {
// The source's image with every pixel of the key colour fully transparent, so
// that smooth scaling blends the picture's edge toward the target beneath,
// never toward the key colour.
QImage withKeyTransparent(const QImage &image, QRgb key)
{
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & RGB_MASK) == (key & RGB_MASK))
                line[x] = 0;
    }
    return keyed;
}

void colourKeyedBlit(Surface &target, const QRect &targetRect, const Surface &source, const QRect &sourceRect,
                     quint32 key)
{
    drawResampled(target.image(), targetRect, withKeyTransparent(source.image(), rgbFromBgr(key)), sourceRect);
}

// The file picture with its own alpha: what a GIF's transparent colour or a
// metafile leaves unpainted shows the target.
void plainPaint(Surface &target, const QRect &targetRect, const Surface &source, const QRect &sourceRect)
{
    drawResampled(target.image(), targetRect, source.picture(), sourceRect);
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

void DrawKeyed(Surface &target, const QRect &targetRect, const Surface &source, const QRect &sourceRect)
{
    const quint32 key = source.pixel(0, 0);
    if (UseColourKeyBlit) {
        colourKeyedBlit(target, targetRect, source, sourceRect, key);
        return;
    }
    if (key == source.backColor()) {
        plainPaint(target, targetRect, source, sourceRect);
        return;
    }
    if (MakeMask(source)) {
        maskedBlit(target, targetRect, source, sourceRect);
        FreeMask();
        return;
    }
    plainPaint(target, targetRect, source, sourceRect);
}
