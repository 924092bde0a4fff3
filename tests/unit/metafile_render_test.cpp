/*
 * Builds small WMF and EMF files byte by byte in memory and checks how renderMetafile draws them.
 * words, colourRef and dib24 produce little-endian fields. The Wmf and Emf classes append records
 * to a body and wrap it with a header and a closing record. Each test renders the result and
 * probes single pixels or counts dark or opaque ones. The cases cover recognition, picture size,
 * mapping, text, bitmaps, clipping, saved states, fill modes, raster operations and brushes. They
 * also cover broken input that must draw its leading part or be refused, and costly input that
 * must stop at the MetafileWork budgets.
 */
#include "draw/metafile/limits.h"
#include "draw/metafile/metafile.h"
#include "qt_app.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include "le_bytes.h"

#include <initializer_list>

namespace {
// Little byte builders for metafiles made in the tests.
QByteArray words(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += le16(v);
    return b;
}

// A four-byte colour in red, green, blue order followed by a zero byte, as both builders place
// colours in records.
QByteArray colourRef(int r, int g, int b)
{
    return QByteArray() + char(r) + char(g) + char(b) + char(0);
}

// Rows bottom-up, BGR, each row padded to four bytes.
QByteArray dib24(int width, int height, const QList<QRgb> &topDownPixels)
{
    // A 40-byte header with width, a positive height, one plane and 24 bits a pixel, the other
    // fields zero. topDownPixels is read row-major from the top at index y * width + x. With width
    // 2 each row is 6 bytes and gets two padding bytes to reach 8.
    QByteArray d = le32(40) + le32(width) + le32(height) + le16(1) + le16(24) + le32(0) + le32(0) + le32(0)
        + le32(0) + le32(0) + le32(0);
    // Walking y from the last row emits the bottom row first, matching the bottom-up layout a
    // positive height implies.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = topDownPixels.at(y * width + x);
            row += char(qBlue(c));
            row += char(qGreen(c));
            row += char(qRed(c));
        }
        while (row.size() % 4)
            row += '\0';
        d += row;
    }
    return d;
}

// Collects WMF records in m_body; header, placeable and plain only read it, so they may be called
// repeatedly, and copies such as Wmf(good) start further files from the same records.
class Wmf
{
public:
    // The size field counts 16-bit words, including its own four bytes and the two-byte function:
    // 3 plus the parameters. An odd byte count is padded first, so three parameter bytes become
    // four and the size is 5.
    Wmf &record(int function, const QByteArray &params = {})
    {
        QByteArray p = params;
        if (p.size() % 2)
            p += '\0';
        m_body += le32(3 + p.size() / 2) + le16(function) + p;
        return *this;
    }
    Wmf &record(int function, std::initializer_list<int> params) { return record(function, words(params)); }
    // Appends bytes verbatim with no size computed, which lets tests write records whose size
    // field disagrees with their content.
    Wmf &rawRecord(const QByteArray &bytes)
    {
        m_body += bytes;
        return *this;
    }

    // An 18-byte header whose fields are fixed and do not depend on the body.
    QByteArray header() const
    {
        return words({1, 9, 0x300}) + le32(0) + le16(4) + le32(0) + le16(0);
    }
    // Prefixes a 22-byte header carrying the bounding box and units per inch, which the size tests
    // expect to set the picture size, then the plain file. At 96 units per inch one unit is one
    // pixel, so a 0..100 box gives 100 x 100.
    QByteArray placeable(int left, int top, int right, int bottom, int inch) const
    {
        return le32(0x9AC6CDD7) + le16(0) + words({left, top, right, bottom}) + le16(inch) + le32(0) + le16(0)
            + header() + m_body + le32(3) + le16(0);
    }
    // Ends the records with a three-word record of function 0, as placeable does too.
    QByteArray plain() const { return header() + m_body + le32(3) + le16(0); }

    // Tests select the first object created as 0 and the second as 1, in creation order.
    Wmf &solidBrush(int r, int g, int b) { return record(0x02FC, le16(0) + colourRef(r, g, b) + le16(0)); }
    Wmf &nullPen() { return record(0x02FA, words({5, 0, 0}) + colourRef(0, 0, 0)); }
    Wmf &select(int index) { return record(0x012D, {index}); }
    // Parameters last-first, as the format stores them.
    Wmf &rectangle(int l, int t, int r, int b) { return record(0x041B, {b, r, t, l}); }

private:
    QByteArray m_body;
};

// Collects EMF records in m_body and counts them in m_count so build can write the record total.
// Unlike WMF, sizes here are in bytes, and parameters are padded to multiples of four.
class Emf
{
public:
    // The size is the 8 bytes of type and size plus the padded parameters, so 6 parameter bytes
    // become 8 and the size 16.
    Emf &record(int type, const QByteArray &params = {})
    {
        QByteArray p = params;
        while (p.size() % 4)
            p += '\0';
        m_body += le32(type) + le32(8 + p.size()) + p;
        ++m_count;
        return *this;
    }
    // Writes each value as four little-endian bytes; the qint64 parameter accepts values above
    // INT_MAX such as 0x80000008.
    static QByteArray ints(std::initializer_list<qint64> values)
    {
        QByteArray b;
        for (qint64 v : values)
            b += le32(v);
        return b;
    }

