/*
 * Tests DrawKeyed, which copies part of a source Surface onto a card and lets the card show
 * through the picture's key colour, on both paths chosen by the global UseColourKeyBlit: the
 * colour-keyed path keys the colour of the corner pixel, and the masked path keys the colour at
 * (1, 1) through the shared mask that MakeMask builds. It also tests the shared mask's making and
 * freeing, drawResampled's coverage, averaging and alpha blending, and the card background's
 * colours. Sources are built like the board's loading boxes and targets like 130 by 150 cards, and
 * results are read back pixel by pixel from Surface::image().
 */
#include "draw/card_background.h"
#include "draw/keyed.h"
#include "draw/resample.h"
#include "platform/colour.h"
#include "platform/picture_loader.h"
#include "platform/surface.h"
#include "qt_app.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {
// Back colours of the loading boxes, in the quint32 form setBackColor takes.
constexpr quint32 WorkBoxBack = 0xFF80FF;
constexpr quint32 OptionsBoxBack = 0xFF00FF;
constexpr QRgb Paper = qRgb(236, 237, 237);
constexpr QRgb Red = qRgb(220, 20, 20);
constexpr QRgb Blue = qRgb(0, 0, 200);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr int Top = 10;
constexpr int CardWidth = 130;
// Half of CardWidth, for cards that show one half of a picture each.
constexpr int HalfWidth = 65;
constexpr int CardHeight = 150;

// A hidden loading box as the board makes it: back colour first, then the
// box sized to the picture, then the picture.
Surface sourceBox(const QImage &picture, quint32 back = WorkBoxBack)
{
    Surface box;
    box.setBackColor(back);
    // Sizing the box before setting the picture gives it exactly the picture's size.
    box.resize(picture.width(), picture.height());
    box.setPicture(picture);
    return box;
}

Surface card(int width = CardWidth, QRgb paper = Paper)
{
    Surface target;
    // The card's back colour is Paper, converted into the form setBackColor takes.
    target.setBackColor(bgrFromRgb(paper));
    target.resize(width, CardHeight);
    return target;
}

QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A picture with shapes and shades of its own on a uniform background.
QImage drawing(int width, int height, QRgb background)
{
    QImage image = filled(width, height, background);
    QPainter p(&image);
    // A red rectangle, a blue ellipse over it and a row of varied pixels every third column near
    // the bottom give scaling fine detail besides the uniform background.
    p.fillRect(width / 5, height / 6, width / 2, height / 2, Red);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Blue));
    p.drawEllipse(QRect(width / 3, height / 3, width / 2, height / 2));
    for (int x = 0; x < width; x += 3)
        image.setPixel(x, height - 2, qRgb(x % 256, 255 - x % 256, 90));
    return image;
}

class KeyedDrawing : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ensureApplication();
        // The path flag is global, so TearDown restores it to true for every later test.
        UseColourKeyBlit = GetParam();
    }
    void TearDown() override { UseColourKeyBlit = true; }
};

std::string pathName(const ::testing::TestParamInfo<bool> &info)
{
    return info.param ? "ColourKeyed" : "Masked";
}

TEST_P(KeyedDrawing, KeyColourLeavesTheCardVisible)
{
    // White fills both the corner and (1, 1), so both paths key it; the 20 by 20 picture is drawn
    // five times larger, putting red at x 40 to 89 and y Top + 25 to Top + 74.
    QImage picture = filled(20, 20, White);
    QPainter(&picture).fillRect(5, 5, 10, 10, Red);
    const Surface source = sourceBox(picture);
    Surface target = card();
    DrawKeyed(target, QRect(15, Top, 100, 100), source, QRect(0, 0, 20, 20));
    EXPECT_EQ(target.image().pixel(20, Top + 5), Paper);
    EXPECT_EQ(target.image().pixel(110, Top + 95), Paper);
    EXPECT_EQ(target.image().pixel(65, Top + 50), Red);
    EXPECT_EQ(target.image().pixel(5, Top + 50), Paper);
    EXPECT_EQ(target.image().pixel(65, Top + 105), Paper);
}

TEST_P(KeyedDrawing, FramedPictureKeysItsCornerOrItsInside)
{
    // A one-pixel black frame, white inside and a red centre: the corner is black and (1, 1) is
    // white, so the two paths key different colours.
    QImage picture = filled(10, 10, qRgb(0, 0, 0));
    QPainter(&picture).fillRect(1, 1, 8, 8, White);
    QPainter(&picture).fillRect(3, 3, 4, 4, Red);
    Surface target = card();
    DrawKeyed(target, QRect(15, Top, 10, 10), sourceBox(picture), QRect(0, 0, 10, 10));
    const QRgb corner = target.image().pixel(15, Top);
    const QRgb inside = target.image().pixel(16, Top + 1);
    // The colour-keyed path drops the black corner and keeps the white; the masked path keeps the
    // black and drops the white.
    if (GetParam()) {
        EXPECT_EQ(corner, Paper);
        EXPECT_EQ(inside, White);
    } else {
        EXPECT_EQ(corner, qRgb(0, 0, 0));
        EXPECT_EQ(inside, Paper);
    }
    // The red centre at (3, 3) to (6, 6) lands at x 18 to 21 and is kept on both paths.
    EXPECT_EQ(target.image().pixel(20, Top + 5), Red);
}

