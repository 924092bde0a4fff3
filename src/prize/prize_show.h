#pragma once
#include "round/prize_rules.h"

#include <QList>
#include <QPoint>
#include <QtGlobal>

class BalloonFlight;
class BoardView;
class Pacing;
class QObject;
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
        // The flight's frames are timed steps of this object: never run once it is gone.
        QObject &owner;
    };
    explicit PrizeShow(const Parts &parts);

    void StartPrizeShow();
    void SpawnBalloon(int index, float x, float y);
    // Starts the flight: its first frame now, each next one a timed step
    // FramePace after the start of the one before.
    void AnimateBalloons();
    // The board was clicked at a point during a show.
    void popAt(QPoint point);

private:
    void spawnAt(int index, QPoint cardTopLeft);
    // The show's card at counter bursts, the next one a timed step after its
    // pop and pause; a step of an earlier show does nothing.
    void burstCard(int run, int counter);
    // The template bursts last, and the balloons take off.
    void burstTemplate(int counter);
    // One frame of the flight numbered run; a step of an earlier flight does nothing.
    void flyFrame(int run);
    void endFlight(int run);

    Parts m_parts;
    // The show or flight running; steps of another do nothing.
    int m_run = 0;
    // The show's cards but the template, its size with it, and whether cards pop.
    QList<int> m_cards;
    int m_showSize = 0;
    bool m_withPops = false;
};
