/*
 * Computes the toolbar's geometry and the picture-count entries as pure functions of the board
 * width, the title's right edge and the picture count. Controls are placed leftward from the
 * board's right edge, each left edge derived from its right neighbour's.
 */
#include "app/board_layout.h"
#include "platform/rounding.h"

#include <algorithm>

namespace Board {
namespace {
// Gaps between neighbours, right to left.
constexpr int CloseGap = 5;
constexpr int MinimiseGap = 2;
constexpr int HelpGap = 2;
constexpr int OptionsGap = 25;
constexpr int MuteGap = 5;
constexpr int ChoiceGap = 5;
constexpr int StartGap = 5;
constexpr int LessonGap = 5;
// Kept clear between the title and a widened lesson choice.
constexpr int TitleGap = 10;

// Up to this many pictures the choice lists every count; beyond, tens.
constexpr int ChoiceStep = 10;
}

// For a 1024-wide board with the default lesson width: close 994, minimise 967, help 940, options
// 890, mute 860, choice 805, start 725, lesson 550.
ToolbarLefts toolbarLefts(int boardWidth, int lessonWidth)
{
    ToolbarLefts l{};
    l.close = boardWidth - CloseGap - ButtonSize;
    l.minimise = l.close - MinimiseGap - ButtonSize;
    l.help = l.minimise - HelpGap - ButtonSize;
    l.options = l.help - OptionsGap - ButtonSize;
    l.mute = l.options - MuteGap - ButtonSize;
    l.choice = l.mute - ChoiceGap - ChoiceWidth;
    l.start = l.choice - StartGap - StartWidth;
    l.lesson = l.start - LessonGap - lessonWidth;
    return l;
}

int lessonChoiceWidth(int needed, int boardWidth, int titleRight)
{
    // The strip is measured with a zero-width lesson choice, so room is the gap from the title's
    // gap to the Start button's gap. For width 1024 and titleRight 300, room is 720 - 310 = 410.
    const int room = toolbarLefts(boardWidth, 0).lesson - (titleRight + TitleGap);
    // std::max keeps the upper bound at least LessonWidth, as std::clamp needs lo <= hi. With room
    // 410: needed 500 gives 410, 250 gives 250, 100 gives 170.
    return std::clamp(needed, LessonWidth, std::max(LessonWidth, room));
}

int toolbarBandBorder()
{
    // 35 / 2.0 is 17.5, exactly on a half, so the rounding rule decides where the border falls.
    return roundHalfEven(ToolbarHeight / 2.0);
}

QStringList pictureCountEntries(int pictures)
{
    QStringList entries;
    // For ten or fewer pictures the list runs downward, so 4 gives 4, 3, 2, 1. Zero or fewer gives
    // an empty list.
    if (pictures <= ChoiceStep) {
        for (int n = 1; n <= pictures; ++n)
            entries.prepend(QString::number(n));
        return entries;
    }
    // Above ChoiceStep at least one multiple exists, so last() below has an entry. For 25 this
    // gives 10, 20, then 25; for 30, only 10, 20, 30.
    for (int n = ChoiceStep; n <= pictures; n += ChoiceStep)
        entries.append(QString::number(n));
    if (entries.last() != QString::number(pictures))
        entries.append(QString::number(pictures));
    return entries;
}
}
