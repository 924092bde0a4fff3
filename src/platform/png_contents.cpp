#include "platform/png_contents.h"
#include "platform/picture_format.h"

#include <QByteArray>
#include <QSize>
#include <QtEndian>
#include <climits>
#include <cstring>
#include <optional>
#include <zlib.h>

namespace {
// PNG chunks: length, type, data, checksum.
constexpr qsizetype PngSignatureBytes = 8;
constexpr qsizetype PngChunkFrame = 12;

// A PNG's chunks: the type and data of each, up to IEND or the first that runs past the file.
template <typename Visit>
void forEachPngChunk(const QByteArray &data, Visit visit)
{
    const uchar *bytes = reinterpret_cast<const uchar *>(data.constData());
    for (qsizetype at = PngSignatureBytes; at + PngChunkFrame <= data.size();) {
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        if (length > quint64(data.size() - at - PngChunkFrame))
            return;
        const QByteArray type = data.mid(at + 4, 4);
        if (type == "IEND" || !visit(type, bytes + at + 8, qsizetype(length)))
            return;
        at += PngChunkFrame + length;
    }
}

// What inflating gave: the bytes counted a buffer at a time (so past a limit
// by less than a buffer when it stopped there), whether the stream ended or broke.
struct Inflated
{
    qint64 bytes = 0;
    bool ended = false;
    bool broken = false;
};

// Inflates zlib data fed in pieces, counting its bytes and keeping none.
class Inflater
{
public:
    Inflater() { m_ready = inflateInit(&m_stream) == Z_OK; }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // Feeds more of the stream; false once it has ended, broken, or given more than most.
    bool feed(const uchar *input, qsizetype size, qint64 most)
    {
        if (!m_ready) {
            m_result.broken = true;
            return false;
        }
        m_stream.next_in = const_cast<Bytef *>(input);
        m_stream.avail_in = uInt(size);
        while (m_stream.avail_in > 0) {
            m_stream.next_out = m_out;
            m_stream.avail_out = sizeof m_out;
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            m_result.bytes += qint64(sizeof m_out - m_stream.avail_out);
            if (status == Z_STREAM_END)
                m_result.ended = true;
            else if (status != Z_OK)
                m_result.broken = true;
            if (m_result.ended || m_result.broken || m_result.bytes > most)
                return false;
        }
        return true;
    }
    const Inflated &result() const { return m_result; }

private:
    z_stream m_stream{};
    bool m_ready = false;
    uchar m_out[16 * 1024];
    Inflated m_result;
};

// Where the zlib stream of a compressed ancillary chunk starts, or -1 when it holds none.
qsizetype compressedTextAt(const QByteArray &type, const uchar *body, qsizetype length)
{
    const uchar *end = body + length;
    const auto afterNul = [end](const uchar *from) -> const uchar * {
        const void *nul = from < end ? std::memchr(from, 0, size_t(end - from)) : nullptr;
        return nul ? static_cast<const uchar *>(nul) + 1 : nullptr;
    };
    const uchar *keywordEnd = afterNul(body);
    if (!keywordEnd)
        return -1;
    if (type == "zTXt" || type == "iCCP")
        return keywordEnd + 1 <= end ? keywordEnd + 1 - body : -1;
    if (type == "iTXt") {
        // Keyword, a compression flag and method, a language tag, a translated keyword, the text.
        if (keywordEnd + 2 > end || keywordEnd[0] == 0)
            return -1;
        const uchar *language = afterNul(keywordEnd + 2);
        const uchar *text = language ? afterNul(language) : nullptr;
        return text ? text - body : -1;
    }
    return -1;
}

// The bytes of filtered rows a PNG's header declares, every interlaced pass
// with its own rows; nothing when the header is not one the count can follow.
constexpr qsizetype PngHeaderBytes = 13;
struct AdamPass
{
    qint64 x, y, dx, dy;
};
constexpr AdamPass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

std::optional<qint64> pngRowBytes(const uchar *header)
{
    const qint64 width = qFromBigEndian<quint32>(header);
    const qint64 height = qFromBigEndian<quint32>(header + 4);
    // Beyond the limits the picture is refused by its size, unread.
    if (!pictureSizeAllowed(QSize(int(qMin<qint64>(width, INT_MAX)), int(qMin<qint64>(height, INT_MAX)))))
        return std::nullopt;
    int channels = 0;
    switch (header[9]) {
    case 0:
    case 3:
        channels = 1;
        break;
    case 2:
        channels = 3;
        break;
    case 4:
        channels = 2;
        break;
    case 6:
        channels = 4;
        break;
    default:
        return std::nullopt;
    }
    const qint64 bitsPerPixel = qint64(header[8]) * channels;
    const auto rowsBytes = [bitsPerPixel](qint64 columns, qint64 rows) {
        return columns > 0 && rows > 0 ? rows * (1 + (columns * bitsPerPixel + 7) / 8) : 0;
    };
    if (header[12] != 1)
        return rowsBytes(width, height);
    qint64 total = 0;
    for (const AdamPass &pass : Adam7)
        total += rowsBytes(width > pass.x ? (width - pass.x + pass.dx - 1) / pass.dx : 0,
                           height > pass.y ? (height - pass.y + pass.dy - 1) / pass.dy : 0);
    return total;
}
}

bool pngHoldsEveryRow(const QByteArray &data)
{
    bool judged = false;
    std::optional<qint64> expected;
    Inflater rows;
    forEachPngChunk(data, [&](const QByteArray &type, const uchar *body, qsizetype length) {
        if (type == "IHDR" && length >= PngHeaderBytes) {
            judged = true;
            expected = pngRowBytes(body);
            return expected.has_value();
        }
        // Inflated only up to the rows declared: a bomb costs no more than the picture.
        return type != "IDAT" || !expected || rows.feed(body, length, *expected);
    });
    // A header beyond the size limits, or of no colour type, is refused by the decoder's own reading.
    if (!judged || !expected)
        return true;
    return !rows.result().broken && rows.result().bytes >= *expected;
}

bool pngMetadataWithinLimits(const QByteArray &data)
{
    qint64 stored = 0;
    qint64 inflated = 0;
    bool within = true;
    forEachPngChunk(data, [&](const QByteArray &type, const uchar *body, qsizetype length) {
        // Lower case first: a chunk a decoder may pass over.
        if (!(type.at(0) & 0x20))
            return true;
        stored += length;
        within = stored <= MaxPngAncillaryBytes;
        if (const qsizetype text = compressedTextAt(type, body, length); within && text >= 0) {
            Inflater notes;
            notes.feed(body + text, length - text, MaxPngInflatedAncillaryBytes - inflated);
            inflated += notes.result().bytes;
            within = inflated <= MaxPngInflatedAncillaryBytes;
        }
        return within;
    });
    return within;
}