// 2 x 2: transparent, red / red, blue.
const QByteArray TransparentCornerGif(
    "\x47\x49\x46\x38\x39\x61\x02\x00\x02\x00\x81\x00\x00\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF"
    "\x21\xF9\x04\x01\x00\x00\x03\x00\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x03\x1C\x08\x15\x00\x3B",
    50);

QImage decodedGif()
{
    return decodePicture(TransparentCornerGif);
}

TEST_P(KeyedDrawing, GifWithTransparentCornerShowsTheCardThereAndEverythingElse)
{
    const QImage picture = decodedGif();
    ASSERT_EQ(picture.size(), QSize(2, 2));
    const Surface source = sourceBox(picture);
    // In the box the transparent corner shows the box's back colour, which becomes the corner
    // colour the colour-keyed path keys.
    ASSERT_EQ(source.pixel(0, 0), WorkBoxBack);
    Surface target = card();
    // Drawn 50 times larger, each source pixel fills a 50 by 50 square, so each checked point
    // falls in a different source pixel.
    DrawKeyed(target, QRect(15, Top, 100, 100), source, QRect(0, 0, 2, 2));
    EXPECT_EQ(target.image().pixel(30, Top + 15), Paper);
    EXPECT_EQ(target.image().pixel(100, Top + 15), qRgb(255, 0, 0));
    EXPECT_EQ(target.image().pixel(30, Top + 85), qRgb(255, 0, 0));
    // Blue is the mask's key (pixel (1, 1)); it shows, so no mask was used.
    EXPECT_EQ(target.image().pixel(100, Top + 85), qRgb(0, 0, 255));
}

TEST(ColourKeyedDrawing, GifTransparentAwayFromTheCornerShowsTheCardNotTheBackColour)
{
    ensureApplication();
    // The only transparent pixel is at (1, 1), away from the white corner; it still shows the
    // card, not the box's back colour.
    QImage picture = filled(3, 3, White);
    picture.setPixel(1, 1, qRgba(0, 0, 0, 0));
    picture.setPixel(2, 2, Red);
    Surface target = card();
    DrawKeyed(target, QRect(15, Top, 3, 3), sourceBox(picture), QRect(0, 0, 3, 3));
    EXPECT_EQ(target.image().pixel(15, Top), Paper);
    EXPECT_EQ(target.image().pixel(16, Top + 1), Paper);
    EXPECT_EQ(target.image().pixel(17, Top + 2), Red);
}

TEST_P(KeyedDrawing, HalvesDrawnLikeADealMeetAsTheWhole)
{
    // Every width is even, so two halves of w2 columns tile the picture exactly.
    for (const QSize size : {QSize(60, 40), QSize(500, 500), QSize(218, 130)}) {
        SCOPED_TRACE(size.width());
        const Surface source = sourceBox(drawing(size.width(), size.height(), White));
        const int w2 = size.width() / 2;
        Surface left = card(HalfWidth);
        Surface right = card(HalfWidth);
        Surface whole = card();
        DrawKeyed(left, QRect(15, Top, 50, 100), source, QRect(0, 0, w2, size.height()));
        DrawKeyed(right, QRect(0, Top, 50, 100), source, QRect(w2, 0, w2, size.height()));
        DrawKeyed(whole, QRect(15, Top, 100, 100), source, QRect(QPoint(0, 0), size));
        // The left half drawn at x 15 on one card and the right half at x 0 on another must equal
        // the two halves of the whole picture drawn at x 15, so a picture split between two cards
        // meets without a seam.
        EXPECT_EQ(left.image(), whole.image().copy(0, 0, HalfWidth, CardHeight));
        EXPECT_EQ(right.image(), whole.image().copy(HalfWidth, 0, HalfWidth, CardHeight));
        // Guards against a whole card that is still plain paper, which would make the equalities
        // trivial.
        EXPECT_NE(whole.image(), card().image());
    }
}

