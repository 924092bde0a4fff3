/*
 * Tests for the picture loader and its structural checks, using GoogleTest with Qt. Helpers build
 * GIF, PNG, JPEG, BMP and SVG files byte by byte, so each case sets its declared sizes,
 * transparency and damage exactly. Parameterised suites write these bytes into a per-test
 * temporary folder and pass them through loadPicture. Other suites call pictureFormat,
 * rasterFault, decodePicture, jpegLayout, pictureSizeAllowed and pngHoldsEveryRow directly on the
 * bytes. Shared inputs are namespace constants built at static initialisation, and several suites
 * reuse them. Tests that draw SVGs call ensureApplication before loading.
 */
#include "bundled_files.h"
#include "hostile_pictures.h"
#include "picture_files.h"
#include "platform/picture_integrity.h"
#include "platform/picture_loader.h"
#include "qt_app.h"
#include "scan_heavy_jpeg.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {
// A GIF89a of up to four colours. The LZW stream sends a clear code before
// every pair of pixels, so every code stays three bits wide.
QByteArray gifBytes(int width, int height, const std::vector<QRgb> &palette, const std::vector<int> &indexes,
                    int transparentIndex = -1, QSize screen = {}, QPoint at = {})
{
    // With no screen size given, the logical screen matches the frame, so the frame covers it
    // whole. Tests pass a separate screen to put a small frame on a large canvas, or a huge frame
    // on a small one.
    if (screen.isEmpty())
        screen = QSize(width, height);
    QByteArray out("GIF89a");
    // Writes little-endian 16-bit values, as GIF requires: 300 becomes 0x2C then 0x01.
    auto put16 = [&](int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    put16(screen.width());
    put16(screen.height());
    // Under GIF89a, packed byte 0x81 sets the global colour table flag with a size field of 1,
    // that is 2^(1+1) = 4 entries. The background index and aspect ratio bytes are zero.
    out.append(char(0x81)).append('\0').append('\0');
    // Always writes four entries to match that size field. Palette colours that are not given are
    // padded with black (0), so indexes 0 to 3 stay in range.
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < int(palette.size()) ? palette[size_t(i)] : 0;
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    // Graphic control extension whose flags byte 0x01 marks a transparent colour, with the index
    // written next. It comes before the image descriptor because it applies to the frame that
    // follows.
    if (transparentIndex >= 0)
        out.append(QByteArray("\x21\xF9\x04\x01\x00\x00", 6)).append(char(transparentIndex)).append('\0');
    // Image descriptor: ',' and then the frame's left, top, width and height. The packed byte
    // after them is zero, meaning no local colour table and no interlace.
    out.append(',');
    put16(at.x());
    put16(at.y());
    put16(width);
    put16(height);
    out.append('\0');
    // With the minimum code size of 2 written below, the clear code is 4, the end code is 5, and
    // codes start three bits wide.
    constexpr int Clear = 4, End = 5, CodeBits = 3;
    std::vector<int> codes;
    // Example: indexes {0, 1} give codes {4, 0, 1, 5}.
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(Clear);
        codes.push_back(indexes[i]);
    }
    codes.push_back(End);
    QByteArray lzw;
    quint32 bits = 0;
    int count = 0;
    // Codes are packed least significant bit first. Tracing {4, 0, 1, 5}: after three codes, bits
    // holds 68 with count 9, so byte 0x44 goes out and bits drops to 0 with count 1. The end code
    // then makes bits 10 with count 4, which is flushed below as 0x0A.
    for (int code : codes) {
        bits |= quint32(code) << count;
        count += CodeBits;
        for (; count >= 8; count -= 8, bits >>= 8)
            lzw.append(char(bits & 0xFF));
    }
    if (count > 0)
        lzw.append(char(bits & 0xFF));
    // LZW minimum code size, which fixes the clear and end codes above.
    out.append('\x02');
    // The data goes out in sub-blocks of at most 255 bytes, each led by its length. The zero byte
    // after them ends the sub-blocks, and ';' is the trailer.
    for (qsizetype i = 0; i < lzw.size(); i += 255) {
        const QByteArray block = lzw.mid(i, 255);
        out.append(char(block.size())).append(block);
    }
    out.append('\0').append(';');
    return out;
}

// The CRC of PNG chunks.
quint32 crc32(const QByteArray &bytes)
{
    // Bitwise reflected CRC-32, as PNG uses it. 0 - (crc & 1) is all ones when the low bit is set,
    // so the polynomial is XORed in only then.
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A PNG whose header declares a picture of the given size, with no pixel data.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    // The CRC covers the chunk type and its data, so the type is placed at the front of the buffer
    // that is checksummed.
    QByteArray header("IHDR");
    header.append(QByteArray(13, '\0'));
    // Width and height sit 4 and 8 bytes past the type, big-endian. The compression, filter and
    // interlace bytes stay zero.
    qToBigEndian(width, header.data() + 4);
    qToBigEndian(height, header.data() + 8);
    header[12] = 8;  // bits per sample
    header[13] = 6;  // RGBA
    // The file ends after IHDR, with no IDAT or IEND, so only the declared size can be read from
    // it.
    QByteArray out("\x89PNG\r\n\x1A\n", 8);
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(13, length.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(header), crc.data());
    return out + length + header + crc;
}

// A real JPEG with the size in its frame header changed.
QByteArray jpegDeclaring(quint16 width, quint16 height)
{
    // Encodes a real 16 × 16 picture and then changes only the size fields, so the rest of the
    // file stays valid.
    QByteArray bytes = TestPictures::encoded(TestPictures::keyedPicture(16), "JPEG");
    // Finds the baseline frame marker. After it come a 2-byte length and a 1-byte precision, so
    // height is at +5 and width at +7, both big-endian.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian(height, bytes.data() + frame + 5);
    qToBigEndian(width, bytes.data() + frame + 7);
    return bytes;
}