    // A frame of `w` x `h` hundredths of a millimetre on a 96-dpi reference device.
    QByteArray build(int w = 2646, int h = 2646) const
    {
        // The header holds bounds 0..99, the frame w x h, a zero placeholder for the file size,
        // and m_count + 2 records, counting itself and the closing one. The reference device is
        // 960 x 960 pixels over 254 x 254 millimetres: ten inches at 96 dpi, about 3.78 pixels a
        // millimetre. So the default 2646 gives 26.46 mm, about 100 pixels, the size the EMF tests
        // assert.
        QByteArray header = ints({0, 0, 99, 99, 0, 0, w, h, 0x464D4520, 0x10000, 0, m_count + 2})
            + le16(0) + le16(0) + ints({0, 0, 0, 960, 960, 254, 254});
        // The header record size includes its own 8 bytes. After the body comes a 20-byte closing
        // record, which brokenCases counts back from to insert records just before it.
        QByteArray file = le32(1) + le32(8 + header.size()) + header + m_body + le32(14) + le32(20) + ints({0, 16, 20});
        // Byte 48 is the placeholder: 8 bytes of record head, 32 of bounds and frame, and two
        // further integers come before it.
        qToLittleEndian<quint32>(quint32(file.size()), file.data() + 48);
        return file;
    }

    // EMF creators name the table index they fill as their first argument, and select passes that
    // index back.
    Emf &solidBrush(int index, int r, int g, int b) { return record(39, ints({index, 0}) + colourRef(r, g, b) + ints({0})); }
    // Selects a fixed object rather than creating one, so it takes no table slot.
    Emf &nullPen() { return record(37, ints({0x80000008})); }
    Emf &select(qint64 index) { return record(37, ints({index})); }
    Emf &rectangle(int l, int t, int r, int b) { return record(43, ints({l, t, r, b})); }

private:
    QByteArray m_body;
    int m_count = 0;
};

// A 100 x 100 picture at 96 units per inch with a red rectangle from 20 to 60 and no outline,
// since the pen selected is the null one.
QByteArray redSquareWmf()
{
    return Wmf().solidBrush(255, 0, 0).select(0).nullPen().select(1).rectangle(20, 20, 60, 60).placeable(0, 0, 100, 100, 96);
}

bool isRed(QRgb c)
{
    return qAlpha(c) == 255 && qRed(c) > 200 && qGreen(c) < 50 && qBlue(c) < 50;
}

// Counts pixels in area, including its right and bottom edges as QRect reports them, that are more
// than half opaque and darker than gray 100.
int countDark(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += qAlpha(c) > 128 && qGray(c) < 100;
        }
    return n;
}

// Any non-zero alpha counts, so even faint edges fail a test that expects none.
int countOpaque(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) != 0;
    return n;
}

class MetafileRender : public ::testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }
};

TEST_F(MetafileRender, RecognisesWmfAndEmfOnly)
{
    EXPECT_TRUE(isMetafile(redSquareWmf()));
    EXPECT_TRUE(isMetafile(Wmf().rectangle(0, 0, 5, 5).plain()));
    EXPECT_TRUE(isMetafile(Emf().build()));
    // A GIF header, a BMP header and empty input must not pass as metafiles, and rendering a
    // non-metafile gives a null image.
    EXPECT_FALSE(isMetafile(QByteArray("GIF89a\x01\x00\x01\x00", 10)));
    EXPECT_FALSE(isMetafile(QByteArray("BM") + QByteArray(60, '\0')));
    EXPECT_FALSE(isMetafile(QByteArray()));
    EXPECT_TRUE(renderMetafile(QByteArray("GIF89a", 6)).isNull());
}

TEST_F(MetafileRender, RedRectangleLandsRedAtItsPlaceAndSize)
{
    const QImage image = renderMetafile(redSquareWmf());
    // The box is 100 units at 96 a inch, so 100 pixels; the format check pins the premultiplied
    // ARGB output.
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(isRed(image.pixel(21, 21)));
    EXPECT_TRUE(isRed(image.pixel(58, 58)));
    EXPECT_TRUE(isRed(image.pixel(40, 40)));
    // Two pixels outside each edge, and both corners, stay fully transparent, so the fill does not
    // spread past 20..60.
    for (const QPoint p : {QPoint(18, 40), QPoint(62, 40), QPoint(40, 18), QPoint(40, 62), QPoint(0, 0), QPoint(99, 99)})
        EXPECT_EQ(qAlpha(image.pixel(p)), 0) << p.x() << "," << p.y();
}

TEST_F(MetafileRender, NothingDrawnStaysTransparent)
{
    // Creating a brush without selecting it or drawing leaves every pixel at alpha 0.
    const QImage image = renderMetafile(Wmf().solidBrush(255, 0, 0).placeable(0, 0, 50, 30, 96));
    ASSERT_EQ(image.size(), QSize(50, 30));
    EXPECT_EQ(countOpaque(image), 0);
}

struct SizeCase
{
    int left, top, right, bottom, inch;
    QSize expected;
};

void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << "box " << c.left << "," << c.top << " to " << c.right << "," << c.bottom << ", " << c.inch << " a inch";
}

class PlaceableSize : public MetafileRender, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PlaceableSize, ComesFromTheBoxAndUnitsPerInch)
{
    const SizeCase c = GetParam();
    // The rectangle fills the box so the picture is not empty; only the placeable header decides
    // the size.
    const QImage image = renderMetafile(Wmf().rectangle(c.left, c.top, c.right, c.bottom).placeable(c.left, c.top, c.right, c.bottom, c.inch));
    EXPECT_EQ(image.size(), c.expected);
}