// Paper and blue blends keep red and green within one step of each other;
// anything of the magenta key in a pixel pulls them apart.
TEST_P(KeyedDrawing, NoPixelBlendsTowardTheKey)
{
    const QRgb key = qRgb(255, 0, 255);
    // The magenta background fills both the corner and (1, 1), so both paths key it.
    QImage picture = filled(200, 160, key);
    {
        QPainter p(&picture);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(Blue));
        p.drawEllipse(QRect(30, 20, 140, 120));
        p.fillRect(8, 60, 30, 7, Blue);
    }
    const Surface source = sourceBox(picture);
    // Full picture, each half and a small crop, all drawn into the same 100 by 100 rectangle at
    // different scales.
    for (const QRect &from : {QRect(0, 0, 200, 160), QRect(0, 0, 100, 160), QRect(100, 0, 100, 160), QRect(40, 30, 20, 20)}) {
        Surface target = card();
        DrawKeyed(target, QRect(15, Top, 100, 100), source, from);
        int blue = 0;
        for (int y = 0; y < CardHeight; ++y)
            for (int x = 0; x < CardWidth; ++x) {
                const QRgb p = target.image().pixel(x, y);
                // Magenta has red 255 and green 0, so any share of it in a pixel pushes red and
                // green apart by more than one.
                ASSERT_LE(std::abs(qRed(p) - qGreen(p)), 1) << x << "," << y;
                blue += p == Blue;
            }
        // At least one pure blue pixel shows that the picture was drawn at all.
        EXPECT_GT(blue, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, KeyedDrawing, ::testing::Bool(), pathName);

struct BackgroundCase
{
    const char *name;
    QRgb background;
    quint32 boxBack;
};

void PrintTo(const BackgroundCase &c, std::ostream *out)
{
    *out << c.name;
}

class SharedCornerColour : public ::testing::TestWithParam<BackgroundCase>
{
protected:
    void SetUp() override { ensureApplication(); }
    void TearDown() override { UseColourKeyBlit = true; }
};

// With a uniform background, the corner and (1, 1) hold the same colour, so both paths must give
// identical cards.
TEST_P(SharedCornerColour, GivesTheSameCardOnBothPaths)
{
    const Surface source = sourceBox(drawing(100, 100, GetParam().background), GetParam().boxBack);
    Surface keyed = card();
    Surface masked = card();
    UseColourKeyBlit = true;
    DrawKeyed(keyed, QRect(15, Top, 100, 100), source, QRect(0, 0, 100, 100));
    UseColourKeyBlit = false;
    DrawKeyed(masked, QRect(15, Top, 100, 100), source, QRect(0, 0, 100, 100));
    EXPECT_EQ(keyed.image(), masked.image());
    // (16, Top + 1) falls on the keyed background; (65, Top + 60) falls inside the blue ellipse,
    // which spans x 48 to 97 and y Top + 33 to Top + 82 in drawing(100, 100) drawn at (15, Top).
    EXPECT_EQ(keyed.image().pixel(16, Top + 1), Paper);
    EXPECT_EQ(keyed.image().pixel(65, Top + 60), Blue);
}

// NearPaper differs from Paper by one in blue only.
INSTANTIATE_TEST_SUITE_P(Paths, SharedCornerColour, ::testing::Values(
    BackgroundCase{"White", White, WorkBoxBack},
    BackgroundCase{"Black", qRgb(0, 0, 0), WorkBoxBack},
    BackgroundCase{"Yellow", qRgb(250, 230, 40), OptionsBoxBack},
    BackgroundCase{"NearPaper", qRgb(236, 237, 238), OptionsBoxBack}),
    [](const auto &info) { return std::string(info.param.name); });

class Masks : public ::testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }
    // The mask is shared state, so it is freed after every test.
    void TearDown() override { FreeMask(); }
};

TEST_F(Masks, MarkEveryPixelOfTheInsideColour)
{
    QImage picture = filled(11, 3, White);
    const QRgb inside = qRgb(1, 2, 3);
    // The inside colour is placed at (1, 1) and also at three other points, the corner among them.
    for (const QPoint p : {QPoint(1, 1), QPoint(0, 0), QPoint(10, 2), QPoint(8, 0)})
        picture.setPixel(p, inside);
    ASSERT_TRUE(MakeMask(sourceBox(picture)));
    const QImage &mask = SharedMask();
    ASSERT_EQ(mask.size(), picture.size());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(mask.pixel(x, y), picture.pixel(x, y) == inside ? White : qRgb(0, 0, 0)) << x << "," << y;
    FreeMask();
    EXPECT_TRUE(SharedMask().isNull());
    // A second FreeMask with no mask left keeps SharedMask null.
    FreeMask();
    EXPECT_TRUE(SharedMask().isNull());
}

TEST_F(Masks, CannotBeMadeOfAnEmptyBox)
{
    // An empty box yields false and leaves no mask behind.
    EXPECT_FALSE(MakeMask(Surface()));
    EXPECT_TRUE(SharedMask().isNull());
}

