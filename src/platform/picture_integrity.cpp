/*
 * Decides from the bytes alone whether a raster picture is complete and self-consistent, before
 * any decoder sees it. Each format has its own walker: JPEG markers and scans, GIF blocks and
 * sub-blocks, PNG chunks with their CRCs, BMP headers with the pixel area or RLE stream, and WebP
 * RIFF chunks with the sizes their bitstreams and animation frames declare. rasterFault picks the
 * walker by format name and maps its answer to a PictureFault. Format names it does not handle
 * pass as None.
 */
#include "platform/picture_integrity.h"

#include <QSize>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

namespace {
const uchar *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const uchar *>(data.constData());
}

// JPEG markers (the byte after 0xFF).
constexpr uchar JpegStart = 0xD8;
constexpr uchar JpegEnd = 0xD9;
constexpr uchar JpegScan = 0xDA;
constexpr uchar JpegFirstRestart = 0xD0;
constexpr uchar JpegLastRestart = 0xD7;
constexpr uchar JpegTemporary = 0x01;
constexpr uchar JpegStuffedZero = 0x00;

// These markers carry no length. Every other marker is followed by a two-byte big-endian length
// that counts itself.
bool standsAlone(uchar marker)
{
    return marker == JpegStuffedZero || marker == JpegTemporary || marker == JpegStart
        || (marker >= JpegFirstRestart && marker <= JpegLastRestart);
}

// Where a scan's entropy-coded data ends: the 0xFF of the next marker other
// than a stuffed zero or a restart, or the end of the data.
qsizetype afterEntropyData(const uchar *bytes, qsizetype at, qsizetype size)
{
    // For example, FF 00 is a stuffed zero and FF D3 a restart, both inside the scan, so the
    // search goes on past them. FF C4 ends the scan, and the index of the 0xFF before C4 is
    // returned. Runs of 0xFF fill bytes are skipped before the marker byte is read.
    while (at < size) {
        const void *found = std::memchr(bytes + at, 0xFF, size_t(size - at));
        if (!found)
            return size;
        const qsizetype ff = static_cast<const uchar *>(found) - bytes;
        qsizetype next = ff + 1;
        while (next < size && bytes[next] == 0xFF)
            ++next;
        // If the data ends inside a run of 0xFF, the whole rest counts as scan data, and
        // jpegLayout then finds no end marker.
        if (next >= size)
            return size;
        const uchar marker = bytes[next];
        if (marker != JpegStuffedZero && (marker < JpegFirstRestart || marker > JpegLastRestart))
            return next - 1;
        at = next + 1;
    }
    return size;
}

// GIF blocks.
constexpr qsizetype GifScreenEnd = 13;
constexpr qsizetype GifFlagsAt = 10;
constexpr qsizetype GifDescriptorSize = 10;
constexpr char GifExtension = '!';
constexpr char GifImage = ',';
constexpr char GifTrailer = ';';

// A colour table exists only when the top bit of flags is set. It holds 2^(n+1) three-byte
// entries, where n is the low three bits, so flags 0x87 give 3 << 8 = 768 bytes.
qsizetype gifColourTableBytes(uchar flags)
{
    return flags & 0x80 ? qsizetype(3) << ((flags & 7) + 1) : 0;
}

// Past a run of sub-blocks and the empty one that ends it; -1 when the data
// ends first.
qsizetype afterSubBlocks(const QByteArray &data, qsizetype at)
{
    // Each sub-block is a length byte followed by that many bytes, and a zero length ends the run.
    // The position can step past the data's end, which the loop test catches, returning -1.
    while (at < data.size()) {
        const int length = uchar(data.at(at));
        at += 1 + length;
        if (length == 0)
            return at;
    }
    return -1;
}

// PNG chunks: length, type, data, checksum.
const QByteArray PngSignature("\x89PNG\r\n\x1A\n", 8);
// Four bytes each of length, type and CRC surround the chunk data.
constexpr qsizetype PngChunkFrame = 12;