// 1440 units at 1440 a inch is one inch, 96 pixels, and 720 is half of that. 30000 x 15000 at 96
// would be that many pixels, so it is scaled, keeping its 2:1 ratio, until the longer side is
// 4096. A box given with bottom above top still measures 100 by 100.
INSTANTIATE_TEST_SUITE_P(Metafile, PlaceableSize, ::testing::Values(
    SizeCase{0, 0, 1440, 720, 1440, QSize(96, 48)},
    SizeCase{0, 0, 2540, 1270, 2540, QSize(96, 48)},
    SizeCase{100, 200, 300, 250, 96, QSize(200, 50)},
    SizeCase{0, 0, 30000, 15000, 96, QSize(4096, 2048)},    // scaled down to the cap
    SizeCase{0, 100, 100, 0, 96, QSize(100, 100)}));         // an upside-down box

TEST_F(MetafileRender, WindowExtentSizesAPlainWmfAndMapsOntoThePicture)
{
    // Window 200 x 100 logical units from (1000, 1000): the picture is 200 x 100 pixels.
    const QByteArray wmf = Wmf()
        .record(0x020B, {1000, 1000})
        .record(0x020C, {100, 200})
        .solidBrush(255, 0, 0).select(0).nullPen().select(1)
        .rectangle(1100, 1000, 1200, 1050)
        .plain();
    // The first record sets the origin and the second the extent, stored y first: 100, then 200.
    // The rectangle at x 1100..1200, y 1000..1050 thus maps to pixels x 100..200, y 0..50, which
    // the three probes check.
    const QImage image = renderMetafile(wmf);
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_TRUE(isRed(image.pixel(150, 25)));
    EXPECT_EQ(qAlpha(image.pixel(50, 25)), 0);
    EXPECT_EQ(qAlpha(image.pixel(150, 75)), 0);
}

TEST_F(MetafileRender, WmfWithoutAnyExtentIsSizedByWhatItDraws)
{
    // With neither a placeable header nor extent records, the size follows the drawn 40 x 20
    // rectangle, within two pixels.
    const QImage image = renderMetafile(Wmf().solidBrush(0, 0, 255).select(0).rectangle(0, 0, 40, 20).plain());
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 40, 2);
    EXPECT_NEAR(image.height(), 20, 2);
}

TEST_F(MetafileRender, TextAppearsToTheRightOfAndBelowItsTopLeftReference)
{
    const QByteArray font = words({-30, 0, 0, 0, 700}) + QByteArray(8, '\0') + QByteArray("Arial\0", 6);
    const QByteArray wmf = Wmf()
        .record(0x02FB, font).select(0)
        .record(0x0102, {1})                                  // transparent background
        .record(0x0521, le16(4) + QByteArray("HHHH") + words({40, 10}))
        .placeable(0, 0, 200, 100, 96);
    // The text record holds the count 4, the string, then y 40 and x 10, last-first, so the
    // reference is (10, 40). Dark pixels must fall in the box starting there, with none above y 38
    // or right of x 120.
    const QImage image = renderMetafile(wmf);
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_GT(countDark(image, QRect(10, 40, 90, 35)), 150);
    EXPECT_EQ(countDark(image, QRect(0, 0, 200, 38)), 0);
    EXPECT_EQ(countDark(image, QRect(120, 0, 80, 100)), 0);
}

TEST_F(MetafileRender, OpaqueTextBackgroundFillsBehindTheText)
{
    const QByteArray font = words({-20, 0, 0, 0, 400}) + QByteArray(8, '\0') + QByteArray("Arial\0", 6);
    const QByteArray wmf = Wmf()
        .record(0x02FB, font).select(0)
        .record(0x0201, colourRef(0, 255, 0))                 // background colour, opaque mode by default
        .record(0x0521, le16(2) + QByteArray("ii") + words({10, 10}))
        .placeable(0, 0, 100, 100, 96);
    const QImage image = renderMetafile(wmf);
    // (11, 12) lies inside the text cell near its (10, 10) reference, so the green background
    // shows there even between glyph strokes; (80, 80) is far outside it.
    EXPECT_EQ(qGreen(image.pixel(11, 12)), 255);
    EXPECT_EQ(qAlpha(image.pixel(80, 80)), 0);
}

TEST_F(MetafileRender, EmfWideTextIsDrawn)
{
    // The font record starts with its table index 1; the face is UTF-16 "Arial", 10 bytes, padded
    // to 64.
    QByteArray logfont = Emf::ints({1, -24, 0, 0, 0, 400}) + QByteArray(8, '\0');
    QByteArray face = QByteArray(reinterpret_cast<const char *>(u"Arial"), 10);
    face.resize(64, '\0');
    const QByteArray text = QByteArray(reinterpret_cast<const char *>(u"WW"), 4);
    // Reference (10, 20), 2 characters, string at offset 76 from the record start. That offset is
    // 8 bytes of head, 16 of bounds, 12 of the integer and two 1.0 floats that follow, and 40 of
    // this block.
    const QByteArray emrText = Emf::ints({10, 20, 2, 76, 0, 0, 0, 0, 0, 0});
    const QByteArray emf = Emf()
        .record(82, logfont + face).select(1)
        .record(18, Emf::ints({1}))
        .record(84, Emf::ints({0, 0, 99, 99, 1}) + Emf::ints({0x3F800000, 0x3F800000}) + emrText + text)
        .build();
    const QImage image = renderMetafile(emf);
    ASSERT_EQ(image.size(), QSize(100, 100));
    // Dark pixels below the reference, and none from y 50 down, show the glyphs hang below their
    // top-left.
    EXPECT_GT(countDark(image, QRect(10, 20, 50, 26)), 40);
    EXPECT_EQ(countDark(image, QRect(0, 50, 100, 50)), 0);
}

