/*
 * Unit tests for the metafile bitmap decoder and for metafile text decoding. Packed DIBs are built
 * by hand from a little-endian header, an optional colour table and pixel bytes, and
 * decodePackedDib reads them through a ByteReader. Each case either lists the four decoded pixels
 * or expects a null image for a refused bitmap. Further tests check bottom-up source rectangles,
 * palette-index colours, and the byte or unit spans that charset and UTF-16 text decoding report.
 */
#include "draw/metafile/dib.h"
#include "draw/metafile/text_codec.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include "le_bytes.h"

namespace {
QByteArray infoHeader(int width, int height, int bpp, int compression, int colours)
{
    // A 40-byte info header, field by field: size, width, height (negative for top-down), one
    // plane, depth, compression, image size, two zero resolutions, colours used, and zero colours
    // important.
    return le32(40) + le32(width) + le32(height) + le16(1) + le16(bpp) + le32(compression) + le32(0) + le32(0)
        + le32(0) + le32(colours) + le32(0);
}

QByteArray table(const QList<QRgb> &colours)
{
    // Each colour table entry is stored blue, green, red, then a reserved zero byte.
    QByteArray t;
    for (QRgb c : colours)
        t += QByteArray() + char(qBlue(c)) + char(qGreen(c)) + char(qRed(c)) + char(0);
    return t;
}

ByteReader over(const QByteArray &b)
{
    return ByteReader(reinterpret_cast<const uchar *>(b.constData()), b.size());
}

const QRgb R = qRgb(255, 0, 0), G = qRgb(0, 255, 0), B = qRgb(0, 0, 255), W = qRgb(255, 255, 255), K = qRgb(0, 0, 0);

// Each packed DIB is 2 x 2 pixels; `expected` lists them top-down, left to right.
struct DibCase
{
    const char *name;
    QByteArray packed;
    QList<QRgb> expected;   // empty: refused
};

// gtest names a failing parameter with its case name instead of dumping its bytes.
void PrintTo(const DibCase &c, std::ostream *os) { *os << c.name; }

QList<DibCase> dibCases()
{
    // Four colours at indices 0 to 3, shared by the 4-bit, 8-bit and RLE cases. Rows are padded to
    // four bytes, so a two-pixel row at a small depth takes a whole le32. In the RLE rows, a 0
    // marks a pixel the stream never painted.
    const QByteArray palette4 = table({R, G, B, W});
    return {
        {"1 bit, bottom-up", infoHeader(2, 2, 1, 0, 2) + table({K, W}) + le32(0x80) + le32(0x40), {K, W, W, K}},
        {"4 bits", infoHeader(2, 2, 4, 0, 4) + palette4 + le32(0x01) + le32(0x23), {B, W, R, G}},
        {"8 bits, top-down", infoHeader(2, -2, 8, 0, 4) + palette4 + QByteArray("\x00\x01\0\0\x02\x03\0\0", 8), {R, G, B, W}},
        {"16 bits 5-5-5", infoHeader(2, 2, 16, 0, 0) + le16(0x7C00) + le16(0x03E0) + le16(0x001F) + le16(0x7FFF), {B, W, R, G}},
        {"16 bits 5-6-5 bitfields", infoHeader(2, 2, 16, 3, 0) + le32(0xF800) + le32(0x07E0) + le32(0x001F)
             + le16(0xF800) + le16(0x07E0) + le16(0x001F) + le16(0xFFFF), {B, W, R, G}},
        {"24 bits", infoHeader(2, 2, 24, 0, 0) + QByteArray("\x00\x00\xff\x00\xff\x00\0\0\xff\x00\x00\xff\xff\xff\0\0", 16), {B, W, R, G}},
        {"32 bits", infoHeader(2, 2, 32, 0, 0) + table({R, G, B, W}), {B, W, R, G}},
        {"RLE8 runs", infoHeader(2, 2, 8, 1, 4) + palette4 + QByteArray("\x02\x00\x00\x00\x01\x03\x01\x02\x00\x01", 10), {W, B, R, R}},
        {"RLE8 absolute run, cut at the row end", infoHeader(2, 2, 8, 1, 4) + palette4 + QByteArray("\x00\x03\x01\x02\x03\x00\x00\x01", 8), {0, 0, G, B}},
        {"RLE4 with a delta leaving pixels unpainted", infoHeader(2, 2, 4, 2, 4) + palette4 + QByteArray("\x00\x02\x01\x01\x01\x20\x00\x01", 8), {0, B, 0, 0}},
        {"RLE8 run past the row end is cut", infoHeader(2, 2, 8, 1, 4) + palette4 + QByteArray("\xff\x01\x00\x00\x00\x01", 6), {0, 0, G, G}},
        {"core header", le32(12) + le16(2) + le16(2) + le16(1) + le16(1) + QByteArray("\x00\x00\x00\xff\xff\xff", 6)
             + le32(0x80) + le32(0x40), {K, W, W, K}},
        {"core header with its table cut short", le32(12) + le16(2) + le16(2) + le16(1) + le16(8) + QByteArray(8, '\0'), {}},
        {"rows beyond the bytes present", infoHeader(2, 2, 24, 0, 0) + QByteArray(12, '\0'), {}},
        {"more colours than the depth allows", infoHeader(2, 2, 1, 0, 3) + table({K, W, R}) + le32(0) + le32(0), {}},
        {"colour table cut short", infoHeader(2, 2, 8, 0, 256) + palette4, {}},
        {"unknown depth", infoHeader(2, 2, 7, 0, 0) + QByteArray(16, '\0'), {}},
        {"JPEG compression", infoHeader(2, 2, 24, 4, 0) + QByteArray(16, '\0'), {}},
        {"RLE top-down", infoHeader(2, -2, 8, 1, 4) + palette4 + QByteArray("\x00\x01", 2), {}},
        {"zero width", infoHeader(0, 2, 24, 0, 0), {}},
        {"pixel count over the cap", infoHeader(30000, 30000, 1, 1, 2) + table({K, W}) + QByteArray("\x00\x01", 2), {}},
        {"header size past the data", le32(400) + QByteArray(36, '\0'), {}},
    };
}

class DibDecoding : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibDecoding, DecodesValidBitmapsAndRefusesTheRest)
{
    const DibCase c = GetParam();
    const Dib dib = decodePackedDib(over(c.packed));
    if (c.expected.isEmpty()) {
        EXPECT_TRUE(dib.image.isNull());
        return;
    }
    // Pixels are read top row first, left to right, matching the order of expected.
    ASSERT_EQ(dib.image.size(), QSize(2, 2));
    const QList<QRgb> got{dib.image.pixel(0, 0), dib.image.pixel(1, 0), dib.image.pixel(0, 1), dib.image.pixel(1, 1)};
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Metafile, DibDecoding, ::testing::ValuesIn(dibCases()));

