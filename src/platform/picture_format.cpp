/*
 * Guesses a picture's format from its leading bytes and reads in-memory pictures with that
 * format's reader alone. pictureFormat tests the formats in a fixed order, and MemoryPictureReader
 * turns off content probing, so the format passed in decides.
 */
#include "platform/picture_format.h"

#include <QChar>

namespace {
const QByteArray PngSignature("\x89PNG\r\n\x1A\n", 8);
const QByteArray JpegSignature("\xFF\xD8\xFF", 3);
const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
}

MemoryPictureReader::MemoryPictureReader(const QByteArray &data, const QByteArray &format) : m_reader(&m_buffer, format)
{
    m_buffer.setData(data);
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDecideFormatFromContent(false);
    m_reader.setAutoDetectImageFormat(false);
    m_reader.setAutoTransform(true);
}

QSize MemoryPictureReader::declaredSize()
{
    const QSize size = m_reader.size();
    return QSize(size.width(), qAbs(size.height()));
}

bool pictureSizeAllowed(const QSize &size)
{
    // Both sides must be positive and at most MaxPictureSide, and the area, computed in 64 bits,
    // must be at most MaxPicturePixels. For example, 8192 × 8192 passes the side test, but its
    // 67,108,864 pixels exceed the 16,777,216 allowed.
    return size.width() > 0 && size.height() > 0 && size.width() <= MaxPictureSide
        && size.height() <= MaxPictureSide && qint64(size.width()) * size.height() <= MaxPicturePixels;
}

QByteArray pictureFormat(const QByteArray &data)
{
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (data.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    if (data.startsWith(PngSignature))
        return QByteArrayLiteral("png");
    if (data.startsWith(JpegSignature))
        return QByteArrayLiteral("jpeg");
    // WEBP follows the four-byte RIFF size, at offset 8.
    if (data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    // Any data whose first non-space byte after an optional UTF-8 byte-order mark is '<' counts as
    // SVG. Nothing further is checked here.
    qsizetype at = data.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    while (at < data.size() && QChar::isSpace(uchar(data.at(at))))
        ++at;
    if (at < data.size() && data.at(at) == '<')
        return QByteArrayLiteral("svg");
    return {};
}