// BMP headers.
constexpr qsizetype BmpPixelsAt = 10;
constexpr qsizetype BmpInfoAt = 14;
constexpr quint32 BmpCoreInfoSize = 12;
constexpr qsizetype BmpInfoNeeded = BmpInfoAt + 20;
enum BmpCompression : quint32 { BmpRgb = 0, BmpRle8 = 1, BmpRle4 = 2, BmpBitfields = 3, BmpAlphaBitfields = 6 };
constexpr uchar RleEndOfLine = 0;
constexpr uchar RleEndOfBitmap = 1;
constexpr uchar RleDelta = 2;

// Whether a run-length stream from at reaches its end code within the data.
bool rleReachesEnd(const QByteArray &data, qsizetype at, int bitsPerPixel)
{
    // The stream is read in byte pairs. A non-zero count is an encoded run, 0 0 ends a line, 0 1
    // ends the bitmap, 0 2 is followed by two offset bytes, and 0 n for larger n starts n literal
    // pixels.
    while (at + 2 <= data.size()) {
        const uchar count = uchar(data.at(at));
        const uchar value = uchar(data.at(at + 1));
        at += 2;
        if (count > 0 || value == RleEndOfLine)
            continue;
        if (value == RleEndOfBitmap)
            return true;
        if (value == RleDelta) {
            at += 2;
            continue;
        }
        // That many pixels as they are, padded to a whole 16-bit word.
        const qsizetype bytes = bitsPerPixel == 8 ? value : (value + 1) / 2;
        // For example, five literal 4-bit pixels take 3 bytes, padded to 4, and five literal 8-bit
        // pixels take 5 bytes, padded to 6.
        at += bytes + (bytes & 1);
    }
    return false;
}

// The RIFF container of a WebP.
constexpr qsizetype RiffHeaderSize = 8;
constexpr qsizetype WebpChunksAt = 12;

}

// Walks the markers after the start-of-image, skipping each segment by its length and each scan's
// entropy-coded data. whole is set only when the end-of-image marker is reached, and scans counts
// the start-of-scan markers passed. Running off the data at any point leaves whole false.
JpegLayout jpegLayout(const QByteArray &data)
{
    JpegLayout layout;
    const uchar *bytes = bytesOf(data);
    const qsizetype size = data.size();
    if (size < 2 || bytes[0] != 0xFF || bytes[1] != JpegStart)
        return layout;
    qsizetype at = 2;
    for (;;) {
        // Stray bytes before a marker are passed over, as libjpeg does.
        const void *found = std::memchr(bytes + at, 0xFF, size_t(size - at));
        if (!found)
            return layout;
        at = static_cast<const uchar *>(found) - bytes;
        while (at < size && bytes[at] == 0xFF)
            ++at;
        if (at >= size)
            return layout;
        const uchar marker = bytes[at++];
        if (marker == JpegEnd) {
            layout.whole = true;
            return layout;
        }
        if (standsAlone(marker))
            continue;
        if (at + 2 > size)
            return layout;
        // The length counts its own two bytes, so a value below 2 cannot be right and ends the
        // walk as not whole.
        const int length = qFromBigEndian<quint16>(bytes + at);
        if (length < 2 || at + length > size)
            return layout;
        at += length;
        if (marker == JpegScan) {
            ++layout.scans;
            // The length covered only the scan header. The compressed data after it has no length
            // field and must be searched for its end.
            at = afterEntropyData(bytes, at, size);
        }
    }
}