TEST_F(MetafileRender, DibPixelsLandWhereTheyShould)
{
    const QList<QRgb> pixels{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    // STRETCHDIB: rop, usage, source h, w, y, x, destination h, w, y, x, then the DIB.
    const QByteArray wmf = Wmf()
        .record(0x0F43, le32(0x00CC0020) + words({0, 2, 2, 0, 0, 40, 40, 10, 20}) + dib24(2, 2, pixels))
        .placeable(0, 0, 100, 100, 96);
    // The 2 x 2 DIB is stretched to 40 x 40 at x 20, y 10, so each source pixel covers 20 x 20.
    // (30, 20) falls in the top-left, (50, 40) in the bottom-right, and x 15 and y 55 lie outside;
    // this also checks that bottom-up rows come out upright.
    const QImage image = renderMetafile(wmf);
    EXPECT_EQ(image.pixel(30, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 20), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(30, 40), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(50, 40), qRgb(255, 255, 0));
    EXPECT_EQ(qAlpha(image.pixel(15, 20)), 0);
    EXPECT_EQ(qAlpha(image.pixel(30, 55)), 0);
}

TEST_F(MetafileRender, EmfStretchDibitsPlacesTheBitmap)
{
    const QList<QRgb> pixels{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    const QByteArray bitmap = dib24(2, 2, pixels);
    // offBmi counts the 8-byte record head and the 72 bytes of the 18 integers; the bits follow
    // the 40-byte header.
    const qint64 offBmi = 8 + 72, offBits = offBmi + 40;
    const QByteArray params = Emf::ints({0, 0, 99, 99, 50, 50, 0, 0, 2, 2, offBmi, 40, offBits, bitmap.size() - 40, 0,
                                         0x00CC0020, 40, 40});
    // The destination is (50, 50), 40 x 40, so the red top-left pixel lands at (55, 55), the
    // yellow bottom-right at (85, 85), and (45, 45) stays empty.
    const QImage image = renderMetafile(Emf().record(81, params + bitmap).build());
    EXPECT_EQ(image.pixel(55, 55), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(85, 85), qRgb(255, 255, 0));
    EXPECT_EQ(qAlpha(image.pixel(45, 45)), 0);
}

struct BlendCase
{
    const char *name;
    QByteArray pixel;       // one BGRA pixel of a 32-bit DIB
    int constantAlpha;
    bool sourceAlpha;
    int expectedAlpha;
};

void PrintTo(const BlendCase &c, std::ostream *os) { *os << c.name; }

class AlphaBlend : public MetafileRender, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(AlphaBlend, MixesBySourceAndConstantAlpha)
{
    const BlendCase c = GetParam();
    // A 1 x 1 DIB of 32 bits a pixel: its 40-byte header ends in 24 zero bytes, then comes the one
    // four-byte pixel.
    const QByteArray bitmap = le32(40) + le32(1) + le32(1) + le16(1) + le16(32) + QByteArray(24, '\0') + c.pixel;
    const qint64 offBmi = 8 + 100;
    // The blend word carries the source-alpha flag in bit 24 and the constant alpha in bits 16 to
    // 23; 255 with the flag gives 0x01FF0000.
    const qint64 blend = (qint64(c.sourceAlpha ? 1 : 0) << 24) | (qint64(c.constantAlpha) << 16);
    // The destination is at 10,10 with size 40,40, so (30, 30) is inside and (5, 5) outside;
    // offBmi is 8 plus the 100 bytes of these 25 integers.
    const QByteArray params = Emf::ints({0, 0, 99, 99, 10, 10, 40, 40, blend, 0, 0, 0x3F800000, 0, 0, 0x3F800000, 0, 0,
                                         0, 0, offBmi, 40, offBmi + 40, 4, 1, 1});
    const QImage image = renderMetafile(Emf().record(114, params + bitmap).build());
    const QRgb p = qUnpremultiply(image.pixel(30, 30));   // pixel() keeps the premultiplied value
    // A tolerance of 3 allows for rounding when unpremultiplying.
    EXPECT_NEAR(qAlpha(p), c.expectedAlpha, 3);
    EXPECT_GT(qRed(p), 200);
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
}

INSTANTIATE_TEST_SUITE_P(Metafile, AlphaBlend, ::testing::Values(
    BlendCase{"opaque source", QByteArray("\x00\x00\xff\xff", 4), 255, true, 255},
    BlendCase{"half-transparent source", QByteArray("\x00\x00\x80\x80", 4), 255, true, 128},
    BlendCase{"constant alpha only", QByteArray("\x00\x00\xff\x00", 4), 128, false, 128}));

TEST_F(MetafileRender, MaskAndPaintPairKeepsTheBackgroundTransparent)
{
    // SRCAND with a mask (white outside, black inside) then SRCPAINT with the picture (black outside).
    const QList<QRgb> mask{qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 255)};
    const QList<QRgb> picture{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)};
    const QByteArray wmf = Wmf()
        .record(0x0F43, le32(0x008800C6) + words({0, 2, 2, 0, 0, 40, 40, 0, 0}) + dib24(2, 2, mask))
        .record(0x0F43, le32(0x00EE0086) + words({0, 2, 2, 0, 0, 40, 40, 0, 0}) + dib24(2, 2, picture))
        .placeable(0, 0, 40, 40, 96);
    const QImage image = renderMetafile(wmf);
    EXPECT_TRUE(isRed(image.pixel(30, 10)));
    EXPECT_EQ(qAlpha(image.pixel(10, 10)), 0);
    EXPECT_EQ(qAlpha(image.pixel(10, 30)), 0);
    EXPECT_EQ(qAlpha(image.pixel(30, 30)), 0);
}

