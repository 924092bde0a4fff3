/*
 * Renders the metafiles stored under REALFILES_DIR and checks each against fixed expectations.
 * readReal loads a file by name, renderMetafile draws it, and shareOf measures what fraction of
 * pixels match one of the colour predicates. A valid file must render whole, at its listed size
 * within two pixels, and reach its painted and colour shares. A malformed file must either be
 * refused or yield an image no larger than 4096 on a side that still shows the part drawn before
 * the fault.
 */
#include "draw/metafile/metafile.h"
#include "qt_app.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {
const QString kFolder = QStringLiteral(REALFILES_DIR "/metafiles");

// Uses EXPECT rather than ASSERT, so a missing file is reported and an empty array comes back;
// each caller then stops on ASSERT_FALSE(data.isEmpty()).
QByteArray readReal(const char *name)
{
    QFile file(kFolder + QLatin1Char('/') + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName()) << " is missing";
    return file.readAll();
}

// Returns the fraction of all pixels for which kind holds, from 0 to 1, with the count and the
// area taken in qint64. Example: 30 matches in a 10 x 10 image give 0.3.
double shareOf(const QImage &image, const std::function<bool(QRgb)> &kind)
{
    qint64 n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += kind(image.pixel(x, y));
    return double(n) / (qint64(image.width()) * image.height());
}

// Any alpha above zero counts, so partly covered edges are painted too; the colour tests below
// instead demand full opacity.
bool painted(QRgb c) { return qAlpha(c) > 0; }
// Each colour test requires alpha 255 and compares channels against fixed bounds. reddish wants
// red over 100 and both green and blue under half the red, so (200, 90, 90) passes and (200, 110,
// 90) fails.
bool reddish(QRgb c) { return qAlpha(c) == 255 && qRed(c) > 100 && qGreen(c) * 2 < qRed(c) && qBlue(c) * 2 < qRed(c); }
bool dark(QRgb c) { return qAlpha(c) == 255 && qGray(c) < 80; }
bool blueish(QRgb c) { return qAlpha(c) == 255 && qBlue(c) > 120 && qRed(c) < 100; }
bool brownish(QRgb c) { return qAlpha(c) == 255 && qRed(c) > 150 && qGreen(c) > 70 && qGreen(c) < 170 && qBlue(c) < 80; }
bool orange(QRgb c) { return qAlpha(c) == 255 && qRed(c) > 200 && qGreen(c) > 100 && qGreen(c) < 180 && qBlue(c) < 60; }

// Each valid file: its size in pixels, how much of it is painted, and a colour
// its subject is known by with the least share of the picture it takes.
struct RealCase
{
    const char *file;
    QSize size;
    double minPainted;
    // One of the predicates above; minColour is the least share of pixels it must match.
    bool (*colour)(QRgb);
    double minColour;
};

// Makes gtest name each instance by its file instead of printing the struct's bytes.
void PrintTo(const RealCase &c, std::ostream *os) { *os << c.file; }

class RealMetafile : public ::testing::TestWithParam<RealCase>
{
protected:
    void SetUp() override { ensureApplication(); }
};

TEST(RealMetafiles, FolderIsThere)
{
    ASSERT_TRUE(QDir(kFolder).exists()) << "REALFILES_DIR is missing: " << qPrintable(kFolder);
    // Seventeen is the thirteen valid plus the four malformed files listed below; extra files in
    // the folder do not fail this check.
    EXPECT_GE(QDir(kFolder).entryList({QStringLiteral("*.wmf"), QStringLiteral("*.emf")}).size(), 17);
}

