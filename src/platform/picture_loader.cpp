#include "platform/picture_loader.h"

#include <algorithm>
#include "draw/keyed.h"
#include "draw/metafile/metafile.h"
#include "platform/deep_png.h"
#include "platform/file_names.h"
#include "platform/picture_integrity.h"
#include "platform/svg_check.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <optional>

namespace {
// Room for the largest allowed picture decoded in 32 bits, with a converted copy.
constexpr int DecodeAllocationLimitMb = int(MaxPicturePixels * 4 * 2 / (1024 * 1024));

bool hasTransparentPixel(const QImage &premultiplied)
{
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

// Makes a decoded image a picture; a large one is reduced to the drawn size,
// its key colour taken out first so that no edge blends toward it.
Picture finish(QImage image, const QSize &drawnSize)
{
    const bool mayHaveAlpha = image.hasAlphaChannel();
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool ownAlpha = mayHaveAlpha && hasTransparentPixel(image);
    if (drawnSize.isValid() && qint64(image.width()) * image.height() > LargePicturePixels) {
        if (!ownAlpha) {
            const QRgb key = image.pixel(0, 0);
            image = withKeyTransparent(std::move(image), key);
        }
        image = image.scaled(drawnSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ownAlpha = true;
    }
    return Picture(image, ownAlpha);
}

bool largerThan(const QSize &size, const QSize &drawnSize)
{
    return size.width() > drawnSize.width() || size.height() > drawnSize.height();
}

// The decoded image, or a null one. The reader is gone when this returns, so
// that the image is the only reference to its pixels and converts in place.
QImage readRaster(const QByteArray &data, const QByteArray &format, const QSize &drawnSize)
{
    MemoryPictureReader memory(data, format);
    QImageReader &reader = memory.reader();
    if (!reader.canRead())
        return {};
    const QSize declared = memory.declaredSize();
    if (!pictureSizeAllowed(declared))
        return {};
    // JPEG decodes at a fraction of its size in a fraction of the time.
    if (format == "jpeg" && drawnSize.isValid() && largerThan(declared, drawnSize))
        reader.setScaledSize(drawnSize);
    return reader.read();
}

int littleEndian16(const QByteArray &data, qsizetype at)
{
    return uchar(data.at(at)) | uchar(data.at(at + 1)) << 8;
}

// Where a GIF's first frame lies on its screen, where its descriptor starts,
// and what the decoder paints the rest of the screen with: the background
// colour of the global table, or nothing (transparent) when the frame has a
// transparent colour or there is no global table.
struct GifFrame
{
    QSize screen;
    QRect rect;
    qsizetype descriptor = 0;
    std::optional<QRgb> screenColour;
};

std::optional<GifFrame> firstGifFrame(const QByteArray &data)
{
    constexpr qsizetype ScreenDescriptorEnd = 13;
    constexpr qsizetype DescriptorSize = 10;
    constexpr char GraphicControl = '\xF9';
    if (data.size() < ScreenDescriptorEnd)
        return std::nullopt;
    GifFrame frame;
    frame.screen = QSize(littleEndian16(data, 6), littleEndian16(data, 8));
    const int flags = uchar(data.at(10));
    const bool globalTable = flags & 0x80;
    const int colours = 1 << ((flags & 7) + 1);
    qsizetype at = ScreenDescriptorEnd + (globalTable ? 3 * colours : 0);
    const int background = uchar(data.at(11));
    if (globalTable && background < colours && at <= data.size()) {
        const qsizetype entry = ScreenDescriptorEnd + 3 * background;
        frame.screenColour = qRgb(uchar(data.at(entry)), uchar(data.at(entry + 1)), uchar(data.at(entry + 2)));
    }
    while (at < data.size()) {
        if (data.at(at) == ',') {
            if (at + DescriptorSize > data.size())
                return std::nullopt;
            frame.rect = QRect(littleEndian16(data, at + 1), littleEndian16(data, at + 3),
                               littleEndian16(data, at + 5), littleEndian16(data, at + 7));
            frame.descriptor = at;
            return frame;
        }
        if (data.at(at) != '!' || at + 3 >= data.size())
            return std::nullopt;
        if (data.at(at + 1) == GraphicControl && (uchar(data.at(at + 3)) & 1))
            frame.screenColour.reset();
        // An extension: its label, then sub-blocks up to an empty one.
        for (at += 2; at < data.size();) {
            const int length = uchar(data.at(at));
            at += 1 + length;
            if (length == 0)
                break;
        }
    }
    return std::nullopt;
}

void putLittleEndian16(QByteArray &data, qsizetype at, int value)
{
    data[at] = char(value & 0xFF);
    data[at + 1] = char(value >> 8);
}

// A GIF whose screen is large and whose first frame covers a small part of it
// (a tiny file can declare a 4096 x 4096 screen): only the frame is decoded,
// then set on its screen at the drawn size, the key colour taken out first,
// as the whole picture would be reduced.
std::optional<Picture> decodeFrameOfLargeGif(const QByteArray &data, const QSize &drawnSize)
{
    const std::optional<GifFrame> frame = firstGifFrame(data);
    if (!frame || !drawnSize.isValid() || !pictureSizeAllowed(frame->screen)
        || qint64(frame->screen.width()) * frame->screen.height() <= LargePicturePixels
        || !QRect(QPoint(0, 0), frame->screen).contains(frame->rect)
        || qint64(frame->rect.width()) * frame->rect.height() > LargePicturePixels)
        return std::nullopt;
    QByteArray alone = data;
    putLittleEndian16(alone, 6, frame->rect.width());
    putLittleEndian16(alone, 8, frame->rect.height());
    putLittleEndian16(alone, frame->descriptor + 1, 0);
    putLittleEndian16(alone, frame->descriptor + 3, 0);
    QImage pixels = readRaster(alone, QByteArrayLiteral("gif"), {});
    if (pixels.isNull())
        return Picture();
    pixels = std::move(pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRgb screenColour = 0;
    if (frame->screenColour) {
        // No transparency of its own: the top-left pixel's colour is the key.
        const QRgb key = frame->rect.topLeft() == QPoint(0, 0) ? pixels.pixel(0, 0) : *frame->screenColour;
        pixels = withKeyTransparent(std::move(pixels), key);
        screenColour = (*frame->screenColour & RGB_MASK) == (key & RGB_MASK) ? 0 : *frame->screenColour;
    }
    QImage screen(drawnSize, QImage::Format_ARGB32_Premultiplied);
    screen.fill(screenColour);
    const double sx = double(drawnSize.width()) / frame->screen.width();
    const double sy = double(drawnSize.height()) / frame->screen.height();
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(frame->rect.x() * sx, frame->rect.y() * sy, frame->rect.width() * sx,
                             frame->rect.height() * sy),
                      pixels);
    painter.end();
    return Picture(screen, true);
}

Picture decodeRaster(const QByteArray &data, const QByteArray &format, const QSize &drawnSize)
{
    if (format == "gif")
        if (const std::optional<Picture> frame = decodeFrameOfLargeGif(data, drawnSize))
            return *frame;
    QImage image = format == "png" && pngHasDeepKeyColour(data) ? decodeDeepKeyedPng(data)
                                                                 : readRaster(data, format, drawnSize);
    if (image.isNull() || !pictureSizeAllowed(image.size()))
        return {};
    return finish(std::move(image), drawnSize);
}

Picture renderSvg(const QByteArray &data, const QSize &drawnSize)
{
    const SvgCheck check = checkSvg(data);
    if (check.fault != SvgFault::None)
        return {};
    QSvgRenderer renderer(check.document);
    if (!renderer.isValid())
        return {};
    const QSize size = drawnSize.isValid() ? drawnSize : renderer.defaultSize();
    if (!pictureSizeAllowed(size))
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return Picture(image, hasTransparentPixel(image));
}

}

Picture decodePicture(const QByteArray &data, const QSize &drawnSize)
{
    // Set once, before any reader runs (an SVG's embedded pictures included),
    // on whichever thread loads first.
    static const bool limited = (QImageReader::setAllocationLimit(DecodeAllocationLimitMb), true);
    Q_UNUSED(limited);
    // Drawn at the size it is shown: its work, bounded by its pixels, is then that of a picture of that size.
    if (isMetafile(data)) {
        const QImage drawn = drawnSize.isValid()
                                 ? renderMetafile(data, std::max(drawnSize.width(), drawnSize.height()))
                                 : renderMetafile(data);
        return Picture(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied), false);
    }
    const QByteArray format = pictureFormat(data);
    if (format == "svg")
        return renderSvg(data, drawnSize);
    // Qt's readers draw what they can of a cut file; such a picture is not shown.
    if (!format.isEmpty() && rasterFault(data, format) == PictureFault::None)
        return decodeRaster(data, format, drawnSize);
    return {};
}

Picture loadPicture(const QString &path, const QSize &drawnSize)
{
    if (path.startsWith(u':')) {
        // A picture compiled into the program.
        QFile resource(path);
        return resource.open(QIODevice::ReadOnly) ? decodePicture(resource.readAll(), drawnSize) : Picture();
    }
    // Read by the file's bytes, so that a name in an older code page loads too.
    const std::optional<QByteArray> bytes = readListedFile(path, kMaxCollectionFileBytes);
    return bytes ? decodePicture(*bytes, drawnSize) : Picture();
}

bool pictureDraws(const QByteArray &data)
{
    const Picture picture = decodePicture(data, PictureProbeSize);
    if (picture.isNull())
        return false;
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        if (std::any_of(line, line + pixels.width(), [](QRgb pixel) { return qAlpha(pixel) > 0; }))
            return true;
    }
    return false;
}