TEST_F(MetafileRender, IntersectAndExcludeClipTheDrawing)
{
    const QByteArray wmf = Wmf()
        .solidBrush(255, 0, 0).select(0).nullPen().select(1)
        .record(0x0416, {50, 50, 10, 10})                    // intersect (10,10)-(50,50)
        .record(0x0415, {30, 30, 10, 10})                    // exclude (10,10)-(30,30)
        .rectangle(0, 0, 100, 100)
        .placeable(0, 0, 100, 100, 96);
    // Parameters are last-first, so {50, 50, 10, 10} is the box (10, 10)-(50, 50), and what
    // remains is that box minus (10, 10)-(30, 30). (15, 40) lies below the hole and is red, while
    // (20, 20) is inside it.
    const QImage image = renderMetafile(wmf);
    EXPECT_TRUE(isRed(image.pixel(40, 40)));
    EXPECT_TRUE(isRed(image.pixel(15, 40)));
    EXPECT_EQ(qAlpha(image.pixel(20, 20)), 0);
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(image.pixel(70, 70)), 0);
}

TEST_F(MetafileRender, EmfRegionClipSelectsAndResets)
{
    // Region data: a 32-byte header giving one 16-byte rectangle and bounds 0..50, then the
    // rectangle itself; the record passes its byte size ahead of it.
    const QByteArray region = Emf::ints({32, 1, 1, 16, 0, 0, 50, 50}) + Emf::ints({0, 0, 50, 50});
    const QByteArray emf = Emf()
        .solidBrush(1, 0, 0, 255).select(1).nullPen()
        .record(75, Emf::ints({region.size(), 5}) + region)
        .rectangle(0, 0, 100, 50)
        .record(75, Emf::ints({0, 5}))                       // back to no clipping
        .rectangle(0, 60, 100, 100)
        .build();
    // The first rectangle spans x 0..100, but only its left half inside the region is drawn; the
    // second comes after the reset and fills at x 75.
    const QImage image = renderMetafile(emf);
    EXPECT_EQ(image.pixel(25, 25), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(75, 25)), 0);
    EXPECT_EQ(image.pixel(75, 80), qRgb(0, 0, 255));
}

TEST_F(MetafileRender, RestoreBringsBackTheSavedClipAndObjects)
{
    const QByteArray wmf = Wmf()
        .solidBrush(255, 0, 0).solidBrush(0, 0, 255).nullPen()
        .select(2).select(0)
        .record(0x001E)                                      // save: red brush, no clip
        .record(0x0416, {20, 20, 0, 0})
        .select(1)
        .record(0x001E)                                      // save: blue brush, clipped
        .record(0x0127, {-2})                                // back two levels at once
        .rectangle(0, 0, 100, 100)
        .placeable(0, 0, 100, 100, 96);
    // Brushes are red 0 and blue 1, and the null pen is 2. Restoring -2 after two saves returns to
    // the first save: red brush and no clip. So the later rectangle is red both inside the former
    // 0..20 clip and at (60, 60) beyond it.
    const QImage image = renderMetafile(wmf);
    EXPECT_TRUE(isRed(image.pixel(60, 60)));
    EXPECT_TRUE(isRed(image.pixel(10, 10)));
}

TEST_F(MetafileRender, RestoreToAnAbsoluteLevel)
{
    const QByteArray emf = Emf()
        .solidBrush(1, 255, 0, 0).solidBrush(2, 0, 0, 255).nullPen()
        .select(1)
        .record(33)                                          // level 1: red
        .select(2)
        .record(33)                                          // level 2: blue
        .record(30, Emf::ints({0, 0, 10, 10}))
        .record(34, Emf::ints({1}))
        .rectangle(0, 0, 100, 100)
        .build();
    // A positive argument names a level instead of counting back. 1 restores the state saved
    // first, with the red brush, though blue was selected later.
    const QImage image = renderMetafile(emf);
    EXPECT_TRUE(isRed(image.pixel(50, 50)));
}

TEST_F(MetafileRender, EmfRectangleFollowsTheWorldTransformAndMapping)
{
    // Scale 2 in the world transform, then an anisotropic mapping halving y.
    const QByteArray emf = Emf()
        .solidBrush(1, 255, 0, 0).select(1).nullPen()
        .record(35, Emf::ints({0x40000000, 0, 0, 0x40000000, 0, 0}))
        .record(17, Emf::ints({8}))
        .record(9, Emf::ints({1, 2}))
        .record(11, Emf::ints({1, 1}))
        .rectangle(10, 10, 30, 30)
        .build();
    // A world scale of 2 (0x40000000 as an IEEE float) turns the 10..30 square into 20..60, and
    // the mapping halves y, giving x 20..60, y 10..30. (40, 20) and (58, 28) fall in that area;
    // (40, 40) and (15, 20) do not.
    const QImage image = renderMetafile(emf);
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_TRUE(isRed(image.pixel(40, 20)));
    EXPECT_TRUE(isRed(image.pixel(58, 28)));
    EXPECT_EQ(qAlpha(image.pixel(40, 40)), 0);
    EXPECT_EQ(qAlpha(image.pixel(15, 20)), 0);
}

