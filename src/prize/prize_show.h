#pragma once
#include <QPoint>
#include <QtGlobal>

class Form1;
class QImage;
struct Balloon;
struct PrizeSprite;

namespace Prize {
// The board's flat colour during the show, the bottom colour of its gradient.
constexpr quint32 ShowColour = 0xF2E5DC;
// The whole pause after the popped cards adds up to less than this, in milliseconds.
constexpr int PopPauseTotal = 3000;
constexpr int FramePace = 50;
constexpr int SlowestStep = 2;
constexpr int FastestStep = 4;
// A balloon starts at the middle of its card.
constexpr int BalloonOffsetX = 65;
constexpr int BalloonOffsetY = 75;

// The pause after each popped card of a show of n cards (halves to even).
int popPause(int cards);
}

// Draws a balloon's sprite at its place on a surface, the key colour left
// transparent, by the colour-keyed path or the mask path.
void drawBalloon(QImage &surface, const Balloon &balloon, const PrizeSprite &sprite, bool colourKey);

// The prize show at the end of a round: the cards burst with pops, balloons
// appear where they stood and fly up the screen; clicks pop them.
class PrizeShow
{
public:
    explicit PrizeShow(Form1 &board);

    void StartPrizeShow();
    void SpawnBalloon(int index, float x, float y);
    void AnimateBalloons();
    // The board was clicked at a point during a show.
    void popAt(QPoint point);

private:
    void drawOnBoard(const Balloon &balloon);

    Form1 &m_board;
};