TEST(DibDecoding, SourceRectanglesOfBottomUpBitmapsCountFromTheBottom)
{
    const Dib dib = decodePackedDib(over(infoHeader(2, 4, 24, 0, 0) + QByteArray(32, '\0')));
    ASSERT_FALSE(dib.image.isNull());
    // Four rows stored bottom-up: a source rectangle at row 0 with height 1 maps to image row 4 -
    // 0 - 1 = 3.
    EXPECT_EQ(dib.sourceRect(0, 0, 2, 1), QRectF(0, 3, 2, 1));
    const Dib topDown = decodePackedDib(over(infoHeader(2, -4, 24, 0, 0) + QByteArray(32, '\0')));
    EXPECT_EQ(topDown.sourceRect(0, 0, 2, 1), QRectF(0, 0, 2, 1));
}

TEST(DibDecoding, PaletteIndicesGoThroughTheSelectedPalette)
{
    DibOptions options;
    options.colours = DibColours::PaletteIndices;
    options.palette = {K, B, G};
    // Here the table holds 16-bit indices into options.palette instead of colours. Pixel 0 uses
    // slot 0, which holds index 2 and gives G. Pixel 1 uses slot 1, which holds index 1 and gives
    // B.
    const QByteArray packed = infoHeader(2, 1, 8, 0, 2) + le16(2) + le16(1) + QByteArray("\x00\x01\0\0", 4);
    const Dib dib = decodePackedDib(over(packed), options);
    ASSERT_FALSE(dib.image.isNull());
    EXPECT_EQ(dib.image.pixel(0, 0), G);
    EXPECT_EQ(dib.image.pixel(1, 0), B);
}

QString joined(const QList<TextPiece> &pieces)
{
    QString s;
    for (const TextPiece &p : pieces)
        s += p.text;
    return s;
}

TEST(MetafileText, CharacterSetsDecodeWithTheBytesEachCharacterTook)
{
    // Each piece reports the span of bytes it came from: the second character starts at byte 2 and
    // takes 2 bytes.
    const QList<TextPiece> japanese = decodeCharsetText(QByteArray("\x93\xfa\x96\x7b" "A", 5), 128, false);
    EXPECT_EQ(joined(japanese), QString::fromUtf8("日本A"));
    ASSERT_EQ(japanese.size(), 3);
    EXPECT_EQ(japanese.at(1).firstUnit, 2);
    EXPECT_EQ(japanese.at(1).unitCount, 2);
    EXPECT_EQ(joined(decodeCharsetText(QByteArray("\x80\xe8", 2), 0, false)), QString::fromUtf8("€è"));
    EXPECT_EQ(joined(decodeCharsetText(QByteArray("\xc4\xe0", 2), 204, false)), QString::fromUtf8("Да"));
    EXPECT_EQ(joined(decodeCharsetText(QByteArray("abp\xb3", 4), 2, true)), QString::fromUtf8("αβπ≥"));
}

TEST(MetafileText, Utf16KeepsPairsAndReplacesLoneSurrogates)
{
    // The input is a, a surrogate pair, a lone low surrogate, then one more unit. The pair becomes
    // a single piece spanning two units, the lone surrogate becomes U+FFFD, and with the flag set
    // the last unit comes out as α.
    const QList<TextPiece> pieces = decodeUtf16Text({u'a', 0xD83D, 0xDE00, 0xDC00, 0xF061}, true);
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces.at(1).text, QString::fromUtf8("😀"));
    EXPECT_EQ(pieces.at(1).unitCount, 2);
    EXPECT_EQ(pieces.at(2).text, QString(QChar(0xFFFD)));
    EXPECT_EQ(pieces.at(3).text, QString::fromUtf8("α"));
}
} // namespace