TEST_F(MetafileRender, EmfPathIsFilledAndClips)
{
    const QByteArray emf = Emf()
        .solidBrush(1, 255, 0, 0).select(1).nullPen()
        .record(59)
        .record(27, Emf::ints({0, 0}))
        .record(54, Emf::ints({50, 0}))
        .record(54, Emf::ints({0, 50}))
        .record(61)
        .record(60)
        .record(67, Emf::ints({5}))                          // the triangle becomes the clip
        .rectangle(0, 0, 100, 100)
        .build();
    // The path is the triangle (0, 0), (50, 0), (0, 50), so the later full rectangle shows only
    // where x + y is under 50. (10, 10) is red; (40, 40), with a sum of 80, is not.
    const QImage image = renderMetafile(emf);
    EXPECT_TRUE(isRed(image.pixel(10, 10)));
    EXPECT_EQ(qAlpha(image.pixel(40, 40)), 0);
    EXPECT_EQ(qAlpha(image.pixel(80, 10)), 0);
}

TEST_F(MetafileRender, PieFillsTheQuarterBetweenItsRadials)
{
    // PIE: end y, end x, start y, start x, then the box; counter-clockwise from east to north.
    const QByteArray wmf = Wmf()
        .solidBrush(255, 0, 0).select(0).nullPen().select(1)
        .record(0x081A, {0, 50, 50, 100, 100, 100, 0, 0})
        .placeable(0, 0, 100, 100, 96);
    // Read last-first, the parameters give the box (0, 0)-(100, 100), start (100, 50) and end (50,
    // 0). The quarter from east to north is the top-right, so (70, 30) is red while the top-left
    // and bottom-right are not.
    const QImage image = renderMetafile(wmf);
    EXPECT_TRUE(isRed(image.pixel(70, 30)));
    EXPECT_EQ(qAlpha(image.pixel(30, 30)), 0);
    EXPECT_EQ(qAlpha(image.pixel(70, 70)), 0);
}

TEST_F(MetafileRender, EscapesAndEmfPlusCommentsAreNotActedUpon)
{
    const QByteArray escape = words({15, 8}) + QByteArray("\xff\xff\xff\xff\xff\xff\xff\xff", 8);
    // An escape record with eight bytes of data must leave the 10 x 10 picture untouched.
    const QImage wmf = renderMetafile(Wmf().record(0x0626, escape).placeable(0, 0, 10, 10, 96));
    EXPECT_EQ(countOpaque(wmf), 0);
    // A comment record whose data must not be drawn from; the red rectangle after it shows
    // playback goes on past it.
    const QByteArray emfPlus = Emf::ints({16, 0x2B464D45, 0x4001, 16, 4}) + QByteArray(4, '\x7f');
    const QImage emf = renderMetafile(Emf().record(70, emfPlus).solidBrush(1, 255, 0, 0).select(1).rectangle(0, 0, 50, 50).build());
    EXPECT_TRUE(isRed(emf.pixel(25, 25)));
}

struct ModeCase
{
    int record;         // SETPOLYFILLMODE
    int value;
    QRgb centre;        // 0: left unpainted
};

void PrintTo(const ModeCase &c, std::ostream *os) { *os << std::hex << c.record << ":" << c.value; }

class FillMode : public MetafileRender, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FillMode, DecidesWhatAFilledStarLeavesAtItsCentre)
{
    const ModeCase c = GetParam();
    const QByteArray wmf = Wmf()
        .solidBrush(255, 0, 0).select(0).nullPen().select(1)
        .record(c.record, {c.value})
        .record(0x0324, {5, 50, 5, 79, 95, 2, 39, 98, 39, 21, 95})
        .placeable(0, 0, 100, 100, 96);
    // Five points of a star drawn in one stroke; the fill mode decides whether the inner pentagon
    // around (50, 50) is filled. A centre of 0 is the untouched, fully transparent value.
    const QImage image = renderMetafile(wmf);
    EXPECT_EQ(image.pixel(50, 50), c.centre);
    EXPECT_EQ(qAlpha(image.pixel(5, 90)), 0);
}

INSTANTIATE_TEST_SUITE_P(Metafile, FillMode, ::testing::Values(
    ModeCase{0x0106, 1, 0},                          // alternate: the inner pentagon stays empty
    ModeCase{0x0106, 2, qRgb(255, 0, 0)}));          // winding

TEST_F(MetafileRender, RopTwoWhiteAndNopChangeTheFill)
{
    // Sets the raster operation before filling a red rectangle. At (30, 30) the result is white
    // for 16, black for 1, unchanged for 11 and the brush colour for 13.
    const auto square = [](int rop) {
        return renderMetafile(Wmf().solidBrush(255, 0, 0).select(0).nullPen().select(1)
                                  .record(0x0104, {rop}).rectangle(10, 10, 50, 50).placeable(0, 0, 60, 60, 96));
    };
    EXPECT_EQ(square(16).pixel(30, 30), qRgb(255, 255, 255));
    EXPECT_EQ(square(1).pixel(30, 30), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(square(11).pixel(30, 30)), 0);
    EXPECT_TRUE(isRed(square(13).pixel(30, 30)));
}