// Walks from the end of the screen descriptor and global colour table. It returns true only when
// the trailer follows at least one image, and any unknown block byte or premature end of data is a
// refusal.
bool gifIsWhole(const QByteArray &data)
{
    if (data.size() < GifScreenEnd || !(data.startsWith("GIF87a") || data.startsWith("GIF89a")))
        return false;
    qsizetype at = GifScreenEnd + gifColourTableBytes(uchar(data.at(GifFlagsAt)));
    bool framed = false;
    // at becomes -1 when a run of sub-blocks overruns the data, which ends the loop.
    while (at >= 0 && at < data.size()) {
        const char block = data.at(at);
        if (block == GifTrailer)
            return framed;
        if (block == GifExtension) {
            // Its label, then its sub-blocks.
            at = afterSubBlocks(data, at + 2);
        } else if (block == GifImage) {
            // The descriptor size includes the separator byte, so at - 1 below is the descriptor's
            // flags byte.
            at += GifDescriptorSize;
            if (at > data.size())
                return false;
            // The local colour table, the LZW code size, then the pixel sub-blocks.
            at += gifColourTableBytes(uchar(data.at(at - 1))) + 1;
            at = afterSubBlocks(data, at);
            framed = true;
        } else {
            return false;
        }
    }
    return false;
}

// Walks chunk by chunk: each length must fit in the remaining data, each CRC over type and data
// must match, and IEND must appear. Bytes after IEND are not looked at.
bool pngIsWhole(const QByteArray &data)
{
    if (!data.startsWith(PngSignature))
        return false;
    const uchar *bytes = bytesOf(data);
    qsizetype at = PngSignature.size();
    while (at + PngChunkFrame <= data.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        // The comparison is done in 64 bits so a length near 2^32 cannot wrap. The loop test keeps
        // the subtraction from going negative.
        if (length > quint64(data.size() - at - PngChunkFrame))
            return false;
        const uchar *typeAndData = bytes + at + 4;
        if (crc32(0, typeAndData, uInt(4 + length)) != qFromBigEndian<quint32>(typeAndData + 4 + length))
            return false;
        if (std::memcmp(typeAndData, "IEND", 4) == 0)
            return true;
        at += PngChunkFrame + length;
    }
    return false;
}

// Reads the sides, depth and compression from the header, then checks that the pixels fit.
// Uncompressed rows must all lie between the pixel offset and the end of the data, and an RLE
// stream must reach its end code.
bool bmpIsWhole(const QByteArray &data)
{
    if (data.size() < BmpInfoAt + 4)
        return false;
    const uchar *bytes = bytesOf(data);
    const quint32 pixelsAt = qFromLittleEndian<quint32>(bytes + BmpPixelsAt);
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    quint32 compression = BmpRgb;
    // The 12-byte core header stores the sides in 16 bits and has no compression field. Any other
    // header size is read as the longer form, with signed 32-bit sides and a compression field.
    if (qFromLittleEndian<quint32>(bytes + BmpInfoAt) == BmpCoreInfoSize) {
        if (data.size() < BmpInfoAt + qsizetype(BmpCoreInfoSize))
            return false;
        width = qFromLittleEndian<quint16>(bytes + BmpInfoAt + 4);
        height = qFromLittleEndian<quint16>(bytes + BmpInfoAt + 6);
        bitsPerPixel = qFromLittleEndian<quint16>(bytes + BmpInfoAt + 10);
    } else {
        if (data.size() < BmpInfoNeeded)
            return false;
        width = qFromLittleEndian<qint32>(bytes + BmpInfoAt + 4);
        height = qFromLittleEndian<qint32>(bytes + BmpInfoAt + 8);
        bitsPerPixel = qFromLittleEndian<quint16>(bytes + BmpInfoAt + 14);
        compression = qFromLittleEndian<quint32>(bytes + BmpInfoAt + 16);
    }
    // A pixel offset beyond the data is refused whatever the compression.
    if (pixelsAt > quint64(data.size()))
        return false;
    switch (compression) {
    case BmpRgb:
    case BmpBitfields:
    case BmpAlphaBitfields: {
        // Rows are padded to whole 32-bit words; a negative height is a top-down picture.
        // Compared by division: the declared sizes' product can exceed 64 bits.
        const qint64 row = (width * bitsPerPixel + 31) / 32 * 4;
        return width > 0 && row > 0 && qAbs(height) <= (qint64(data.size()) - pixelsAt) / row;
    }
    case BmpRle8:
        return rleReachesEnd(data, pixelsAt, 8);
    case BmpRle4:
        return rleReachesEnd(data, pixelsAt, 4);
    default:
        // Compressions Qt does not read: its reader refuses them.
        return true;
    }
}

