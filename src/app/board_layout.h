#pragma once
#include <QRect>
#include <QStringList>

// The board's numbers: toolbar, deal zones, gradients and the picture-count choice.
namespace Board {
constexpr int ToolbarHeight = 35;
constexpr int ControlTop = 5;
constexpr int ButtonSize = 25;
constexpr int StartWidth = 75;
constexpr int ChoiceWidth = 50;
constexpr int StartHeight = 25;
constexpr int TitleLeft = 5;
constexpr int TitleTop = 5;

// Half-card template and the whole card.
constexpr int HalfWidth = 65;
constexpr int CardWidth = 2 * HalfWidth;
constexpr int CardHeight = 150;
// The picture's square on the card, its top in the upper or the lower place.
constexpr int PictureLeft = 15;
constexpr int PictureSize = 100;
constexpr int PictureTopHigh = 10;
constexpr int PictureTopLow = 35;
// The widest a caption may reach from its outer end to the seam.
constexpr int CaptionReach = 50;
// Back colour of the board's hidden work box, one pictures are not expected to use.
constexpr quint32 WorkBoxColour = 0xFF80FF;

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
};
ToolbarLefts toolbarLefts(int boardWidth);

// Where the upper toolbar band ends and the lower begins.
int toolbarBandBorder();

// Zone 0 takes the left halves of a deal, zone 1 the right halves; left, top,
// right, bottom with right and bottom just outside.
struct Zone
{
    int left;
    int top;
    int right;
    int bottom;
};
struct DealZones
{
    Zone zone[2];
};
DealZones dealZones(int boardWidth);

// The entries of the picture-count choice for N pictures, top to bottom.
QStringList pictureCountEntries(int pictures);
}
