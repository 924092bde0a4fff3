/*
 * These tests check the board's layout functions with fixed numbers: the picture-count entries for
 * the combo box, the toolbar's left edges for a board width, the width of the lesson choice, the
 * two deal zones, and the row where the toolbar bands meet.
 */
#include "app/board_layout.h"

#include <gtest/gtest.h>

namespace {
TEST(BoardLayout, PictureCountEntries)
{
    struct Case { int n; QStringList entries; };
    // Up to ten pictures count down from n to 1. Above ten the list steps by ten from 10 and ends
    // with n when n is not a multiple: 25 gives 10, 20, 25. Zero gives an empty list.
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
    // Each edge lies a fixed distance from the right: close is 30 from it at both widths, and
    // every edge moves by 1920 - 1024 = 896.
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

TEST(BoardLayout, TheLessonChoiceIsAsWideAsItsLongestNameAllowsOnTheStrip)
{
    // On a board 1024 wide the lesson choice ends at 720, left of Start; on one
    // 800 wide at 496; on one 640 wide at 336. Its title ends at 190.
    struct Case { const char *name; int needed; int boardWidth; int width; int left; };
    // The choice ends at the given right edge and is at least 170 wide, so 1024 gives a left of
    // 720 - 170 = 550. It may grow leftward to TitleRight + 10 = 200, so at most 520. On 640 the
    // room of 336 - 200 = 136 is under 170, so it keeps 170 at 166.
    const Case cases[] = {
        {"short names keep the least width", 120, 1024, 170, 550},
        {"exactly the least width", 170, 1024, 170, 550},
        {"a long name widens it to the left", 260, 1024, 260, 460},
        {"no further than 10 pixels from the title", 600, 1024, 520, 200},
        {"a narrower board leaves less room", 400, 800, 296, 200},
        {"a board too narrow for more keeps the least width", 400, 640, 170, 166},
    };
    constexpr int TitleRight = 190;
    for (const Case &c : cases) {
        const int width = Board::lessonChoiceWidth(c.needed, c.boardWidth, TitleRight);
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(Board::toolbarLefts(c.boardWidth, width).lesson, c.left) << c.name;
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