// Checks that the RIFF size fits in the data, then walks the chunks from byte 12. Each chunk's
// 8-byte header and padded body must end within the RIFF size, and bytes after the RIFF end are
// ignored.
bool webpIsWhole(const QByteArray &data)
{
    if (data.size() < WebpChunksAt)
        return false;
    // The RIFF size counts from after its own 8-byte header, so the container ends at 8 + size.
    const qint64 end = RiffHeaderSize + qint64(qFromLittleEndian<quint32>(bytesOf(data) + 4));
    if (end > data.size())
        return false;
    qint64 at = WebpChunksAt;
    while (at < end) {
        if (at + RiffHeaderSize > end)
            return false;
        const qint64 length = qFromLittleEndian<quint32>(bytesOf(data) + at + 4);
        // The check subtracts instead of adding, so a length near 2^32 cannot overflow.
        if (length > end - at - RiffHeaderSize)
            return false;
        // Chunks are padded to an even length.
        at += RiffHeaderSize + length + (length & 1);
    }
    return true;
}

namespace {
// The size a VP8 or VP8L bitstream declares, or an empty size for any other chunk.
constexpr qsizetype Vp8SizeAt = 6;
constexpr uchar Vp8lSignature = 0x2F;
constexpr quint32 Vp8lSideMask = 0x3FFF;
constexpr int Vp8lHeightShift = 14;

// For VP8, the width and height sit six bytes into the body with their top two bits masked off.
// For VP8L, they are packed minus one into 14-bit fields after the signature byte. Other tags, or
// bodies too short to hold a size, give an empty size, which callers treat as nothing to compare.
QSize bitstreamSize(const QByteArray &tag, const uchar *body, qint64 length)
{
    if (tag == "VP8 " && length >= Vp8SizeAt + 4)
        return QSize(qFromLittleEndian<quint16>(body + Vp8SizeAt) & Vp8lSideMask,
                     qFromLittleEndian<quint16>(body + Vp8SizeAt + 2) & Vp8lSideMask);
    if (tag == "VP8L" && length >= 5 && body[0] == Vp8lSignature) {
        const quint32 bits = qFromLittleEndian<quint32>(body + 1);
        return QSize(int(bits & Vp8lSideMask) + 1, int((bits >> Vp8lHeightShift) & Vp8lSideMask) + 1);
    }
    return {};
}

// A 24-bit little-endian field plus one, so bytes 00 00 00 give 1.
quint32 webpSide(const uchar *at)
{
    return (quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16) + 1;
}

// Whether each bitstream among the chunks from `at` to `end` is the size given.
bool bitstreamsAre(const QByteArray &data, qint64 at, qint64 end, QSize size)
{
    // The walk stops when fewer than 8 header bytes remain before end.
    while (at + RiffHeaderSize <= end) {
        const QByteArray tag = data.mid(at, 4);
        const qint64 length = qFromLittleEndian<quint32>(bytesOf(data) + at + 4);
        const QSize stream = bitstreamSize(tag, bytesOf(data) + at + RiffHeaderSize, length);
        if (!stream.isEmpty() && stream != size)
            return false;
        at += RiffHeaderSize + length + (length & 1);
    }
    return true;
}
}

