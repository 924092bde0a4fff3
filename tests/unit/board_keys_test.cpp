#include "app/board_keys.h"

#include <Qt>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// One key event as the board's filter sees it.
struct KeyStep
{
    bool press;
    int key;
    bool onBoard;
    bool autoRepeat;
};

constexpr int Esc = Qt::Key_Escape;
constexpr int F1 = Qt::Key_F1;

constexpr KeyStep boardPress(int key) { return {true, key, true, false}; }
constexpr KeyStep boardRelease(int key) { return {false, key, true, false}; }
constexpr KeyStep dialogPress(int key) { return {true, key, false, false}; }
constexpr KeyStep dialogRelease(int key) { return {false, key, false, false}; }
constexpr KeyStep repeatPress(int key) { return {true, key, true, true}; }
constexpr KeyStep repeatRelease(int key) { return {false, key, true, true}; }

struct KeysCase
{
    const char *name;
    std::vector<KeyStep> steps;
    // The keys whose releases act, in order.
    std::vector<int> acted;
};

void PrintTo(const KeysCase &c, std::ostream *out)
{
    *out << c.name;
}

class BoardKeysTable : public ::testing::TestWithParam<KeysCase> {};

TEST_P(BoardKeysTable, ActsOnlyOnTheReleaseOfAPressTheBoardReceived)
{
    BoardKeys keys;
    std::vector<int> acted;
    for (const KeyStep &step : GetParam().steps) {
        if (step.press)
            keys.pressed(step.key, step.onBoard, step.autoRepeat);
        else if (keys.released(step.key, step.onBoard, step.autoRepeat))
            acted.push_back(step.key);
    }
    EXPECT_EQ(acted, GetParam().acted);
}

INSTANTIATE_TEST_SUITE_P(
    BoardKeys, BoardKeysTable,
    ::testing::Values(
        KeysCase{"PressAndReleaseOnTheBoard", {boardPress(Esc), boardRelease(Esc)}, {Esc}},
        KeysCase{"ReleaseWithoutAPress", {boardRelease(Esc)}, {}},
        KeysCase{"PressClosedADialogReleaseReachesTheBoard", {dialogPress(Esc), boardRelease(Esc)}, {}},
        KeysCase{"DialogClosedOverAKeyHeldSinceTheBoard",
                 {boardPress(Esc), dialogPress(Esc), boardRelease(Esc)}, {}},
        KeysCase{"PressOnTheBoardReleaseInADialog",
                 {boardPress(F1), dialogRelease(F1), boardRelease(F1)}, {}},
        KeysCase{"HeldKeyIsOnePress",
                 {boardPress(Esc), repeatRelease(Esc), repeatPress(Esc), repeatRelease(Esc), repeatPress(Esc),
                  repeatRelease(Esc), repeatPress(Esc), boardRelease(Esc)},
                 {Esc}},
        KeysCase{"RepeatsAloneNeverAct", {repeatPress(Esc), repeatRelease(Esc), repeatPress(F1), repeatRelease(F1)}, {}},
        KeysCase{"HeldInADialogReleasedOnTheBoard",
                 {dialogPress(Esc), repeatRelease(Esc), repeatPress(Esc), boardRelease(Esc)}, {}},
        KeysCase{"TwoKeysEachActOnce",
                 {boardPress(Esc), boardPress(F1), boardRelease(F1), boardRelease(Esc), boardRelease(Esc)},
                 {F1, Esc}},
        KeysCase{"EachPressActsOnce",
                 {boardPress(Esc), boardRelease(Esc), boardPress(Esc), boardRelease(Esc)}, {Esc, Esc}}),
    [](const auto &info) { return std::string(info.param.name); });
}