QByteArray pngChunk(const char *type, const QByteArray &body)
{
    // Chunk layout: 4-byte big-endian body length, type, body, then the CRC of type plus body.
    QByteArray length(4, '\0');
    qToBigEndian(quint32(body.size()), length.data());
    const QByteArray typed = QByteArray(type) + body;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(typed), crc.data());
    return length + typed + crc;
}

// A 4 x 2 PNG of 16 bits a sample without alpha (grey, colourType 0, or
// colour, 2) whose tRNS chunk makes the left half's colour transparent; the
// right half is blue (colour) or white (grey).
QByteArray deepKeyedPng(int colourType)
{
    // Colour type 2 has three 16-bit samples per pixel and grey has one. The tRNS body is the key
    // in that same layout.
    const bool colour = colourType == 2;
    const QList<quint16> key = colour ? QList<quint16>{0x1234, 0x5678, 0x9ABC} : QList<quint16>{0x1234};
    const QList<quint16> right = colour ? QList<quint16>{0, 0, 0xFFFF} : QList<quint16>{0xFFFF};
    // IHDR body: 4 wide, 2 high, 16 bits per sample. The compression, filter and interlace bytes
    // stay zero.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(4, header.data());
    qToBigEndian<quint32>(2, header.data() + 4);
    header[8] = 16;
    header[9] = char(colourType);
    auto samples = [](const QList<quint16> &values) {
        QByteArray out;
        for (const quint16 v : values)
            out.append(char(v >> 8)).append(char(v & 0xFF));
        return out;
    };
    QByteArray rows;
    // Each row is filter byte 0, then two key pixels and two right-half pixels. That is 1 + 4 × 6
    // = 25 bytes for colour and 1 + 4 × 2 = 9 for grey.
    for (int y = 0; y < 2; ++y)
        rows += QByteArray(1, '\0') + samples(key) + samples(key) + samples(right) + samples(right);
    // qCompress puts a 4-byte length before its zlib stream. mid(4) drops that length, so IDAT
    // holds the zlib stream alone.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("tRNS", samples(key))
        + pngChunk("IDAT", qCompress(rows).mid(4)) + pngChunk("IEND", {});
}

QByteArray progressiveJpeg(const QImage &image)
{
    // QImageWriter is used so that a progressive scan layout can be asked for. The encoded bytes
    // collect in the buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

QByteArray svgWith(const char *body)
{
    // Declares the xlink namespace so that a body may use xlink:href. The body comes before a red
    // 4 × 4 rectangle, so the file still draws something when the body adds nothing.
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                      "width=\"10\" height=\"10\">")
           + body + "<rect width=\"4\" height=\"4\" fill=\"red\"/></svg>";
}

// A 24-bit BMP header declaring a picture of the given size, with only the
// pixel bytes that are given.
QByteArray bmpHeader(qint32 width, qint32 height, const QByteArray &pixels = {})
{
    // 54 bytes: a 14-byte file header and a 40-byte info header. Fields stay zero until set, so
    // compression is none and no palette count is given.
    QByteArray out(54, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, out.data() + at); };
    out[0] = 'B';
    out[1] = 'M';
    // Offsets follow the BMP layout: file size at 2, pixel data offset at 10, info header size at
    // 14, width at 18, height at 22, planes at 26, bits per pixel at 28.
    put32(2, quint32(54 + pixels.size()));
    put32(10, 54);
    put32(14, 40);
    // Width and height are stored as given, so negative or enormous declarations reach the reader
    // unchanged. A negative height means the rows run top down.
    put32(18, quint32(width));
    put32(22, quint32(height));
    qToLittleEndian<quint16>(1, out.data() + 26);
    qToLittleEndian<quint16>(24, out.data() + 28);
    return out + pixels;
}

// Indexes 0 to 3 are red, green, blue and white. The GIF cases name colours by these indexes.
const std::vector<QRgb> Palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};

// A 2 x 2 BMP of 8 bits a pixel, its pixels run-length coded: a row of colour
// 0, a row of colour 1, the end code.
QByteArray rleBmp()
{
    const QByteArray palette("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
    const QByteArray runs("\x02\x00\x00\x00\x02\x01\x00\x01", 8);
    // The 8 bytes before the runs are a two-entry palette, four bytes per entry.
    QByteArray out = bmpHeader(2, 2, palette + runs);
    // Pixel data now starts past that palette, at 62. Bits per pixel becomes 8, compression 1 is
    // the 8-bit run-length kind, and the 2 at offset 46 is the number of palette colours used.
    qToLittleEndian<quint32>(54 + 8, out.data() + 10);
    qToLittleEndian<quint16>(8, out.data() + 28);
    qToLittleEndian<quint32>(1, out.data() + 30);
    qToLittleEndian<quint32>(2, out.data() + 46);
    return out;
}

class PictureFiles : public ::testing::Test
{
protected:
    // Writes into the test's own folder and replaces any file with that name. A failed open is
    // only an EXPECT, so the path is returned either way.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Each test gets its own folder, which is removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(PictureFiles, GifLoadsWithItsTransparentColourTransparent)
{
    // Indexes fill rows left to right, then top to bottom. So transparent index 3 lands at (0, 1)
    // and index 0 lands at (1, 1).
    const QImage image = loadPicture(write("GAT-TO.gif", gifBytes(3, 2, Palette, {0, 1, 2, 3, 0, 1}, 3)));
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 255));
    // For the transparent pixel, only its alpha is checked.
    EXPECT_EQ(qAlpha(image.pixel(0, 1)), 0);
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
}

TEST_F(PictureFiles, GifWithoutTransparentColourIsOpaque)
{
    // Indexes {3, 3, 3, 2} give white everywhere except the bottom-right pixel, which is blue.
    const QImage image = loadPicture(write("CASA.gif", gifBytes(2, 2, Palette, {3, 3, 3, 2})));
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 255));
}