// Only an extended (VP8X) file has a canvas, so any other file passes. Each ANMF frame must lie
// within the canvas and hold bitstreams of exactly its size, and every other bitstream chunk must
// be canvas-sized. The walk stops at the RIFF end or the data end, whichever comes first.
bool webpFramesFitCanvas(const QByteArray &data)
{
    constexpr qint64 CanvasAt = 4;
    constexpr qint64 ExtendedHeaderBytes = 10;
    // An animation frame: its offset in pairs of pixels, its size, its time and flags, then its chunks.
    constexpr qint64 FrameHeaderBytes = 16;
    const qint64 end = qMin<qint64>(data.size(), RiffHeaderSize + qFromLittleEndian<quint32>(bytesOf(data) + 4));
    if (data.mid(WebpChunksAt, 4) != "VP8X")
        return true;
    const uchar *extended = bytesOf(data) + WebpChunksAt + RiffHeaderSize;
    // The VP8X chunk must be long enough to hold the canvas sides read below.
    if (qFromLittleEndian<quint32>(bytesOf(data) + WebpChunksAt + 4) < ExtendedHeaderBytes)
        return false;
    const qint64 canvasWidth = webpSide(extended + CanvasAt);
    const qint64 canvasHeight = webpSide(extended + CanvasAt + 3);
    for (qint64 at = WebpChunksAt; at + RiffHeaderSize <= end;) {
        const qint64 length = qFromLittleEndian<quint32>(bytesOf(data) + at + 4);
        const uchar *body = bytesOf(data) + at + RiffHeaderSize;
        if (data.mid(at, 4) == "ANMF") {
            if (length < FrameHeaderBytes)
                return false;
            // Offsets are stored halved and minus one is undone by webpSide. For example, a stored
            // 4 reads as 5 and gives x = 8, so a frame 100 wide fits a 120-wide canvas but not a
            // 100-wide one.
            const qint64 x = 2 * (webpSide(body) - 1);
            const qint64 y = 2 * (webpSide(body + 3) - 1);
            const qint64 width = webpSide(body + 6);
            const qint64 height = webpSide(body + 9);
            if (x + width > canvasWidth || y + height > canvasHeight)
                return false;
            const qint64 frameChunks = at + RiffHeaderSize + FrameHeaderBytes;
            if (!bitstreamsAre(data, frameChunks, at + RiffHeaderSize + length, QSize(int(width), int(height))))
                return false;
        } else {
            const QSize stream = bitstreamSize(data.mid(at, 4), body, length);
            if (!stream.isEmpty() && stream != QSize(int(canvasWidth), int(canvasHeight)))
                return false;
        }
        at += RiffHeaderSize + length + (length & 1);
    }
    return true;
}

// A JPEG is refused when incomplete or when it has more than MaxJpegScans scans. A PNG is refused
// when incomplete, when pngMetadataWithinLimits fails, or when pngHoldsEveryRow fails. GIF, BMP
// and WebP are refused only when incomplete, with a WebP also refused when its frames or
// bitstreams do not fit its canvas.
PictureFault rasterFault(const QByteArray &data, const QByteArray &format)
{
    if (format == "jpeg") {
        const JpegLayout layout = jpegLayout(data);
        if (!layout.whole)
            return PictureFault::Damaged;
        return layout.scans > MaxJpegScans ? PictureFault::TooManyScans : PictureFault::None;
    }
    if (format == "png") {
        if (!pngIsWhole(data))
            return PictureFault::Damaged;
        // Before the rows: the notes are counted without inflating them all.
        if (!pngMetadataWithinLimits(data))
            return PictureFault::LargeMetadata;
        return pngHoldsEveryRow(data) ? PictureFault::None : PictureFault::Damaged;
    }
    // Starting true means any other format name, such as svg, gets None here.
    bool whole = true;
    if (format == "gif")
        whole = gifIsWhole(data);
    else if (format == "bmp")
        whole = bmpIsWhole(data);
    else if (format == "webp")
        whole = webpIsWhole(data) && webpFramesFitCanvas(data);
    return whole ? PictureFault::None : PictureFault::Damaged;
}
