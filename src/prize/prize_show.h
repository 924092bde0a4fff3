#pragma once
#include "round/prize_rules.h"

#include <QPoint>
#include <QtGlobal>

class BalloonFlight;
class BoardView;
class Pacing;
class PrizeTable;
class QImage;
class Round;
class Voice;
struct Balloon;
struct PrizeSprite;

namespace Prize {
// The board's flat colour during the show, the bottom colour of its gradient.
constexpr quint32 ShowColour = 0xF2E5DC;
}

// Draws a balloon's sprite at its place on a surface, the key colour left
// transparent, by the colour-keyed path or the mask path.
void drawBalloon(QImage &surface, const Balloon &balloon, const PrizeSprite &sprite, bool colourKey);

// The prize show at the end of a round: the cards burst with pops, balloons
// appear where they stood and fly up the screen; clicks pop them.
class PrizeShow
{
public:
    struct Parts
    {
        Round &round;
        BoardView &view;
        BalloonFlight &flight;
        const PrizeTable &prizes;
        Voice &voice;
        Pacing &pacing;
    };
    explicit PrizeShow(const Parts &parts);

    void StartPrizeShow();
    void SpawnBalloon(int index, float x, float y);
    void AnimateBalloons();
    // The board was clicked at a point during a show.
    void popAt(QPoint point);

private:
    void spawnAt(int index, QPoint cardTopLeft);

    Parts m_parts;
};