TEST_F(MetafileRender, HatchedAndPatternBrushesFillWithTheirPattern)
{
    // Horizontal hatch on a transparent background: some rows red, others untouched.
    const QImage hatched = renderMetafile(Wmf()
        .record(0x02FC, le16(2) + colourRef(255, 0, 0) + le16(0)).select(0).nullPen().select(1)
        .record(0x0102, {1}).rectangle(0, 0, 40, 40).placeable(0, 0, 40, 40, 96));
    // Rows 2 to 37 of column x = 20 are sampled. The hatch must give some red rows and leave most
    // transparent, since the background mode is transparent.
    int redRows = 0, emptyRows = 0;
    for (int y = 2; y < 38; ++y) {
        redRows += isRed(hatched.pixel(20, y));
        emptyRows += qAlpha(hatched.pixel(20, y)) == 0;
    }
    EXPECT_GT(redRows, 2);
    EXPECT_GT(emptyRows, 20);
    // A 2 x 2 checker DIB as the pattern.
    const QList<QRgb> checker{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(255, 0, 0)};
    const QImage pattern = renderMetafile(Wmf()
        .record(0x0142, words({5, 0}) + dib24(2, 2, checker)).select(0).nullPen().select(1)
        .rectangle(0, 0, 40, 40).placeable(0, 0, 40, 40, 96));
    // Neighbours differ sideways and match diagonally only if the 2 x 2 pattern is tiled one DIB
    // pixel per picture pixel.
    EXPECT_NE(pattern.pixel(20, 20), pattern.pixel(21, 20));
    EXPECT_EQ(pattern.pixel(20, 20), pattern.pixel(21, 21));
    EXPECT_TRUE(pattern.pixel(20, 20) == qRgb(255, 0, 0) || pattern.pixel(20, 20) == qRgb(0, 0, 255));
}

// Broken files: each draws what comes before the fault, or is refused; none crashes or hangs.
struct BrokenCase
{
    const char *name;
    QByteArray data;
    bool refused;
    bool drawsRedFirst;
};

QList<BrokenCase> brokenCases()
{
    // Each case starts from a copy of good, which draws red over 0..50, so a player that keeps
    // what it drew before the fault shows red at (25, 25). refused marks cases that must give a
    // null image.
    const Wmf good = Wmf().solidBrush(255, 0, 0).select(0).rectangle(0, 0, 50, 50);
    QList<BrokenCase> cases;
    // 20 bytes stop short of the 22-byte placeable header.
    cases.append({"truncated placeable header", redSquareWmf().left(20), true, false});
    // A record whose size field is 0 follows the red square; only that square is checked.
    cases.append({"zero-size record", Wmf(good).rawRecord(le32(0) + le16(0x041B)).rectangle(60, 60, 90, 90).placeable(0, 0, 100, 100, 96), false, true});
    // rawRecord writes the size unchecked, so it can claim far more words than remain.
    cases.append({"record longer than the file", Wmf(good).rawRecord(le32(0x7FFFFFFF) + le16(0x041B)).placeable(0, 0, 100, 100, 96), false, true});
    cases.append({"polygon count beyond its record", Wmf(good).record(0x0324, {30000, 0, 0, 10, 10}).placeable(0, 0, 100, 100, 96), false, true});
    // The size claims 4849692 words while only two parameter words follow.
    cases.append({"font claiming millions of words", Wmf(good).rawRecord(le32(4849692) + le16(0x02FB) + words({-20, 0})).placeable(0, 0, 100, 100, 96), false, true});
    // The DIB header claims 30000 x 30000 pixels at 24 bits, but no pixel bytes follow.
    cases.append({"DIB larger than its bytes", Wmf(good).record(0x0F43, le32(0x00CC0020) + words({0, 2, 2, 0, 0, 40, 40, 0, 0})
        + le32(40) + le32(30000) + le32(30000) + le16(1) + le16(24) + QByteArray(24, '\0')).placeable(0, 0, 100, 100, 96), false, true});
    // Zero units per inch give no size, so the file must be refused.
    cases.append({"zero units per inch", Wmf(good).placeable(0, 0, 100, 100, 0), true, false});
    // 5000 saves with no restore.
    cases.append({"save depth without end", [&] { Wmf w(good); for (int i = 0; i < 5000; ++i) w.record(0x001E); return w.placeable(0, 0, 100, 100, 96); }(), false, true});
    // 20000 brush creations, each taking a table slot.
    cases.append({"object table overflow", [&] { Wmf w(good); for (int i = 0; i < 20000; ++i) w.solidBrush(0, 0, 255); return w.placeable(0, 0, 100, 100, 96); }(), false, true});
    cases.append({"restore below the bottom", Wmf(good).record(0x0127, {-30000}).record(0x0127, {30000}).placeable(0, 0, 100, 100, 96), false, true});
    const QByteArray emf = Emf().solidBrush(1, 255, 0, 0).select(1).rectangle(0, 0, 50, 50).build();
    QByteArray hugeRecord = emf;
    // Inserted before the 20-byte closing record: a record of type 4 whose size field is
    // 0xFFFF0427.
    hugeRecord.insert(hugeRecord.size() - 20, le32(4) + le32(0xFFFF0427));
    cases.append({"EMF record size near 4 GiB", hugeRecord, false, true});
    QByteArray zeroRecord = emf;
    // Type 43, the rectangle record used above, with a size of 0.
    zeroRecord.insert(zeroRecord.size() - 20, le32(43) + le32(0));
    cases.append({"EMF zero-size record", zeroRecord, false, true});
    // 0x40000000 points are claimed while only 8 bytes of point data follow.
    cases.append({"EMF polyline count beyond record", Emf().solidBrush(1, 255, 0, 0).select(1).rectangle(0, 0, 50, 50)
        .record(87, Emf::ints({0, 0, 10, 10, 0x40000000}) + QByteArray(8, '\0')).build(), false, true});
    // The character count 0x7FFFFFF0 far exceeds the record, which carries no string.
    cases.append({"EMF text count beyond record", Emf().solidBrush(1, 255, 0, 0).select(1).rectangle(0, 0, 50, 50)
        .record(84, Emf::ints({0, 0, 99, 99, 1, 0, 0, 10, 20, 0x7FFFFFF0, 76, 0, 0, 0, 0, 0, 0})).build(), false, true});
    // 60 bytes end inside the 88-byte header record.
    cases.append({"EMF header cut short", emf.left(60), true, false});
    // Font table index 2, height -20 and width 2000000000; the text record below draws one
    // character with it, after the red rectangle.
    QByteArray wideFont = Emf::ints({2, -20, 2000000000, 0, 0, 400}) + QByteArray(8, '\0') + QByteArray(64, '\0');
    cases.append({"EMF font two billion units wide", Emf().solidBrush(1, 255, 0, 0).select(1).rectangle(0, 0, 50, 50)
        .record(82, wideFont).select(2)
        .record(84, Emf::ints({0, 0, 99, 99, 1, 0, 0, 10, 60, 1, 76, 0, 0, 0, 0, 0, 0}) + QByteArray("A\0", 2)).build(), false, true});
    return cases;
}

