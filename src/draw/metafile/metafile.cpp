#include "draw/metafile/metafile.h"

#include "draw/metafile/emf_player.h"
#include "draw/metafile/gdi_canvas.h"
#include "draw/metafile/limits.h"
#include "draw/metafile/wmf_player.h"

#include <cmath>

namespace {
using namespace metafile_limits;

constexpr double kHundredthsMmPerInch = 2540.0;
constexpr double kMmPerInch = 25.4;
constexpr int kDotsPerMetre = 3780;   // 96 dpi

ByteReader readerOf(const QByteArray &data)
{
    return ByteReader(reinterpret_cast<const uchar *>(data.constData()), data.size());
}

// Whole pixels, at least one, and no side above the cap (keeping the shape).
QSize fitted(double width, double height, int maxSide)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return {};
    const double scale = std::min({1.0, maxSide / width, maxSide / height});
    return QSize(std::clamp(int(std::lround(width * scale)), 1, maxSide),
                 std::clamp(int(std::lround(height * scale)), 1, maxSide));
}

QImage blankPicture(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    return image;
}

const QSizeF kScreenPixelsPerMm(kPixelsPerInch / kMmPerInch, kPixelsPerInch / kMmPerInch);

// A file with neither the placeable box nor a window: the extent of what it
// draws in device pixels, found by a dry run.
QRectF measuredExtent(const ByteReader &file, WmfHeader header)
{
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    header.bounds = QRectF(0, 0, 1, 1);
    GdiCanvas canvas(scratch, QTransform(), kScreenPixelsPerMm);
    canvas.setMeasuring(true);
    playWmf(file, header, QSizeF(1, 1), canvas);
    return canvas.measured().toAlignedRect();
}

QImage renderWmf(const ByteReader &file, int maxSide, MetafileWork &work)
{
    std::optional<WmfHeader> header = readWmfHeader(file);
    if (!header)
        return {};
    // Extents may be negative (a flipped window); only a zero one is no extent.
    const auto extentless = [](const QRectF &r) { return r.width() == 0 || r.height() == 0; };
    if (extentless(header->bounds) && !header->placeable)
        header->bounds = measuredExtent(file, *header);
    if (extentless(header->bounds))
        return {};
    const double w = std::abs(header->bounds.width()), h = std::abs(header->bounds.height());
    const double perInch = header->placeable ? kPixelsPerInch / header->unitsPerInch : 1.0;
    const QSize size = fitted(w * perInch, h * perInch, maxSide);
    QImage image = blankPicture(size);
    if (image.isNull())
        return {};
    {
        GdiCanvas canvas(image, QTransform(), kScreenPixelsPerMm);
        playWmf(file, *header, QSizeF(size), canvas);
        work = canvas.work();
    }
    return image;
}

QImage renderEmf(const ByteReader &file, int maxSide, MetafileWork &work)
{
    const std::optional<EmfHeader> header = readEmfHeader(file);
    if (!header)
        return {};
    // The frame (hundredths of a millimetre) gives the size; the reference device's
    // resolution places it among the device pixels the records draw in.
    QRectF frame = header->frame.normalized();
    QRectF device(frame.left() / 100 * header->pixelsPerMm.width(), frame.top() / 100 * header->pixelsPerMm.height(),
                  frame.width() / 100 * header->pixelsPerMm.width(), frame.height() / 100 * header->pixelsPerMm.height());
    double w = frame.width() * kPixelsPerInch / kHundredthsMmPerInch;
    double h = frame.height() * kPixelsPerInch / kHundredthsMmPerInch;
    const QRectF b = header->bounds.normalized();
    const QRectF bounds(b.left(), b.top(), b.width() + 1, b.height() + 1);
    if (!(device.width() > 0 && device.height() > 0 && w >= 0.5 && h >= 0.5)) {
        device = bounds;
        w = device.width();
        h = device.height();
    } else if (bounds.width() > 1 && bounds.height() > 1) {
        // Some writers put the drawing somewhere else than the frame says (negative y
        // with a frame at the origin); then the bounds place it, the frame still sizes it.
        const QRectF common = device.intersected(bounds);
        if (common.width() * common.height() < 0.5 * bounds.width() * bounds.height())
            device = bounds;
    }
    const QSize size = fitted(w, h, maxSide);
    if (size.isEmpty())
        return {};
    QImage image = blankPicture(size);
    if (image.isNull())
        return {};
    QTransform toImage = QTransform::fromTranslate(-device.left(), -device.top())
        * QTransform::fromScale(size.width() / device.width(), size.height() / device.height());
    {
        GdiCanvas canvas(image, toImage, header->pixelsPerMm);
        playEmf(file, *header, canvas);
        work = canvas.work();
    }
    return image;
}
} // namespace

bool isMetafile(const QByteArray &data)
{
    const ByteReader file = readerOf(data);
    return looksLikeEmf(file) || looksLikeWmf(file);
}

QImage renderMetafile(const QByteArray &data)
{
    return renderMetafile(data, kMaxPictureSide);
}

QImage renderMetafile(const QByteArray &data, int maxSide)
{
    MetafileWork work;
    return renderMetafile(data, maxSide, work);
}

QImage renderMetafile(const QByteArray &data, int maxSide, MetafileWork &work)
{
    work = MetafileWork();
    const ByteReader file = readerOf(data);
    maxSide = std::clamp(maxSide, 1, kMaxPictureSide);
    if (looksLikeEmf(file))
        return renderEmf(file, maxSide, work);
    if (looksLikeWmf(file))
        return renderWmf(file, maxSide, work);
    return {};
}
