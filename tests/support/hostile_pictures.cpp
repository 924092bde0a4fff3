/*
 * Crafts PNG, WebP and WMF files in memory whose structure should be refused, with a few near
 * misses that should pass, and lists them as cases naming the fault expected and whether the game
 * shows the picture. The PNG helpers write chunks with their CRC and insert them right after the
 * header chunk of a small valid PNG. deflatedZeros feeds zlib a piece at a time to make compressed
 * notes that inflate far beyond their stored size. The WebP helpers build RIFF chunks whose
 * declared frame sizes disagree with their canvas.
 */
#include "hostile_pictures.h"
#include "le_bytes.h"
#include "picture_files.h"

#include <QImage>
#include <QtEndian>
#include <zlib.h>

namespace HostilePictures {
namespace {
// Eight signature bytes, then the header chunk's 4-byte length, 4-byte type, 13-byte body and
// 4-byte CRC: 8 + 12 + 13 = 33.
constexpr qsizetype PngHeaderChunkEnd = 8 + 12 + 13;
// The height follows the width in the header chunk's body: 8 signature bytes + 8 of length and
// type + 4 of width = 20.
constexpr qsizetype PngHeightAt = 8 + 8 + 4;
// 16 MiB of zeros once inflated, stored in far fewer bytes by deflate.
constexpr qint64 BombBytes = 16 * 1024 * 1024;
constexpr int LargeSide = 16383;

QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The PNG claiming more rows than its image data holds.
QByteArray withHeight(QByteArray png, quint32 height)
{
    qToBigEndian(height, png.data() + PngHeightAt);
    // The CRC covers the header chunk's type and body, from offset 12 for 4 + 13 bytes, and is
    // written at 33 - 4 = 29, so only the row count is wrong.
    const quint32 sum = quint32(crc32(0, reinterpret_cast<const Bytef *>(png.constData()) + 12, 4 + 13));
    qToBigEndian(sum, png.data() + PngHeaderChunkEnd - 4);
    return png;
}

QByteArray le24(int value)
{
    // The low three bytes of the little-endian value; it must fit 24 bits.
    return le32(value).left(3);
}

QByteArray riffChunk(const char *tag, const QByteArray &body)
{
    // An odd body gets a zero pad byte that the size does not count, as in any RIFF chunk.
    return QByteArray(tag, 4) + le32(body.size()) + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

QByteArray webp(const QByteArray &chunks)
{
    return QByteArray("RIFF") + le32(4 + chunks.size()) + QByteArray("WEBP") + chunks;
}

// A lossless bitstream's chunk declaring the size; its pixels are never reached.
QByteArray losslessChunk(int width, int height)
{
    // Width and height minus one are packed 14 bits each into one little-endian word: a side of
    // 16383 packs as 16382, the most 14 bits hold.
    return riffChunk("VP8L", QByteArray(1, '\x2F') + le32((width - 1) | (height - 1) << 14) + QByteArray(16, '\0'));
}

QByteArray extendedHeader(int width, int height, bool animated)
{
    constexpr char AnimationFlag = 0x02;
    // The flag byte and three zero bytes, then the canvas width and height, each minus one in 24
    // bits.
    return riffChunk("VP8X", QByteArray(1, animated ? AnimationFlag : '\0') + QByteArray(3, '\0') + le24(width - 1)
                                 + le24(height - 1));
}

QByteArray animationFrame(int x, int y, int width, int height, const QByteArray &bitstream)
{
    // The frame's offsets are stored halved and its sizes minus one, then a zero byte ahead of the
    // frame's own bitstream.
    return riffChunk("ANMF", le24(x / 2) + le24(y / 2) + le24(width - 1) + le24(height - 1) + le24(100)
                                 + QByteArray(1, '\0') + bitstream);
}

QByteArray animation(int canvas, int frameSide)
{
    // The canvas is canvas pixels square, while its one frame and that frame's bitstream both
    // claim frameSide.
    return webp(extendedHeader(canvas, canvas, true) + riffChunk("ANIM", QByteArray(6, '\0'))
                + animationFrame(0, 0, frameSide, frameSide, losslessChunk(frameSide, frameSide)));
}

// A placeable WMF header, the standard header after it, and no record.
QByteArray headerOnlyWmf()
{
    QByteArray placeable = le32(0x9AC6CDD7) + le16(0) + le16(0) + le16(0) + le16(1000) + le16(1000) + le16(1440)
                           + le32(0);
    // The checksum XORs every 16-bit word before it: the 20 bytes above are 10 words.
    quint16 sum = 0;
    for (qsizetype i = 0; i < placeable.size(); i += 2)
        sum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    constexpr int HeaderWords = 9;
    // The 32-bit file size is 9 words, the header alone, so nothing follows it, not even a closing
    // record.
    return placeable + le16(sum) + le16(1) + le16(HeaderWords) + le16(0x0300) + le32(HeaderWords) + le16(0)
           + le32(0) + le16(0);
}

QByteArray text(const char *keyword, const QByteArray &body)
{
    // Keyword, a zero byte, then the text stored as is, uncompressed.
    return pngChunk("tEXt", QByteArray(keyword) + '\0' + body);
}

QByteArray compressedNote(const char *keyword)
{
    // Keyword, its terminating zero and a zero method byte, then the deflated zeros; zTXt and iCCP
    // bodies share this layout.
    return QByteArray(keyword) + QByteArray(2, '\0') + deflatedZeros(BombBytes);
}
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &body)
{
    // The CRC covers type and body but not the length field.
    const QByteArray typed = type + body;
    return be32(quint32(body.size())) + typed
           + be32(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
}

QByteArray withChunks(const QByteArray &png, const QByteArray &chunks)
{
    // The header chunk stays first; empty chunks give the PNG back unchanged.
    return png.left(PngHeaderChunkEnd) + chunks + png.mid(PngHeaderChunkEnd);
}

QByteArray deflatedZeros(qint64 count)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // One 64 KiB buffer of zeros is fed again and again, so memory stays small whatever count is.
    const QByteArray zeros(64 * 1024, '\0');
    QByteArray out;
    char buffer[16 * 1024];
    for (qint64 left = count;;) {
        // The last piece carries Z_FINISH; a count of 0 gives a single empty piece, finished at
        // once.
        const qint64 piece = qMin<qint64>(left, zeros.size());
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = uInt(piece);
        left -= piece;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, flush);
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
        // Z_STREAM_END comes only after Z_FINISH has drained everything, and is the loop's one way
        // out.
        if (status == Z_STREAM_END)
            break;
    }
    deflateEnd(&stream);
    return out;
}

QByteArray smallPng()
{
    return TestPictures::encoded(TestPictures::keyedPicture(12), "PNG");
}

std::vector<Case> cases()
{
    const QByteArray png = smallPng();
    // A quarter of the limit each: the five texts of PngWithManyTexts stay under the limit one by
    // one but go over it together, 5/4 of it.
    const QByteArray note(MaxPngAncillaryBytes / 4, 'n');
    // The near miss: a 1000-byte text, a zTXt inflating to 10000 bytes and an iCCP to 3000, which
    // the first case expects to be shown.
    const QByteArray within = text("Comment", QByteArray(1000, 'n'))
                              + pngChunk("zTXt", QByteArray("Comment") + QByteArray(2, '\0') + deflatedZeros(10000))
                              + pngChunk("iCCP", QByteArray("sRGB") + QByteArray(2, '\0') + deflatedZeros(3000));
    const QByteArray picture = TestPictures::encoded(TestPictures::keyedPicture(100), "WEBP");
    // The WebP faults declare 16383-pixel frames on a 100-pixel canvas; RI-GHE.png claims 24 rows,
    // more than its image data holds.
    return {
        {"PngWithItsNotesWithinTheLimits", "NO-TE.png", withChunks(png, within), PictureFault::None, true},
        {"PngWithALargeText", "TE-STO.png",
         withChunks(png, text("Comment", QByteArray(MaxPngAncillaryBytes, 'n'))),
         PictureFault::LargeMetadata, false},
        {"PngWithManyTexts", "TE-STI.png",
         withChunks(png, text("A", note) + text("B", note) + text("C", note) + text("D", note) + text("E", note)),
         PictureFault::LargeMetadata, false},
        {"PngWithACompressedTextBomb", "BOM-BA.png", withChunks(png, pngChunk("zTXt", compressedNote("Comment"))),
         PictureFault::LargeMetadata, false},
        {"PngWithAColourProfileBomb", "PRO-FILO.png", withChunks(png, pngChunk("iCCP", compressedNote("ICC"))),
         PictureFault::LargeMetadata, false},
        {"PngWithAnInternationalTextBomb", "TE-STO.png",
         withChunks(png, pngChunk("iTXt", QByteArray("Comment") + '\0' + QByteArray(1, '\1') + QByteArray(1, '\0')
                                              + QByteArray("it") + '\0' + QByteArray("Nota") + '\0'
                                              + deflatedZeros(BombBytes))),
         PictureFault::LargeMetadata, false},
        {"PngWithALargePrivateChunk", "PRI-VATO.png",
         withChunks(png, pngChunk("prIv", QByteArray(MaxPngAncillaryBytes + 1, 'p'))), PictureFault::LargeMetadata,
         false},
        {"PngWithTooFewRows", "RI-GHE.png", withHeight(png, 24), PictureFault::Damaged, false},
        {"Webp", "WE-BP.webp", picture, PictureFault::None, true},
        {"WebpFrameLargerThanItsCanvas", "TE-LA.webp",
         webp(extendedHeader(100, 100, false) + losslessChunk(LargeSide, LargeSide)), PictureFault::Damaged, false},
        {"WebpAnimationFrameLargerThanItsCanvas", "FO-TO.webp", animation(100, LargeSide), PictureFault::Damaged,
         false},
        {"WmfOfNothingButItsHeader", "VUO-TO.wmf", headerOnlyWmf(), PictureFault::None, false},
    };
}
}
