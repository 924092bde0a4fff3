#include "platform/deep_png.h"
#include "platform/picture_format.h"

#include <QtEndian>
#include <cstring>
#include <png.h>

namespace {
// The header chunk comes first: its depth and colour type after width and height.
constexpr qsizetype HeaderDepthAt = 24;
constexpr qsizetype HeaderColourTypeAt = 25;
constexpr qsizetype FirstChunkAt = 8;
constexpr qsizetype ChunkFrame = 12;
constexpr int DeepSamples = 16;
constexpr int ColourType = 2;
}

bool pngHasDeepKeyColour(const QByteArray &data)
{
    if (data.size() <= HeaderColourTypeAt || uchar(data.at(HeaderDepthAt)) != DeepSamples
        || uchar(data.at(HeaderColourTypeAt)) != ColourType)
        return false;
    // The transparent colour stands before the pixel data.
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    for (qsizetype at = FirstChunkAt; at + ChunkFrame <= data.size();) {
        const char *type = data.constData() + at + 4;
        if (std::memcmp(type, "tRNS", 4) == 0)
            return true;
        if (std::memcmp(type, "IDAT", 4) == 0)
            return false;
        at += ChunkFrame + qint64(qFromBigEndian<quint32>(bytes + at));
    }
    return false;
}

QImage decodeDeepKeyedPng(const QByteArray &data)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.constData(), size_t(data.size())))
        return {};
    if (!pictureSizeAllowed(QSize(int(qMin<png_uint_32>(image.width, INT_MAX)),
                                  int(qMin<png_uint_32>(image.height, INT_MAX))))) {
        png_image_free(&image);
        return {};
    }
    // The samples are sRGB as they stand, as Qt and every viewer take them,
    // not linear light as libpng would assume of 16-bit data.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.format = PNG_FORMAT_RGBA;
    QImage decoded(int(image.width), int(image.height), QImage::Format_RGBA8888);
    if (decoded.isNull()) {
        png_image_free(&image);
        return {};
    }
    if (!png_image_finish_read(&image, nullptr, decoded.bits(), png_int_32(decoded.bytesPerLine()), nullptr))
        return {};
    return decoded;
}
