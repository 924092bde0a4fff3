#include "draw/decoration.h"
#include "platform/colour.h"
#include "platform/surface.h"
#include "qt_app.h"

#include <QDialog>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(Decoration, GradientRunsFromTheFirstRowToTheLast)
{
    QImage strip = Surface::blankImage(40, 35, 0);
    GradientV(strip, 0, 0, 40, 18, 0xF2E5DC, 0xE3CAB6, GradientVertical);
    GradientV(strip, 0, 18, 40, 35, 0xD2A682, 0xFFFFFF, GradientVertical);
    struct Row { int y; quint32 bgr; };
    for (const Row r : {Row{0, 0xF2E5DC}, Row{17, 0xE3CAB6}, Row{18, 0xD2A682}, Row{34, 0xFFFFFF}})
        for (int x : {0, 39})
            EXPECT_EQ(at(strip, x, r.y), rgbFromBgr(r.bgr) & 0xFFFFFF) << "row " << r.y;
    // Half way down the lower band each channel is half way (halves to even).
    EXPECT_EQ(gradientColour(8, 17, 0xD2A682, 0xFFFFFF), qRgb(192, 210, 232));
}

TEST(Decoration, GradientStaysInsideItsRectangleAndTheSurface)
{
    QImage image = Surface::blankImage(10, 10, 0x000000);
    GradientV(image, 2, 2, 5, 50, 0xFFFFFF, 0xFFFFFF, GradientVertical);
    EXPECT_EQ(at(image, 1, 5), 0u);
    EXPECT_EQ(at(image, 5, 5), 0u);
    EXPECT_EQ(at(image, 4, 9), 0xFFFFFFu);
    EXPECT_EQ(at(image, 2, 1), 0u);
}

TEST(Decoration, HorizontalModeRunsLeftToRight)
{
    QImage image = Surface::blankImage(3, 1, 0);
    GradientV(image, 0, 0, 3, 1, 0x000000, 0x0000FE, GradientHorizontal);
    EXPECT_EQ(at(image, 0, 0), qRgb(0, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(at(image, 1, 0), qRgb(127, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(at(image, 2, 0), qRgb(254, 0, 0) & 0xFFFFFF);
}

TEST(Decoration, FlattenClipsTaggedControlsAndOutlinesThem)
{
    ensureApplication();
    QWidget window;
    window.resize(100, 60);
    auto *shown = new QPushButton(&window);
    shown->setGeometry(10, 5, 25, 25);
    shown->setProperty("Tag", QStringLiteral("Flat"));
    auto *hidden = new QPushButton(&window);
    hidden->setGeometry(50, 5, 25, 25);
    hidden->setProperty("Tag", QStringLiteral("Flat"));
    hidden->hide();
    auto *untagged = new QPushButton(&window);
    untagged->setGeometry(10, 32, 25, 25);
    untagged->setProperty("Tag", QStringLiteral("flat"));

    QImage surface = Surface::blankImage(100, 60, 0xFFFFFF);
    FlattenTaggedControls(&window, surface, true);

    EXPECT_EQ(shown->mask(), QRegion(2, 2, 21, 21));
    EXPECT_TRUE(hidden->mask().isEmpty());
    EXPECT_TRUE(untagged->mask().isEmpty());
    const QRgb blue = qRgb(0, 0, 255) & 0xFFFFFF;
    // Corners of the outline on the control's outermost pixels, background one pixel in.
    EXPECT_EQ(at(surface, 10, 5), blue);
    EXPECT_EQ(at(surface, 34, 29), blue);
    EXPECT_EQ(at(surface, 22, 5), blue);
    EXPECT_EQ(at(surface, 11, 6), 0xFFFFFFu);
    EXPECT_EQ(at(surface, 35, 29), 0xFFFFFFu);
    EXPECT_EQ(at(surface, 50, 5), 0xFFFFFFu);

    FlattenTaggedControls(&window, surface, false);
    EXPECT_EQ(hidden->mask(), QRegion(2, 2, 21, 21));
    EXPECT_EQ(at(surface, 50, 5), blue);
}

TEST(Decoration, TheControlsOfADialogOwnedByTheWindowAreLeftToIt)
{
    ensureApplication();
    QWidget window;
    window.resize(300, 60);
    auto *dialog = new QDialog(&window);
    auto *button = new QPushButton(dialog);
    button->setGeometry(150, 10, 70, 25);
    button->setProperty("Tag", QStringLiteral("Flat"));
    QImage surface = Surface::blankImage(300, 60, 0xFFFFFF);
    FlattenTaggedControls(&window, surface, false);
    EXPECT_TRUE(button->mask().isEmpty());
    EXPECT_EQ(at(surface, 150, 10), 0xFFFFFFu);
}

TEST(Decoration, AClippedScrollBarShowsItsInnerPixelsOnly)
{
    ensureApplication();
    QWidget bar;
    bar.resize(9, 150);
    FlatControl(&bar, FlatInset);
    EXPECT_EQ(bar.mask().boundingRect(), QRect(2, 2, 5, 146));
}
}