TEST_F(Masks, EmptySourceOnTheMaskPathDrawsNothing)
{
    UseColourKeyBlit = false;
    Surface target = card();
    Surface empty;
    empty.setBackColor(WorkBoxBack);
    // On the masked path an empty source leaves the card untouched and no mask in place.
    DrawKeyed(target, QRect(15, Top, 100, 100), empty, QRect(0, 0, 10, 10));
    UseColourKeyBlit = true;
    EXPECT_EQ(target.image(), card().image());
    EXPECT_TRUE(SharedMask().isNull());
}

struct ResampleCase
{
    QSize source;
    QRect to;
};

void PrintTo(const ResampleCase &c, std::ostream *out)
{
    *out << c.source.width() << "x" << c.source.height() << " onto " << c.to.width() << "x" << c.to.height() << " at "
         << c.to.x() << "," << c.to.y();
}

class Resampling : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(Resampling, OpaqueUniformPictureCoversExactlyItsRectangle)
{
    const ResampleCase c = GetParam();
    // A 40 by 30 target filled with paper.
    QImage target = Surface::blankImage(40, 30, bgrFromRgb(Paper));
    drawResampled(target, c.to, filled(c.source.width(), c.source.height(), Red), QRect(QPoint(0, 0), c.source));
    // The expected red area is the target rectangle clipped to the image, so rectangles past any
    // edge, or wholly outside, are covered only where they overlap.
    const QRect covered = c.to.intersected(target.rect());
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            ASSERT_EQ(target.pixel(x, y), covered.contains(x, y) ? Red : Paper) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Scales, Resampling, ::testing::Values(
    ResampleCase{QSize(10, 10), QRect(5, 5, 10, 10)},
    ResampleCase{QSize(3, 7), QRect(1, 2, 30, 20)},
    ResampleCase{QSize(500, 400), QRect(0, 0, 13, 9)},
    ResampleCase{QSize(8, 8), QRect(-4, 25, 12, 12)},
    ResampleCase{QSize(8, 8), QRect(35, -3, 10, 10)},
    ResampleCase{QSize(8, 8), QRect(50, 50, 10, 10)}));

TEST(Resample, OneToOneCopiesEveryPixel)
{
    const QImage picture = drawing(30, 20, White);
    QImage target = Surface::blankImage(30, 20, 0);
    drawResampled(target, target.rect(), picture, picture.rect());
    // A one-to-one copy equals the picture converted to RGB32.
    EXPECT_EQ(target, picture.convertToFormat(QImage::Format_RGB32));
}

TEST(Resample, ShrinkingAveragesEveryCoveredPixel)
{
    // Black and white columns alternate, so shrinking 8 columns to 2 averages four columns per
    // target pixel, half of them black, giving about 128.
    QImage stripes = filled(8, 2, White);
    for (int x = 0; x < 8; x += 2)
        for (int y = 0; y < 2; ++y)
            stripes.setPixel(x, y, qRgb(0, 0, 0));
    QImage target = Surface::blankImage(2, 1, 0);
    drawResampled(target, target.rect(), stripes, stripes.rect());
    for (int x = 0; x < 2; ++x)
        EXPECT_NEAR(qGreen(target.pixel(x, 0)), 128, 16) << x;
}

TEST(Resample, HalfTransparentPixelsLetTheTargetShowThrough)
{
    QImage target = Surface::blankImage(4, 4, bgrFromRgb(White));
    drawResampled(target, target.rect(), filled(2, 2, qRgba(0, 0, 0, 128)), QRect(0, 0, 2, 2));
    // Premultiplied black at alpha 128 over white leaves 255 × (255 - 128) / 255 = 127 in each
    // channel.
    EXPECT_EQ(target.pixel(1, 1), qRgb(127, 127, 127));
}

TEST(CardBackground, IsOpaqueGreyPaperInABlueFrame)
{
    const QImage background = cardBackground();
    // The background has the card's 130 by 150 size.
    ASSERT_EQ(background.size(), QSize(CardWidth, CardHeight));
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            ASSERT_EQ(qAlpha(background.pixel(x, y)), 255) << x << "," << y;
    for (const QPoint paper : {QPoint(65, 75), QPoint(12, 12), QPoint(117, 137)}) {
        const QRgb p = background.pixel(paper);
        EXPECT_NEAR(qRed(p), 236, 8) << paper.x();
        EXPECT_NEAR(qGreen(p), 237, 8) << paper.x();
        EXPECT_NEAR(qBlue(p), 237, 8) << paper.x();
    }
    for (const QPoint frame : {QPoint(0, 75), QPoint(4, 75), QPoint(65, 8), QPoint(125, 75), QPoint(65, 149)}) {
        const QRgb p = background.pixel(frame);
        // Frame points at each edge must have blue exceeding red by more than 40.
        EXPECT_GT(qBlue(p), qRed(p) + 40) << frame.x() << "," << frame.y();
    }
}
}
