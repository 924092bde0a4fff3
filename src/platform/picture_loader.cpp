#include "platform/picture_loader.h"
#include "draw/metafile/metafile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {
// A file larger than this is no word picture; it is not read into memory.
constexpr qint64 MaxPictureFileBytes = 64LL * 1024 * 1024;
// Room for the largest allowed picture decoded in 32 bits, with a converted copy.
constexpr int DecodeAllocationLimitMb = int(MaxPicturePixels * 4 * 2 / (1024 * 1024));

QImage decodeRaster(const QByteArray &data, const QByteArray &format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::setAllocationLimit(DecodeAllocationLimitMb);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead() || !pictureSizeAllowed(reader.size()))
        return {};
    const QImage image = reader.read();
    if (image.isNull() || !pictureSizeAllowed(image.size()))
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
}

bool pictureSizeAllowed(const QSize &size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= MaxPictureSide
        && size.height() <= MaxPictureSide && qint64(size.width()) * size.height() <= MaxPicturePixels;
}

QByteArray rasterFormat(const QByteArray &data)
{
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (data.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    return {};
}

QImage decodePicture(const QByteArray &data)
{
    if (isMetafile(data))
        return renderMetafile(data).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QByteArray format = rasterFormat(data);
    if (!format.isEmpty())
        return decodeRaster(data, format);
    return {};
}

QImage loadPicture(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxPictureFileBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodePicture(file.read(MaxPictureFileBytes));
}
