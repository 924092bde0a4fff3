/*
 * This is a table-driven test of BoardKeys, which decides whether a key release should act. Each
 * case replays press, release and forget steps. A step says whether the board received the event
 * and whether Qt marked it as auto-repeat. The keys whose released() returned true are collected
 * and compared with the case's list. Taken together, the cases expect that a release acts only
 * once for a press first received on the board. Repeats and presses already held count as that
 * same press. A release elsewhere or forget() drops it.
 */
#include "app/board_keys.h"

#include <Qt>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// One key event as the board's filter sees it.
struct KeyStep
{
    // A Forget step calls forget(); its key and flags are not read.
    enum Kind { Press, Release, Forget } kind;
    int key;
    bool onBoard;
    bool autoRepeat;
};

constexpr int Esc = Qt::Key_Escape;
constexpr int F1 = Qt::Key_F1;

// onBoard false stands for an event that went to a dialog instead of the board.
constexpr KeyStep boardPress(int key) { return {KeyStep::Press, key, true, false}; }
constexpr KeyStep boardRelease(int key) { return {KeyStep::Release, key, true, false}; }
constexpr KeyStep dialogPress(int key) { return {KeyStep::Press, key, false, false}; }
constexpr KeyStep dialogRelease(int key) { return {KeyStep::Release, key, false, false}; }
// Repeats as Qt marks them.
constexpr KeyStep repeatPress(int key) { return {KeyStep::Press, key, true, true}; }
constexpr KeyStep repeatRelease(int key) { return {KeyStep::Release, key, true, true}; }
// The program lost the keyboard.
constexpr KeyStep forget() { return {KeyStep::Forget, 0, false, false}; }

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

// Each step goes to pressed(), forget() or released() in table order. Only releases can add to
// acted.
TEST_P(BoardKeysTable, ActsOnlyOnTheReleaseOfAPressTheBoardReceived)
{
    BoardKeys keys;
    std::vector<int> acted;
    for (const KeyStep &step : GetParam().steps) {
        if (step.kind == KeyStep::Press)
            keys.pressed(step.key, step.onBoard, step.autoRepeat);
        else if (step.kind == KeyStep::Forget)
            keys.forget();
        else if (keys.released(step.key, step.onBoard, step.autoRepeat))
            acted.push_back(step.key);
    }
    EXPECT_EQ(acted, GetParam().acted);
}

// Examples: a dialog press followed by board presses still acts on no release, because the first
// press decides. A board press of F1 released in a dialog loses its press, so the later board
// release does nothing. Auto-repeat releases do not end a held press. In TwoKeysEachActOnce the
// second Esc release finds no press and stays silent. After forget() the dialog's Esc is gone, so
// a fresh board press acts.
INSTANTIATE_TEST_SUITE_P(
    BoardKeys, BoardKeysTable,
    ::testing::Values(
        KeysCase{"PressAndReleaseOnTheBoard", {boardPress(Esc), boardRelease(Esc)}, {Esc}},
        KeysCase{"ReleaseWithoutAPress", {boardRelease(Esc)}, {}},
        KeysCase{"PressClosedADialogReleaseReachesTheBoard", {dialogPress(Esc), boardRelease(Esc)}, {}},
        // Held since its press on the board: the presses that repeat it go where the focus is.
        KeysCase{"KeyHeldSinceTheBoardRepeatsInADialog",
                 {boardPress(Esc), dialogPress(Esc), boardRelease(Esc)}, {Esc}},
        KeysCase{"KeyHeldSinceADialogRepeatsOnTheBoard",
                 {dialogPress(Esc), boardPress(Esc), boardPress(Esc), boardRelease(Esc)}, {}},
        KeysCase{"PressOnTheBoardReleaseInADialog",
                 {boardPress(F1), dialogRelease(F1), boardRelease(F1)}, {}},
        KeysCase{"RepeatedPressesWithoutReleasesAreOnePress",
                 {boardPress(Esc), boardPress(Esc), boardPress(Esc), boardPress(Esc), boardRelease(Esc)}, {Esc}},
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
                 {boardPress(Esc), boardRelease(Esc), boardPress(Esc), boardRelease(Esc)}, {Esc, Esc}},
        KeysCase{"ReleaseLostWhileAwayIsForgotten", {dialogPress(Esc), forget(), boardPress(Esc), boardRelease(Esc)},
                 {Esc}}),
    [](const auto &info) { return std::string(info.param.name); });
}