TEST_P(RealMetafile, RendersAtItsSizeWithRecognisableContent)
{
    const RealCase c = GetParam();
    const QByteArray data = readReal(c.file);
    ASSERT_FALSE(data.isEmpty());
    ASSERT_TRUE(isMetafile(data));
    MetafileWork work;
    // 4096 is passed as the largest side, and work records whether playback was cut short.
    const QImage image = renderMetafile(data, 4096, work);
    ASSERT_FALSE(image.isNull());
    // Drawn whole: no cap is reached by a real picture.
    EXPECT_FALSE(work.stopped);
    // Each side may differ from the listed one by up to two pixels.
    EXPECT_NEAR(image.width(), c.size.width(), 2);
    EXPECT_NEAR(image.height(), c.size.height(), 2);
    EXPECT_GE(shareOf(image, painted), c.minPainted);
    EXPECT_GE(shareOf(image, c.colour), c.minColour);
}

INSTANTIATE_TEST_SUITE_P(Metafile, RealMetafile, ::testing::Values(
    RealCase{"wmf_libwmf_ant.wmf", QSize(211, 137), 0.15, reddish, 0.10},
    RealCase{"wmf_libwmf_2doorvan.wmf", QSize(318, 116), 0.30, reddish, 0.10},
    RealCase{"wmf_poi_santa.wmf", QSize(181, 194), 0.50, reddish, 0.005},
    RealCase{"emf_poi_wrench.emf", QSize(224, 136), 0.15, brownish, 0.05},
    RealCase{"wmf_libwmf_formula1.wmf", QSize(222, 41), 0.03, dark, 0.03},
    RealCase{"wmf_libwmf_text.wmf", QSize(250, 340), 0.05, dark, 0.04},
    RealCase{"wmf_libwmf_cell.wmf", QSize(1055, 817), 0.40, dark, 0.01},
    RealCase{"wmf_libwmf_fulltest.wmf", QSize(1056, 816), 0.10, dark, 0.02},
    RealCase{"wmf_poi_60677_shiftjis.wmf", QSize(1693, 1143), 0.10, blueish, 0.03},
    RealCase{"emf_ea_EA-test-file-001.emf", QSize(614, 672), 0.20, dark, 0.01},
    RealCase{"emf_gdiplus_test.emf", QSize(73, 71), 0.90, orange, 0.25},
    RealCase{"emf_poi_SimpleEMF_windows.emf", QSize(82, 61), 0.05, dark, 0.02},
    RealCase{"emf_poi_nested_wmf.emf", QSize(521, 377), 0.90, dark, 0.01}));

struct BadCase
{
    const char *file;
    double minPainted;      // what comes before the fault still shows
};

void PrintTo(const BadCase &c, std::ostream *os) { *os << c.file; }

class BadMetafile : public ::testing::TestWithParam<BadCase>
{
protected:
    void SetUp() override { ensureApplication(); }
};

// Malformed on purpose: drawn in part or refused, within the caps.
TEST_P(BadMetafile, DrawsPartlyOrIsRefused)
{
    const BadCase c = GetParam();
    const QByteArray data = readReal(c.file);
    ASSERT_FALSE(data.isEmpty());
    // Rendered without a cap argument or work record; a null image means the file was refused.
    const QImage image = renderMetafile(data);
    // Only a positive minPainted demands an image; with 0, as for the infinite loop EMF, a refusal
    // passes too.
    if (c.minPainted > 0) {
        ASSERT_FALSE(image.isNull());
    }
    // Whatever image comes back must stay within 4096 pixels on each side and show at least
    // minPainted painted.
    if (!image.isNull()) {
        EXPECT_LE(image.width(), 4096);
        EXPECT_LE(image.height(), 4096);
        EXPECT_GE(shareOf(image, painted), c.minPainted);
    }
}

INSTANTIATE_TEST_SUITE_P(Metafile, BadMetafile, ::testing::Values(
    BadCase{"bad_emf_emf2svg_header_bad_nDescription.emf", 0.5},
    BadCase{"bad_emf_emf2svg_polyline16_bad_cpts.emf", 0.1},
    BadCase{"bad_emf_poi_61294_infinite_loop.emf", 0},
    BadCase{"bad_wmf_poi_61338_infinite_loop.wmf", 0.01}));
} // namespace