TEST_F(PictureFiles, BmpLoadsOpaque)
{
    QImage source(5, 4, QImage::Format_RGB32);
    source.fill(qRgb(10, 20, 30));
    source.setPixel(4, 3, qRgb(200, 100, 50));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(source.save(&buffer, "BMP"));
    const QImage image = loadPicture(write("LU-NA.bmp", bytes));
    ASSERT_EQ(image.size(), QSize(5, 4));
    // Even an opaque BMP comes out as premultiplied ARGB32.
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(4, 3), qRgb(200, 100, 50));
}

TEST_F(PictureFiles, FormatIsToldByContentNotByName)
{
    // A GIF named .bmp still loads, and text named .gif is refused, so the file extension plays no
    // part.
    const QImage gif = loadPicture(write("PA-NE.bmp", gifBytes(2, 1, Palette, {0, 1})));
    EXPECT_EQ(gif.size(), QSize(2, 1));
    EXPECT_TRUE(loadPicture(write("PA-LA.gif", QByteArray("just some words, not a picture"))).isNull());
}

// One refused file. Its name is the file name written, and through PrintTo and the generator below
// it is also the test's name.
struct RefusedCase
{
    const char *name;
    QByteArray bytes;
};

// Printed as its name, so that test names stay the same from run to run.
void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << c.name;
}

class RefusedFiles : public PictureFiles, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFiles, GiveANullImage)
{
    // Set up before any loading, since the SVG cases here are drawn.
    ensureApplication();
    // A picture that an SVG could fetch lies beside it.
    write(QStringLiteral("red.png"), TestPictures::encoded(TestPictures::keyedPicture(10), "PNG"));
    // Written after red.png, so an SVG naming red.png would find that file if the loader followed
    // the reference.
    const QString path = write(QString::fromLatin1(GetParam().name), GetParam().bytes);
    EXPECT_TRUE(loadPicture(path).isNull());
    // Each file must be refused both at its own size and when a drawn size is asked for.
    EXPECT_TRUE(loadPicture(path, QSize(100, 100)).isNull());
}

// A 3 × 2 GIF with no transparent colour. Header and screen take 13 bytes and the colour table 12
// more, so left(13) stops before the table and left(20) stops inside it.
const QByteArray ValidGif = gifBytes(3, 2, Palette, {0, 1, 2, 3, 0, 1});
// Only 64 bytes of pixel data, far fewer than the declared sizes need.
const QByteArray HugeFramePixels(64, '\x11');

// Cases cover: empty and cut files of each format, garbage after a signature, and sizes beyond the
// limits. They also include a PNG signature in a .gif, and SVGs that are unclosed, not SVG, or
// that name the picture beside them.
INSTANTIATE_TEST_SUITE_P(Loading, RefusedFiles, ::testing::Values(
    RefusedCase{"empty.gif", QByteArray()},
    RefusedCase{"header-only.gif", ValidGif.left(13)},
    RefusedCase{"cut-in-the-table.gif", ValidGif.left(20)},
    RefusedCase{"garbage-after-signature.gif", QByteArray("GIF89a") + QByteArray(40, '\xFF')},
    RefusedCase{"header-only.bmp", bmpHeader(4, 4).left(30)},
    RefusedCase{"huge.gif", gifBytes(30000, 30000, Palette, {0, 1, 2, 3})},
    RefusedCase{"huge.bmp", bmpHeader(30000, 30000, HugeFramePixels)},
    RefusedCase{"negative.bmp", bmpHeader(-4, 4, HugeFramePixels)},
    RefusedCase{"png-signature-then-nothing.gif", QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(32, '\0')},
    RefusedCase{"cut.png", TestPictures::encoded(TestPictures::transparentPicture(40), "PNG").left(60)},
    RefusedCase{"garbage.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(200, '\x5A')},
    RefusedCase{"cut.jpg", TestPictures::encoded(TestPictures::keyedPicture(40), "JPEG").left(150)},
    RefusedCase{"cut.webp", TestPictures::encoded(TestPictures::transparentPicture(40), "WEBP").left(30)},
    RefusedCase{"huge.png", pngDeclaring(30000, 30000)},
    RefusedCase{"huge.jpg", jpegDeclaring(30000, 30000)},
    RefusedCase{"wide.jpg", jpegDeclaring(MaxPictureSide + 1, 16)},
    RefusedCase{"unclosed.svg", QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                           "<rect width=\"10\" height=\"10\"")},
    RefusedCase{"not-svg.svg", QByteArray("<html><body>ciao</body></html>")},
    RefusedCase{"image-beside.svg", svgWith("<image href=\"red.png\" width=\"10\" height=\"10\"/>")},
    RefusedCase{"text.svg", QByteArray("  just words")}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so '-' and
        // '.' become '_'. For example, "cut-in-the-table.gif" runs as cut_in_the_table_gif.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char('-'), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('_'));
        return name.toStdString();
    });

TEST_F(PictureFiles, FrameLargerThanItsScreenStaysWithinTheScreen)
{
    // The frame declares 30000 × 30000 on a 4 × 4 screen. Whatever the loader makes of it, the
    // result must not exceed the screen.
    const QImage image = loadPicture(write("frame.gif", gifBytes(30000, 30000, Palette, {0, 1}, -1, QSize(4, 4))));
    EXPECT_LE(image.width(), 4);
    EXPECT_LE(image.height(), 4);
}

TEST_F(PictureFiles, MissingFileAndFolderGiveANullImage)
{
    // A missing file, a folder named like a picture, and an empty path all give a null image.
    EXPECT_TRUE(loadPicture(dir.filePath("nowhere.gif")).isNull());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.gif"));
    EXPECT_TRUE(loadPicture(dir.filePath("folder.gif")).isNull());
    EXPECT_TRUE(loadPicture(QString()).isNull());
}

// A size, and whether it should pass. LargePictures reuses this type, where allowed means the load
// must succeed.
struct SizeCase
{
    const char *name;
    int width;
    int height;
    bool allowed;
};

void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << c.name;
}

