#include "app/board_layout.h"

#include <gtest/gtest.h>

namespace {
TEST(BoardLayout, PictureCountEntries)
{
    struct Case { int n; QStringList entries; };
    const Case cases[] = {
        {1, {"1"}},
        {10, {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}},
        {11, {"10", "11"}},
        {20, {"10", "20"}},
        {25, {"10", "20", "25"}},
        {0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Board::pictureCountEntries(c.n), c.entries) << c.n;
}

TEST(BoardLayout, ToolbarLeftEdges)
{
    struct Case { int width; Board::ToolbarLefts lefts; };
    const Case cases[] = {
        {1024, {994, 967, 940, 890, 860, 805, 725}},
        {1920, {1890, 1863, 1836, 1786, 1756, 1701, 1621}},
    };
    for (const Case &c : cases) {
        const Board::ToolbarLefts l = Board::toolbarLefts(c.width);
        EXPECT_EQ(l.close, c.lefts.close);
        EXPECT_EQ(l.minimise, c.lefts.minimise);
        EXPECT_EQ(l.help, c.lefts.help);
        EXPECT_EQ(l.options, c.lefts.options);
        EXPECT_EQ(l.mute, c.lefts.mute);
        EXPECT_EQ(l.choice, c.lefts.choice);
        EXPECT_EQ(l.start, c.lefts.start);
    }
}

TEST(BoardLayout, DealZones)
{
    struct Case { int width; int leftRight; int rightLeft; };
    // 1025 / 2 = 512.5 rounds to the even 512.
    const Case cases[] = {{1024, 487, 537}, {1920, 935, 985}, {1025, 487, 537}};
    for (const Case &c : cases) {
        const Board::DealZones z = Board::dealZones(c.width);
        EXPECT_EQ(z.zone[0].left, 0);
        EXPECT_EQ(z.zone[0].top, 50);
        EXPECT_EQ(z.zone[0].right, c.leftRight);
        EXPECT_EQ(z.zone[0].bottom, 350);
        EXPECT_EQ(z.zone[1].left, c.rightLeft);
        EXPECT_EQ(z.zone[1].top, 50);
        EXPECT_EQ(z.zone[1].right, c.width);
        EXPECT_EQ(z.zone[1].bottom, 350);
    }
}

TEST(BoardLayout, ToolbarBandsMeetAtRow18)
{
    EXPECT_EQ(Board::toolbarBandBorder(), 18);
}
}
