#include "sound/wav_image.h"

#include "platform/file_names.h"

#include <QtEndian>
#include <cstring>

namespace {

constexpr qsizetype kChunkHeaderBytes = 8;
constexpr qsizetype kRiffHeaderBytes = 12;
constexpr quint32 kMinFmtBytes = 16;

quint32 readU32(const QByteArray &image, qsizetype offset)
{
    return qFromLittleEndian<quint32>(image.constData() + offset);
}

bool tagAt(const QByteArray &image, qsizetype offset, const char (&tag)[5])
{
    return std::memcmp(image.constData() + offset, tag, 4) == 0;
}

} // namespace

std::optional<QByteArray> readWavFile(const QString &path)
{
    return readListedFile(path, kMaxWavFileBytes);
}

bool hasTrustworthyChunks(const QByteArray &image)
{
    if (image.size() < kRiffHeaderBytes || image.size() > kMaxWavFileBytes)
        return false;
    if (!tagAt(image, 0, "RIFF") || !tagAt(image, 8, "WAVE"))
        return false;
    // Writers that leave out the pad byte of an odd last chunk are forgiven that one byte.
    const qint64 riffEnd = kChunkHeaderBytes + qint64(readU32(image, 4));
    if (riffEnd > image.size() + 1)
        return false;
    const qint64 end = qMin<qint64>(riffEnd, image.size());

    bool hasFormat = false;
    qint64 offset = kRiffHeaderBytes;
    while (offset + kChunkHeaderBytes <= end) {
        const quint32 length = readU32(image, offset + 4);
        const qint64 body = offset + kChunkHeaderBytes;
        if (body + length > end)
            return false;
        if (tagAt(image, offset, "fmt "))
            hasFormat = length >= kMinFmtBytes;
        else if (tagAt(image, offset, "data"))
            return hasFormat && length > 0;
        offset = body + length + (length & 1);
    }
    return false;
}