// Checks the size rule alone, with no file involved.
class PictureSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizes, LimitEachSideAndTheArea)
{
    const SizeCase c = GetParam();
    // 4096 × 4096 = 16,777,216 pixels passes and 4096 × 4097 = 16,781,312 fails, so the area limit
    // lies between the two. Zero or negative sides fail too.
    EXPECT_EQ(pictureSizeAllowed(QSize(c.width, c.height)), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(Loading, PictureSizes, ::testing::Values(
    SizeCase{"OnePixel", 1, 1, true},
    SizeCase{"NoWidth", 0, 10, false},
    SizeCase{"NegativeHeight", 10, -1, false},
    SizeCase{"LongestSideAndWithinTheArea", MaxPictureSide, 2048, true},
    SizeCase{"WiderThanTheLongestSide", MaxPictureSide + 1, 1, false},
    SizeCase{"TallerThanTheLongestSide", 1, MaxPictureSide + 1, false},
    SizeCase{"AreaAtItsLimit", 4096, 4096, true},
    SizeCase{"AreaOneRowOver", 4096, 4097, false},
    SizeCase{"Enormous", 30000, 30000, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Pictures the size check lets through decode whole through the loader: the
// decoder's own memory limit leaves room for the largest.
class LargePictures : public PictureFiles, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LargePictures, LoadWholeUpToTheLargestAllowedArea)
{
    const SizeCase c = GetParam();
    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(TestPictures::Blue);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    // Compressed, one colour takes a few kilobytes.
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    // Releases the source before loading, so it is not held in memory beside the decoded copy.
    image = QImage();
    const Picture picture = loadPicture(write(QStringLiteral("GRAN-DE.png"), png));
    // A refused size must give a null picture, not a partial one.
    if (!c.allowed) {
        EXPECT_TRUE(picture.isNull());
        return;
    }
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.width(), c.width);
    ASSERT_EQ(picture.height(), c.height);
    // Checks both the first and the last pixel, so a picture decoded only in part fails.
    EXPECT_EQ(picture.pixel(0, 0), TestPictures::Blue);
    EXPECT_EQ(picture.pixel(c.width - 1, c.height - 1), TestPictures::Blue);
}

// Photo4000x3000 is 12,000,000 pixels, under the area limit. AreaOneRowOver is still encoded and
// written, but it must load as null.
INSTANTIATE_TEST_SUITE_P(Loading, LargePictures, ::testing::Values(
    SizeCase{"AreaAtItsLimit", 4096, 4096, true},
    SizeCase{"Photo4000x3000", 4000, 3000, true},
    SizeCase{"LongestSideAtTheAreaLimit", MaxPictureSide, 2048, true},
    SizeCase{"AreaOneRowOver", 4096, 4097, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct FormatCase
{
    const char *name;
    QByteArray bytes;
    const char *format;
};

void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << c.name;
}

class PictureFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormats, AreToldByTheirFirstBytes)
{
    // Only the leading bytes decide the format. A recognised signature gives a lower-case name,
    // and anything else gives the empty array.
    EXPECT_EQ(pictureFormat(GetParam().bytes), QByteArray(GetParam().format));
}

// GIF87a and GIF89a count, but GIF88a does not. Cut signatures, RIFF files that are not WEBP, and
// text before the tag give nothing. A byte order mark, whitespace and an XML declaration still
// give svg, even with no svg tag in the bytes.
INSTANTIATE_TEST_SUITE_P(Loading, PictureFormats, ::testing::Values(
    FormatCase{"Gif89a", QByteArray("GIF89a..."), "gif"},
    FormatCase{"Gif87a", QByteArray("GIF87a..."), "gif"},
    FormatCase{"Gif88aIsNoGif", QByteArray("GIF88a..."), ""},
    FormatCase{"Bmp", QByteArray("BM...."), "bmp"},
    FormatCase{"OneLetterB", QByteArray("B"), ""},
    FormatCase{"Nothing", QByteArray(), ""},
    FormatCase{"PlaceableWmfIsNoRaster", QByteArray("\xD7\xCD\xC6\x9A", 4), ""},
    FormatCase{"Png", QByteArray("\x89PNG\r\n\x1A\n....", 12), "png"},
    FormatCase{"CutPngSignature", QByteArray("\x89PNG", 4), ""},
    FormatCase{"Jpeg", QByteArray("\xFF\xD8\xFF\xE1", 4), "jpeg"},
    FormatCase{"CutJpegSignature", QByteArray("\xFF\xD8", 2), ""},
    FormatCase{"Webp", QByteArray("RIFF\x10\0\0\0WEBPVP8L", 16), "webp"},
    FormatCase{"RiffWave", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), ""},
    FormatCase{"Svg", QByteArray("<svg xmlns=..."), "svg"},
    FormatCase{"SvgAfterByteOrderMarkAndSpace", QByteArray("\xEF\xBB\xBF \n<?xml version=\"1.0\"?>"), "svg"},
    FormatCase{"TextBeforeTheTag", QByteArray("ciao <svg>"), ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PictureFiles, AnSvgDeclaringAnEnormousSizeIsRefusedButRendersAtTheDrawnSize)
{
    ensureApplication();
    // The viewBox is 10 × 10 while width and height declare 100000. The declared size breaks the
    // limits, but drawing at a requested size scales the viewBox instead.
    const QString path = write("huge.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000\" height=\"100000\" "
                                           "viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"red\"/></svg>");
    // With no drawn size, the declared size is used and refused.
    EXPECT_TRUE(loadPicture(path).isNull());
    const Picture drawn = loadPicture(path, QSize(100, 100));
    ASSERT_EQ(drawn.size(), QSize(100, 100));
    // The red rectangle fills the whole viewBox, so the centre of the 100 × 100 drawing is red.
    EXPECT_EQ(drawn.pixel(50, 50), qRgb(255, 0, 0));
}

// Qt's SVG renderer reads a picture file that an image names by its path; the
// loader must never let it.
TEST_F(PictureFiles, AnSvgNamingAPictureFileIsRefusedAndNothingIsRead)
{
    ensureApplication();
    const QString red = write("red.png", TestPictures::encoded(TestPictures::keyedPicture(10), "PNG"));
    for (const QString &reference : {red, QStringLiteral("file://") + red}) {
        SCOPED_TRACE(reference.toStdString());
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                               "width=\"10\" height=\"10\"><image xlink:href=\""
                               + reference.toUtf8() + "\" width=\"10\" height=\"10\"/></svg>";
        // REF.svg is written again before each load, and both loads must be null.
        EXPECT_TRUE(loadPicture(write("REF.svg", svg)).isNull());
        EXPECT_TRUE(loadPicture(write("REF.svg", svg), QSize(100, 100)).isNull());
    }
}

// One pixel of a decoded picture, within a tolerance for lossy formats.
struct Probe
{
    // Pixel position in the loaded picture, at its loaded size.
    QPoint at;
    QRgb colour;  // with its alpha
};

struct DecodeCase
{
    const char *name;
    QByteArray bytes;
    // An empty size loads the picture at its own size. Otherwise this is the size it is to be
    // drawn at.
    QSize drawnSize;
    // The size the loaded picture must have.
    QSize size;
    // Expected ownAlpha(). It is true in the cases with transparency from the file or from a key
    // colour taken out before reduction, and false for the opaque ones.
    bool ownAlpha;
    // Largest allowed difference in each of red, green and blue. Alpha must match exactly.
    int tolerance;
    std::vector<Probe> probes;
};

void PrintTo(const DecodeCase &c, std::ostream *out)
{
    *out << c.name;
}

class Decoding : public PictureFiles, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(Decoding, GivesThePictureAtItsSizeAndHowItIsDrawn)
{
    ensureApplication();
    const DecodeCase &c = GetParam();
    // The case name becomes the file name, with no extension, so the format is found from the
    // bytes.
    const Picture picture = loadPicture(write(QString::fromLatin1(c.name), c.bytes), c.drawnSize);
    ASSERT_EQ(picture.size(), c.size);
    // Every case expects premultiplied ARGB32, whatever the source format.
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(picture.ownAlpha(), c.ownAlpha);
    for (const Probe &probe : c.probes) {
        const QRgb p = picture.pixel(probe.at);
        EXPECT_NEAR(qRed(p), qRed(probe.colour), c.tolerance) << probe.at.x() << "," << probe.at.y();
        EXPECT_NEAR(qGreen(p), qGreen(probe.colour), c.tolerance) << probe.at.x() << "," << probe.at.y();
        EXPECT_NEAR(qBlue(p), qBlue(probe.colour), c.tolerance) << probe.at.x() << "," << probe.at.y();
        EXPECT_EQ(qAlpha(p), qAlpha(probe.colour)) << probe.at.x() << "," << probe.at.y();
    }
}

using namespace TestPictures;
// Fully transparent, compared as zero red, green, blue and alpha.
constexpr QRgb Clear = 0;
// The drawn size used by the cases that ask for a reduction.
const QSize Card(100, 100);
// Probes shared by the 40 × 40 TestPictures pictures, used for lossless and lossy encodings alike.
const std::vector<Probe> TransparentProbes40 = {{{3, 3}, White}, {{20, 20}, Red}, {{37, 37}, Clear}, {{3, 37}, Clear}};
const std::vector<Probe> KeyedProbes40 = {{{3, 3}, White}, {{20, 20}, Blue}, {{37, 37}, White}};

// A 4 x 4 GIF frame on a 4096 x 4096 screen: tiny file, enormous canvas.
const QByteArray HugeCanvasGif = gifBytes(4, 4, Palette, std::vector<int>(16, 2), -1, QSize(4096, 4096));
// 1200 x 1000, green with a blue block in the middle, in one frame.
const QByteArray FilledGif = [] {
    std::vector<int> indexes;
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1200; ++x)
            indexes.push_back(x >= 400 && x < 800 && y >= 300 && y < 700 ? 2 : 1);
    return gifBytes(1200, 1000, Palette, indexes);
}();
// A 512 x 512 blue frame at the middle of a 2048 x 2048 screen, with and
// without a transparent colour (white, unused).
const QByteArray FramedGif =
    gifBytes(512, 512, Palette, std::vector<int>(512 * 512, 2), -1, QSize(2048, 2048), QPoint(768, 768));
// Transparent index 3 is white, which no pixel uses.
const QByteArray TransparentFramedGif =
    gifBytes(512, 512, Palette, std::vector<int>(512 * 512, 2), 3, QSize(2048, 2048), QPoint(768, 768));

// Scales at Card: FramedGif's 768 to 1280 of 2048 maps to 37.5 to 62.5 of 100, so (41, 59) is
// inside and (10, 10) and (90, 90) are outside. FilledGif's block maps to x 33.3 to 66.7 and y 30
// to 70. A 10-unit SVG drawn at 100 scales by 10. 1100 × 1100 = 1,210,000 pixels is reduced, while
// 1024 × 1024 = 1,048,576 keeps every pixel.
INSTANTIATE_TEST_SUITE_P(Formats, Decoding, ::testing::Values(
    DecodeCase{"PngWithAlpha", encoded(transparentPicture(40), "PNG"), {}, {40, 40}, true, 0, TransparentProbes40},
    DecodeCase{"OpaquePng", encoded(keyedPicture(40), "PNG"), {}, {40, 40}, false, 0, KeyedProbes40},
    DecodeCase{"WebpWithAlpha", encoded(transparentPicture(40), "WEBP"), {}, {40, 40}, true, 2, TransparentProbes40},
    DecodeCase{"OpaqueWebp", encoded(keyedPicture(40).convertToFormat(QImage::Format_RGB888), "WEBP"), {}, {40, 40},
               false, 8, KeyedProbes40},
    DecodeCase{"Jpeg", encoded(keyedPicture(40), "JPEG"), {}, {40, 40}, false, 8, KeyedProbes40},
    DecodeCase{"SvgAtItsOwnSize", transparentSvg(), {}, {10, 10}, true, 0,
               {{{0, 0}, White}, {{5, 5}, qRgb(0xDC, 0x14, 0x14)}, {{9, 9}, Clear}}},
    // Rendered at the size it is drawn: the white square's edge falls on a whole pixel and stays sharp.
    DecodeCase{"SvgAtTheDrawnSize", transparentSvg(), Card, Card, true, 0,
               {{{19, 19}, White}, {{20, 5}, Clear}, {{5, 20}, Clear}, {{50, 50}, qRgb(0xDC, 0x14, 0x14)}}},
    // A photo decodes at the size it is drawn.
    DecodeCase{"LargeJpeg", encoded(keyedPicture(1600), "JPEG"), Card, Card, false, 8,
               {{{2, 2}, White}, {{50, 50}, Blue}, {{97, 97}, White}}},
    DecodeCase{"SmallJpegKeepsItsSize", encoded(keyedPicture(60), "JPEG"), Card, {60, 60}, false, 8,
               {{{2, 2}, White}, {{30, 30}, Blue}}},
    // Above a million pixels a picture is reduced with its key colour taken out first.
    DecodeCase{"LargeOpaquePngIsReducedAndKeyed", encoded(keyedPicture(1100), "PNG"), Card, Card, true, 0,
               {{{2, 2}, Clear}, {{50, 50}, Blue}, {{97, 97}, Clear}}},
    DecodeCase{"MillionPixelPngKeepsEveryPixel", encoded(keyedPicture(1024), "PNG"), Card, {1024, 1024}, false, 0,
               {{{2, 2}, White}, {{512, 512}, Blue}}},
    // Only the frame is decoded, and set where it stands on the screen, which
    // the decoder paints with the background colour (red) or leaves transparent.
    // The frame's blue top-left pixel is the key; the red screen stays.
    DecodeCase{"HugeScreenOfAGif", HugeCanvasGif, Card, Card, true, 0,
               {{{1, 1}, qRgb(255, 0, 0)}, {{50, 50}, qRgb(255, 0, 0)}}},
    // The red screen's colour is the key; the blue frame stays.
    DecodeCase{"FrameInTheMiddleOfALargeGif", FramedGif, Card, Card, true, 0,
               {{{10, 10}, Clear}, {{50, 50}, qRgb(0, 0, 255)}, {{41, 59}, qRgb(0, 0, 255)}, {{90, 90}, Clear}}},
    DecodeCase{"TransparentFrameInTheMiddleOfALargeGif", TransparentFramedGif, Card, Card, true, 0,
               {{{10, 10}, Clear}, {{50, 50}, qRgb(0, 0, 255)}, {{90, 90}, Clear}}},
    // A frame as large as its screen is decoded whole, its key colour taken out before the reduction.
    DecodeCase{"LargeGifFilledByItsFrame", FilledGif, Card, Card, true, 0,
               {{{5, 5}, Clear}, {{50, 50}, qRgb(0, 0, 255)}, {{95, 95}, Clear}}},
    DecodeCase{"TopDownBmp", bmpHeader(2, -2, QByteArray("\x14\x14\xDC\x14\x14\xDC\0\0\xC8\x28\x14\xC8\x28\x14\0\0", 16)),
               {}, {2, 2}, false, 0, {{{0, 0}, Red}, {{1, 0}, Red}, {{0, 1}, Blue}, {{1, 1}, Blue}}},
    DecodeCase{"BottomUpBmp", bmpHeader(2, 2, QByteArray("\x14\x14\xDC\x14\x14\xDC\0\0\xC8\x28\x14\xC8\x28\x14\0\0", 16)),
               {}, {2, 2}, false, 0, {{{0, 0}, Blue}, {{0, 1}, Red}}},
    DecodeCase{"GifWithATransparentColourHasItsOwnAlpha", gifBytes(3, 2, Palette, {0, 1, 2, 3, 0, 1}, 3), {}, {3, 2},
               true, 0, {{{0, 0}, qRgb(255, 0, 0)}, {{0, 1}, Clear}}},
    DecodeCase{"GifWithoutATransparentColourIsKeyed", gifBytes(2, 2, Palette, {3, 3, 3, 2}), {}, {2, 2}, false, 0,
               {{{0, 0}, White}}},
    DecodeCase{"SmallGifIsNotReduced", gifBytes(2, 2, Palette, {3, 3, 3, 2}), Card, {2, 2}, false, 0, {}},
    // Qt's own reader draws the colour one as noise.
    DecodeCase{"DeepColourPngWithATransparentColour", deepKeyedPng(2), {}, {4, 2}, true, 0,
               {{{0, 0}, Clear}, {{1, 1}, Clear}, {{2, 0}, qRgb(0, 0, 255)}, {{3, 1}, qRgb(0, 0, 255)}}},
    DecodeCase{"DeepGreyPngWithATransparentColour", deepKeyedPng(0), {}, {4, 2}, true, 0,
               {{{0, 0}, Clear}, {{1, 1}, Clear}, {{2, 0}, White}, {{3, 1}, White}}}),
    [](const auto &info) { return std::string(info.param.name); });
// Files that hold their whole picture, in each format whose structure is checked.
struct WholeCase
{
    const char *name;
    QByteArray bytes;
    const char *format;
};

void PrintTo(const WholeCase &c, std::ostream *out)
{
    *out << c.name;
}

class WholeFiles : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeFiles, AreWholeAndEveryCutOfThemIsDamaged)
{
    ensureApplication();
    const WholeCase &c = GetParam();
    // The format comes from the case, so cuts that have lost their signature are still checked as
    // that format.
    ASSERT_EQ(pictureFormat(c.bytes), QByteArray(c.format));
    EXPECT_EQ(rasterFault(c.bytes, c.format), PictureFault::None);
    EXPECT_FALSE(decodePicture(c.bytes).isNull());
    // Trailing bytes after the picture do not harm it.
    EXPECT_EQ(rasterFault(c.bytes + QByteArray(7, '\0'), c.format), PictureFault::None);
    // Every prefix, from empty to one byte short, must be Damaged and fail to decode. ASSERT stops
    // at the first length that does not, and reports it.
    for (qsizetype length = 0; length < c.bytes.size(); ++length) {
        const QByteArray cut = c.bytes.left(length);
        ASSERT_EQ(rasterFault(cut, c.format), PictureFault::Damaged) << "cut at " << length;
        ASSERT_TRUE(decodePicture(cut).isNull()) << "cut at " << length;
    }
}

INSTANTIATE_TEST_SUITE_P(Integrity, WholeFiles, ::testing::Values(
    WholeCase{"Gif", gifBytes(3, 2, Palette, {0, 1, 2, 3, 0, 1}, 3), "gif"},
    WholeCase{"GifOfTwoFrames", [] {
                  const QByteArray one = gifBytes(2, 1, Palette, {0, 1});
                  const QByteArray frame = one.mid(25, one.size() - 26);
                  return one.left(one.size() - 1) + frame + ';';
              }(), "gif"},
    WholeCase{"Png", encoded(transparentPicture(12), "PNG"), "png"},
    WholeCase{"DeepPng", deepKeyedPng(2), "png"},
    WholeCase{"Jpeg", encoded(keyedPicture(16), "JPEG"), "jpeg"},
    WholeCase{"ProgressiveJpeg", progressiveJpeg(keyedPicture(16)), "jpeg"},
    WholeCase{"Webp", encoded(transparentPicture(12), "WEBP"), "webp"},
    WholeCase{"Bmp", encoded(keyedPicture(6), "BMP"), "bmp"},
    WholeCase{"RunLengthBmp", rleBmp(), "bmp"}),
    [](const auto &info) { return std::string(info.param.name); });

struct FaultCase
{
    const char *name;
    QByteArray bytes;
    PictureFault fault;
};

void PrintTo(const FaultCase &c, std::ostream *out)
{
    *out << c.name;
}

class BrokenFiles : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BrokenFiles, AreToldFromTheirStructure)
{
    ensureApplication();
    const FaultCase &c = GetParam();
    // Here the format is found from the bytes, not given by the case.
    EXPECT_EQ(rasterFault(c.bytes, pictureFormat(c.bytes)), c.fault);
    // Decoding must fail exactly for the files with a fault, so the structure check and the
    // decoder agree.
    EXPECT_EQ(decodePicture(c.bytes).isNull(), c.fault != PictureFault::None);
}

QByteArray withByteFlipped(QByteArray bytes, qsizetype at)
{
    // XOR with 0x55 flips four bits, so the byte always changes.
    bytes[at] = char(bytes.at(at) ^ 0x55);
    return bytes;
}

const QByteArray SmallPng = encoded(keyedPicture(12), "PNG");
const QByteArray SmallGif = gifBytes(3, 2, Palette, {0, 1, 2, 3, 0, 1});
const QByteArray SmallJpeg = encoded(keyedPicture(16), "JPEG");

// The PNG flip lands two bytes into the IDAT data, so its CRC no longer matches. In SmallGif, 36
// is the first sub-block's length: 4 bytes for ten 3-bit codes, which becomes 4 ^ 0x55 = 81. A 4 ×
// 4 24-bit row is 12 bytes, already a multiple of four, so the rows need 48 bytes in all.
INSTANTIATE_TEST_SUITE_P(Integrity, BrokenFiles, ::testing::Values(
    FaultCase{"PngWithABadChecksum", withByteFlipped(SmallPng, SmallPng.indexOf("IDAT") + 6), PictureFault::Damaged},
    FaultCase{"PngWithoutItsEnd", SmallPng.left(SmallPng.indexOf("IEND") - 4), PictureFault::Damaged},
    // The frame's first sub-block claims more bytes than the file has.
    FaultCase{"GifWithAnOverlongBlock", withByteFlipped(SmallGif, 13 + 12 + 10 + 1), PictureFault::Damaged},
    FaultCase{"GifWithoutAFrame", SmallGif.left(13 + 12) + ';', PictureFault::Damaged},
    FaultCase{"GifWithAnUnknownBlock", SmallGif.left(13 + 12) + 'X' + SmallGif.mid(13 + 12), PictureFault::Damaged},
    // After its first segment, as libjpeg passes over them.
    FaultCase{"JpegWithStrayBytesBeforeAMarker", [] {
                  // The length read big-endian at offset 4, just after SOI and the first marker,
                  // counts its own two bytes. So 4 + length is where the second marker starts.
                  const qsizetype second = 4 + qFromBigEndian<quint16>(SmallJpeg.constData() + 4);
                  return SmallJpeg.left(second) + QByteArray("\x00\x00", 2) + SmallJpeg.mid(second);
              }(), PictureFault::None},
    FaultCase{"JpegOfManyScansAtTheLimit", scanHeavyJpeg(64, MaxJpegScans), PictureFault::None},
    FaultCase{"JpegOfOneScanTooMany", scanHeavyJpeg(64, MaxJpegScans + 1), PictureFault::TooManyScans},
    FaultCase{"JpegOfTwentyThousandScans", scanHeavyJpeg(1024, 20000), PictureFault::TooManyScans},
    FaultCase{"CutJpegOfManyScans", scanHeavyJpeg(64, 20).chopped(2), PictureFault::Damaged},
    FaultCase{"WebpLongerThanItsFile", [] {
                  QByteArray webp = encoded(transparentPicture(12), "WEBP");
                  // The RIFF size at offset 4 counts the bytes after the first 8. Setting it to
                  // the whole file's size claims 8 bytes the file lacks.
                  qToLittleEndian(quint32(webp.size()), webp.data() + 4);
                  return webp;
              }(), PictureFault::Damaged},
    FaultCase{"BmpShortOfItsRows", bmpHeader(4, 4, QByteArray(4 * 12 - 1, '\x40')), PictureFault::Damaged},
    FaultCase{"BmpWithAllItsRows", bmpHeader(4, 4, QByteArray(4 * 12, '\x40')), PictureFault::None},
    // Its rows' bytes overflow 64 bits (found by the fuzzer).
    FaultCase{"BmpOfAnEnormousDeclaredSize", bmpHeader(INT_MAX, INT_MAX), PictureFault::Damaged},
    FaultCase{"RunLengthBmpWithoutItsEnd", rleBmp().chopped(2) + QByteArray(4, '\0'), PictureFault::Damaged}),
    [](const auto &info) { return std::string(info.param.name); });

struct ScanCase
{
    const char *name;
    QByteArray bytes;
    int scans;
};

void PrintTo(const ScanCase &c, std::ostream *out)
{
    *out << c.name;
}

class JpegScans : public ::testing::TestWithParam<ScanCase> {};

TEST_P(JpegScans, AreCountedByTheirMarkers)
{
    // A thumbnail inside an APP1 segment must not add its own scans to the file's count.
    const JpegLayout layout = jpegLayout(GetParam().bytes);
    EXPECT_TRUE(layout.whole);
    EXPECT_EQ(layout.scans, GetParam().scans);
}

// A JPEG whose first segment (an APP1, as a camera's) holds another whole JPEG: its thumbnail.
QByteArray withThumbnail(const QByteArray &jpeg, const QByteArray &thumbnail)
{
    QByteArray length(2, '\0');
    // The segment length counts its own two bytes, hence the + 2.
    qToBigEndian(quint16(thumbnail.size() + 2), length.data());
    // Inserted right after the SOI marker, ahead of the JPEG's own segments.
    return jpeg.left(2) + QByteArray("\xFF\xE1", 2) + length + thumbnail + jpeg.mid(2);
}

INSTANTIATE_TEST_SUITE_P(Integrity, JpegScans, ::testing::Values(
    ScanCase{"Baseline", SmallJpeg, 1},
    // libjpeg's progression for colour pictures.
    ScanCase{"Progressive", progressiveJpeg(keyedPicture(16)), 10},
    ScanCase{"ProgressiveGrey", progressiveJpeg(keyedPicture(16).convertToFormat(QImage::Format_Grayscale8)), 6},
    ScanCase{"ScanHeavy", scanHeavyJpeg(64, 37), 37},
    ScanCase{"ThumbnailScansAreNotTheFiles", withThumbnail(SmallJpeg, progressiveJpeg(keyedPicture(8))), 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ScanHeavyJpeg, DecodesAtTheLimitAndIsRefusedBeyondIt)
{
    ensureApplication();
    // A 64 × 64 picture drawn at 100 × 100 keeps its own size, like the small JPEG case. Its
    // centre is mid grey.
    const Picture atLimit = decodePicture(scanHeavyJpeg(64, MaxJpegScans), QSize(100, 100));
    ASSERT_EQ(atLimit.size(), QSize(64, 64));
    EXPECT_EQ(atLimit.pixel(32, 32), qRgb(128, 128, 128));
    // One scan over the limit is refused by the decoder as well, not only by rasterFault.
    EXPECT_TRUE(decodePicture(scanHeavyJpeg(64, MaxJpegScans + 1), QSize(100, 100)).isNull());
}

TEST(BundledCollection, EveryPictureIsWhole)
{
    int pictures = 0;
    for (const QString &name : BundledFiles::all()) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QByteArray format = pictureFormat(bytes);
        // Files with no recognised format are skipped, not failed.
        if (format.isEmpty())
            continue;
        ++pictures;
        EXPECT_EQ(rasterFault(bytes, format), PictureFault::None) << qPrintable(name);
    }
    // Requires more than 100 pictures, so the test cannot pass by finding none.
    EXPECT_GT(pictures, 100);
}

// Every picture of the hostile table: its fault told from its structure before
// decoding, and drawn by the game's loader only when it would be shown.
TEST(HostilePictureTable, EachIsToldBeforeDecodingAndDrawnOnlyWhenShown)
{
    ensureApplication();
    for (const HostilePictures::Case &c : HostilePictures::cases()) {
        // The fault and whether the picture is drawn are checked separately, each against its own
        // expected value in the table.
        EXPECT_EQ(rasterFault(c.bytes, pictureFormat(c.bytes)), c.fault) << c.name;
        EXPECT_EQ(pictureDraws(c.bytes), c.shown) << c.name;
    }
}

TEST(PngRows, EveryInterlacedPassIsCounted)
{
    ensureApplication();
    // Qt writes no interlaced PNG. A 3 x 3 grey picture's passes hold 1, 1, 2, 2 and 3 pixels, each row
    // after a filter byte: 15 bytes, where the picture without passes has 12.
    const QByteArray rows(15, '\0');
    // Width 3, height 3, 8-bit grey, compression and filter 0, interlace 1 (Adam7).
    const QByteArray header = QByteArray::fromHex("00000003" "00000003" "08" "00" "00" "00" "01");
    // Wraps row data in a minimal PNG: signature, IHDR, an IDAT holding the zlib stream without
    // qCompress's length prefix, and IEND.
    const auto png = [&](const QByteArray &data) {
        return QByteArray("\x89PNG\r\n\x1A\n", 8) + HostilePictures::pngChunk("IHDR", header)
               + HostilePictures::pngChunk("IDAT", qCompress(data).mid(4)) + HostilePictures::pngChunk("IEND", {});
    };
    EXPECT_TRUE(pngHoldsEveryRow(png(rows)));
    // Data one byte short of all the passes must fail. So must exactly the 12 bytes that a
    // non-interlaced 3 × 3 picture would need.
    EXPECT_FALSE(pngHoldsEveryRow(png(rows.chopped(1))));
    EXPECT_FALSE(pngHoldsEveryRow(png(rows.left(12))));
}
}
