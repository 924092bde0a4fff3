#include "sound/wav_image.h"

#include "platform/file_names.h"

#include <QtEndian>
#include <cstring>

namespace {

constexpr qsizetype kChunkHeaderBytes = 8;
constexpr qsizetype kRiffHeaderBytes = 12;
constexpr qsizetype kRiffSizeOffset = 4;
constexpr quint32 kMinFmtBytes = 16;
// Where the bytes of one sample frame (or one compressed block) are given in the "fmt " body.
constexpr qsizetype kBlockAlignOffset = 12;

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

std::optional<QByteArray> playableWav(QByteArray image)
{
    if (image.size() < kRiffHeaderBytes || image.size() > kMaxWavFileBytes)
        return std::nullopt;
    if (!tagAt(image, 0, "RIFF") || !tagAt(image, 8, "WAVE"))
        return std::nullopt;
    const qint64 size = image.size();
    const qint64 riffEnd = kChunkHeaderBytes + qint64(readU32(image, kRiffSizeOffset));

    bool hasFormat = false;
    quint16 blockBytes = 0;
    qint64 offset = kRiffHeaderBytes;
    while (offset + kChunkHeaderBytes <= size) {
        const quint32 length = readU32(image, offset + 4);
        const qint64 body = offset + kChunkHeaderBytes;
        if (tagAt(image, offset, "data")) {
            if (!hasFormat)
                return std::nullopt;
            const qint64 present = size - body;
            // A size of 0 is a pipe's placeholder unless the RIFF size vouches
            // for the file as it is (an odd last chunk may lack its pad byte).
            const bool vouched = riffEnd == size || riffEnd == size + 1;
            const bool placeholder = length == 0 && !vouched;
            qint64 samples = length;
            if (placeholder || length > present) {
                // What a pipe or a cut left, down to its last whole frame (or block).
                samples = present;
                if (blockBytes > 0)
                    samples -= samples % blockBytes;
            }
            if (samples == 0)
                return std::nullopt;
            if (samples != length || riffEnd < body + samples || riffEnd > size + 1) {
                image.truncate(body + samples);
                qToLittleEndian(quint32(samples), image.data() + offset + 4);
                qToLittleEndian(quint32(image.size() - kChunkHeaderBytes), image.data() + kRiffSizeOffset);
            }
            return image;
        }
        if (body + length > size)
            return std::nullopt;
        if (tagAt(image, offset, "fmt ")) {
            hasFormat = length >= kMinFmtBytes;
            if (hasFormat)
                blockBytes = qFromLittleEndian<quint16>(image.constData() + body + kBlockAlignOffset);
        }
        offset = body + length + (length & 1);
    }
    return std::nullopt;
}
