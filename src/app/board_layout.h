#pragma once
#include "round/card_geometry.h"
#include "round/deal_zones.h"

#include <QRect>
#include <QStringList>

// The board's numbers: toolbar, gradients and the picture-count choice.
namespace Board {
constexpr int ToolbarHeight = 35;
constexpr int ControlTop = 5;
constexpr int ButtonSize = 25;
constexpr int StartWidth = 75;
constexpr int ChoiceWidth = 50;
constexpr int LessonWidth = 170;
constexpr int StartHeight = 25;
constexpr int TitleLeft = 5;
constexpr int TitleTop = 5;

// Gradients, 0x00BBGGRR.
constexpr quint32 BoardTop = 0xFFFFFF;
constexpr quint32 BoardBottom = 0xF2E5DC;
constexpr quint32 UpperBandTop = 0xF2E5DC;
constexpr quint32 UpperBandBottom = 0xE3CAB6;
constexpr quint32 LowerBandTop = 0xD2A682;
constexpr quint32 LowerBandBottom = 0xFFFFFF;

// Mute button faces.
constexpr quint32 SoundOnColour = 0xFFFFFF;
constexpr quint32 MutedColour = 0xFF0000;
constexpr quint32 ButtonColour = 0xFFFFFF;

// Left edges of the toolbar controls, laid out from the board's right edge.
struct ToolbarLefts
{
    int close;     // Command2
    int minimise;  // Command3
    int help;      // Command5
    int options;   // Command4
    int mute;      // Check1
    int choice;    // Combo1
    int start;     // Command1
    int lesson;    // Combo2, shown only when the words folder has lessons
};
ToolbarLefts toolbarLefts(int boardWidth, int lessonWidth = LessonWidth);

// The lesson choice's width: what its longest name needs, never narrower than
// LessonWidth, and no wider than the strip leaves between the title (whose right
// edge is given) and the Start button; it grows to the left.
int lessonChoiceWidth(int needed, int boardWidth, int titleRight);

// Where the upper toolbar band ends and the lower begins.
int toolbarBandBorder();

// The entries of the picture-count choice for N pictures, top to bottom.
QStringList pictureCountEntries(int pictures);
}