TEST_F(MetafileRender, BrokenFilesDrawWhatTheyCanOrAreRefused)
{
    for (const BrokenCase &c : brokenCases()) {
        SCOPED_TRACE(c.name);
        const QImage image = renderMetafile(c.data);
        // The image must be null exactly for refused cases; red at (25, 25) is checked only when a
        // picture came back.
        EXPECT_EQ(image.isNull(), c.refused);
        if (c.drawsRedFirst && !image.isNull()) {
            EXPECT_TRUE(isRed(image.pixel(25, 25)));
        }
    }
}

// A few KB of records each covering the whole picture: playing stops where the
// picture's pixel budget (or the records' cap) runs out, keeping what it drew.
struct CostlyCase
{
    const char *name;
    QByteArray data;
    bool byRecords;   // stopped by the records' cap rather than by the pixels
};

constexpr int CostlySide = 1024;
constexpr int CostlyRepeats = 400;

QList<CostlyCase> costlyCases()
{
    const int s = CostlySide;
    QList<CostlyCase> cases;
    const QList<QRgb> checker{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(255, 0, 0)};
    Wmf patterns = Wmf().record(0x0142, words({5, 0}) + dib24(2, 2, checker)).select(0).nullPen().select(1);
    Wmf polygons = Wmf().record(0x02FC, le16(2) + colourRef(255, 0, 0) + le16(0)).select(0);
    Wmf lines = Wmf().record(0x02FA, words({0, 2000, 0}) + colourRef(255, 0, 0)).select(0);
    Emf rectangles = Emf().solidBrush(1, 255, 0, 0).select(1);
    // Each of the 400 rounds adds one whole-picture drawing to every builder, so each file stays
    // small while the pixels it would draw reach 400 pictures' worth.
    for (int i = 0; i < CostlyRepeats; ++i) {
        patterns.rectangle(0, 0, s, s);
        polygons.record(0x0324, {4, 0, 0, s, 0, s, s, 0, s});
        lines.record(0x0214, {0, 0}).record(0x0213, {s, s});
        rectangles.rectangle(0, 0, s, s);
    }
    cases.append({"pattern brush fills", patterns.placeable(0, 0, s, s, 96), false});
    cases.append({"hatched polygon fills", polygons.placeable(0, 0, s, s, 96), false});
    cases.append({"lines of a pen wider than the picture", lines.placeable(0, 0, s, s, 96), false});
    // The frame in hundredths of a millimetre at 96 dpi, the reference device at 3.78 pixels a millimetre.
    const int frame = s * 2540 / 96;
    // 1024 * 2540 / 96 is 27093 in integer division, which at the reference device's 3.78 pixels a
    // millimetre comes to about 1024 pixels.
    cases.append({"EMF rectangles", rectangles.build(frame, frame), false});
    Wmf modes = Wmf().solidBrush(255, 0, 0).select(0).rectangle(0, 0, 20, 20);
    // kMaxRecords + 10 cheap mode records follow a small red square, so the record cap, not the
    // pixels, ends playback.
    for (int i = 0; i < metafile_limits::kMaxRecords + 10; ++i)
        modes.record(0x0102, {1});
    cases.append({"records beyond the cap", modes.placeable(0, 0, s, s, 96), true});
    return cases;
}

TEST_F(MetafileRender, CostlyFilesStopAtTheirBudgetKeepingWhatTheyDrew)
{
    for (const CostlyCase &c : costlyCases()) {
        SCOPED_TRACE(c.name);
        // The files stay under 16 KiB, or under 200 times that for the records case, so the cost
        // lies in playing them, not in their size.
        EXPECT_LT(c.data.size(), 16 * 1024 * (c.byRecords ? 200 : 1));
        MetafileWork work;
        // Passing kMaxPictureSide as the cap leaves the picture at its full 1024 pixels, as the
        // next line requires.
        const QImage image = renderMetafile(c.data, metafile_limits::kMaxPictureSide, work);
        ASSERT_EQ(image.size(), QSize(CostlySide, CostlySide));
        EXPECT_TRUE(work.stopped);
        // The budget is kMaxOverdraw whole pictures' worth of pixels.
        EXPECT_EQ(work.pixelBudget, metafile_limits::kMaxOverdraw * CostlySide * CostlySide);
        EXPECT_LE(work.pixels, work.pixelBudget);
        if (c.byRecords) {
            EXPECT_EQ(work.records, metafile_limits::kMaxRecords);
        } else {
            // Stopped at the budget, not before: one more drawing would have passed it.
            EXPECT_GT(work.pixels, work.pixelBudget - 2 * CostlySide * CostlySide);
            // Fewer than 400 records played shows the stop came before the end of the file.
            EXPECT_LT(work.records, CostlyRepeats);
        }
        // What came before the stop stays drawn.
        EXPECT_NE(qAlpha(image.pixel(10, 10)), 0);
    }
}
} // namespace
