/*
 * Checks that a Surface keeps two layers, the image it shows and a background it keeps, through
 * short histories of sizing, choosing a back colour, drawing and clearing. Each LayerCase runs its
 * steps on a surface whose back colour is already Paper, then reads one point from both layers.
 * The cases show that only drawing done while auto-redraw is on reaches the background, and that
 * cls puts the background back on the image.
 */
#include "platform/surface.h"
#include "platform/colour.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {
// Colours are in the order Surface::pixel gives, with red in the low byte, so Ink is the pure red
// that dot paints.
constexpr quint32 Paper = 0x00FFEEDD;
constexpr quint32 OtherPaper = 0x00112233;
constexpr quint32 Ink = 0x000000FF;

void dot(Surface &s, int x, int y)
{
    // The painter is a temporary, so the one-pixel fill is finished when the statement ends,
    // before the next step runs.
    QPainter(&s.image()).fillRect(x, y, 1, 1, QColor(0xFF, 0, 0));
}

// A history of a surface and what its two layers show at one point afterwards.
struct LayerCase
{
    const char *name;
    std::function<void(Surface &)> steps;
    QPoint at;
    quint32 image;
    quint32 background;
};

// Printed as its name, so that test names stay the same from run to run.
void PrintTo(const LayerCase &c, std::ostream *out)
{
    *out << c.name;
}

class SurfaceLayers : public ::testing::TestWithParam<LayerCase>
{
};

TEST_P(SurfaceLayers, ShowWhatWasDrawnAndKept)
{
    Surface s;
    s.setBackColor(Paper);
    GetParam().steps(s);
    EXPECT_EQ(s.pixel(GetParam().at.x(), GetParam().at.y()), GetParam().image);
    // Stops before reading the background if its size differs, so the point read stays inside it.
    ASSERT_EQ(s.background().size(), s.image().size());
    // QImage gives the other byte order; bgrFromRgb turns it into the order of the expected
    // values.
    EXPECT_EQ(bgrFromRgb(s.background().pixel(GetParam().at)), GetParam().background);
}

INSTANTIATE_TEST_SUITE_P(Histories, SurfaceLayers, ::testing::Values(
    LayerCase{"FirstSizeIsBackColour", [](Surface &s) { s.resize(8, 6); }, {7, 5}, Paper, Paper},
    LayerCase{"BackColourChosenAfterSizing", [](Surface &s) { s.resize(8, 6); s.setBackColor(OtherPaper); },
              {3, 3}, OtherPaper, OtherPaper},
    LayerCase{"PlainDrawingIsNotKept", [](Surface &s) { s.resize(8, 6); dot(s, 2, 2); }, {2, 2}, Ink, Paper},
    LayerCase{"ClearingDropsPlainDrawing", [](Surface &s) { s.resize(8, 6); dot(s, 2, 2); s.cls(); },
              {2, 2}, Paper, Paper},
    LayerCase{"PersistentDrawingIsKept",
              [](Surface &s) { s.resize(8, 6); s.setAutoRedraw(true); dot(s, 2, 2); s.setAutoRedraw(false); s.cls(); },
              {2, 2}, Ink, Ink},
    LayerCase{"GrowingKeepsPersistentDrawing",
              [](Surface &s) {
                  s.resize(4, 4); s.setAutoRedraw(true); dot(s, 1, 1); s.setAutoRedraw(false);
                  s.resize(8, 8); s.cls();
              },
              {1, 1}, Ink, Ink},
    LayerCase{"GrowingPadsWithBackColour",
              [](Surface &s) {
                  // Same history as the case above; only the point read differs, here in the part
                  // added by growing rather than inside the old 4 by 4 area.
                  s.resize(4, 4); s.setAutoRedraw(true); dot(s, 1, 1); s.setAutoRedraw(false);
                  s.resize(8, 8); s.cls();
              },
              {6, 6}, Paper, Paper},
    LayerCase{"GrowingPlainSurfaceTwice", [](Surface &s) { s.resize(2, 2); s.resize(8, 6); s.cls(); },
              {7, 5}, Paper, Paper}),
    [](const auto &info) { return std::string(info.param.name); });
}
