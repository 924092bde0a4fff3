#include "platform/picture_loader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

namespace {
// A GIF89a of up to four colours. The LZW stream sends a clear code before
// every pair of pixels, so every code stays three bits wide.
QByteArray gifBytes(int width, int height, const std::vector<QRgb> &palette, const std::vector<int> &indexes,
                    int transparentIndex = -1, QSize screen = {})
{
    if (screen.isEmpty())
        screen = QSize(width, height);
    QByteArray out("GIF89a");
    auto put16 = [&](int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    put16(screen.width());
    put16(screen.height());
    out.append(char(0x81)).append('\0').append('\0');
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < int(palette.size()) ? palette[size_t(i)] : 0;
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    if (transparentIndex >= 0)
        out.append(QByteArray("\x21\xF9\x04\x01\x00\x00", 6)).append(char(transparentIndex)).append('\0');
    out.append(',');
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    out.append('\0');
    constexpr int Clear = 4, End = 5, CodeBits = 3;
    std::vector<int> codes;
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(Clear);
        codes.push_back(indexes[i]);
    }
    codes.push_back(End);
    QByteArray lzw;
    quint32 bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= quint32(code) << count;
        count += CodeBits;
        for (; count >= 8; count -= 8, bits >>= 8)
            lzw.append(char(bits & 0xFF));
    }
    if (count > 0)
        lzw.append(char(bits & 0xFF));
    out.append('\x02');
    for (qsizetype i = 0; i < lzw.size(); i += 255) {
        const QByteArray block = lzw.mid(i, 255);
        out.append(char(block.size())).append(block);
    }
    out.append('\0').append(';');
    return out;
}

// A 24-bit BMP header declaring a picture of the given size, with only the
// pixel bytes that are given.
QByteArray bmpHeader(qint32 width, qint32 height, const QByteArray &pixels = {})
{
    QByteArray out(54, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, out.data() + at); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, quint32(54 + pixels.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    qToLittleEndian<quint16>(1, out.data() + 26);
    qToLittleEndian<quint16>(24, out.data() + 28);
    return out + pixels;
}

const std::vector<QRgb> Palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};

class PictureFiles : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PictureFiles, GifLoadsWithItsTransparentColourTransparent)
{
    const QImage image = loadPicture(write("GAT-TO.gif", gifBytes(3, 2, Palette, {0, 1, 2, 3, 0, 1}, 3)));
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(0, 1)), 0);
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
}

TEST_F(PictureFiles, GifWithoutTransparentColourIsOpaque)
{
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
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(4, 3), qRgb(200, 100, 50));
}

TEST_F(PictureFiles, FormatIsToldByContentNotByName)
{
    const QImage gif = loadPicture(write("PA-NE.bmp", gifBytes(2, 1, Palette, {0, 1})));
    EXPECT_EQ(gif.size(), QSize(2, 1));
    EXPECT_TRUE(loadPicture(write("PA-LA.gif", QByteArray("just some words, not a picture"))).isNull());
}

struct RefusedCase
{
    const char *name;
    QByteArray bytes;
};

void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << c.name;
}

class RefusedFiles : public PictureFiles, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFiles, GiveANullImage)
{
    EXPECT_TRUE(loadPicture(write(QString::fromLatin1(GetParam().name), GetParam().bytes)).isNull());
}

const QByteArray ValidGif = gifBytes(3, 2, Palette, {0, 1, 2, 3, 0, 1});
const QByteArray HugeFramePixels(64, '\x11');

INSTANTIATE_TEST_SUITE_P(Loading, RefusedFiles, ::testing::Values(
    RefusedCase{"empty.gif", QByteArray()},
    RefusedCase{"header-only.gif", ValidGif.left(13)},
    RefusedCase{"cut-in-the-table.gif", ValidGif.left(20)},
    RefusedCase{"garbage-after-signature.gif", QByteArray("GIF89a") + QByteArray(40, '\xFF')},
    RefusedCase{"header-only.bmp", bmpHeader(4, 4).left(30)},
    RefusedCase{"huge.gif", gifBytes(30000, 30000, Palette, {0, 1, 2, 3})},
    RefusedCase{"huge.bmp", bmpHeader(30000, 30000, HugeFramePixels)},
    RefusedCase{"negative.bmp", bmpHeader(-4, 4, HugeFramePixels)},
    RefusedCase{"png-named-gif.gif", QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(32, '\0')}),
    [](const auto &info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char('-'), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('_'));
        return name.toStdString();
    });

TEST_F(PictureFiles, FrameLargerThanItsScreenStaysWithinTheScreen)
{
    const QImage image = loadPicture(write("frame.gif", gifBytes(30000, 30000, Palette, {0, 1}, -1, QSize(4, 4))));
    EXPECT_LE(image.width(), 4);
    EXPECT_LE(image.height(), 4);
}

TEST_F(PictureFiles, MissingFileAndFolderGiveANullImage)
{
    EXPECT_TRUE(loadPicture(dir.filePath("nowhere.gif")).isNull());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.gif"));
    EXPECT_TRUE(loadPicture(dir.filePath("folder.gif")).isNull());
    EXPECT_TRUE(loadPicture(QString()).isNull());
}

struct SizeCase
{
    int width;
    int height;
    bool allowed;
};

void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << c.width << "x" << c.height;
}

class PictureSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizes, LimitEachSideAndTheArea)
{
    const SizeCase c = GetParam();
    EXPECT_EQ(pictureSizeAllowed(QSize(c.width, c.height)), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(Loading, PictureSizes, ::testing::Values(
    SizeCase{1, 1, true},
    SizeCase{0, 10, false},
    SizeCase{10, -1, false},
    SizeCase{MaxPictureSide, 2048, true},
    SizeCase{MaxPictureSide + 1, 1, false},
    SizeCase{1, MaxPictureSide + 1, false},
    SizeCase{4096, 4096, true},
    SizeCase{4096, 4097, false},
    SizeCase{30000, 30000, false}));

struct FormatCase
{
    QByteArray bytes;
    const char *format;
};

void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << (c.bytes.isEmpty() ? QByteArray("no bytes") : "bytes " + c.bytes.toHex(' ')).constData();
}

class RasterFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RasterFormats, AreToldByTheirFirstBytes)
{
    EXPECT_EQ(rasterFormat(GetParam().bytes), QByteArray(GetParam().format));
}

INSTANTIATE_TEST_SUITE_P(Loading, RasterFormats, ::testing::Values(
    FormatCase{QByteArray("GIF89a..."), "gif"},
    FormatCase{QByteArray("GIF87a..."), "gif"},
    FormatCase{QByteArray("GIF88a..."), ""},
    FormatCase{QByteArray("BM...."), "bmp"},
    FormatCase{QByteArray("B"), ""},
    FormatCase{QByteArray(), ""},
    FormatCase{QByteArray("\xD7\xCD\xC6\x9A", 4), ""}));
}
