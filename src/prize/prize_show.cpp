/*
 * Runs the end-of-round show. StartPrizeShow bursts each card, the template last, and gives each
 * card a balloon slot when prizes are loaded. AnimateBalloons then moves the flight frame by frame
 * until it ends. Each step yields to pacing and returns as soon as the view is closing.
 * drawBalloon paints one sprite, either with its premultiplied keyed copy or with the AND mask
 * followed by the OR image.
 */
#include "prize/prize_show.h"
#include "game/board_view.h"
#include "game/random.h"
#include "platform/pacing.h"
#include "prize/prize_sprite.h"
#include "prize/prize_table.h"
#include "round/balloon_flight.h"
#include "round/round.h"
#include "sound/voice.h"

#include <QPainter>

void drawBalloon(QImage &surface, const Balloon &balloon, const PrizeSprite &sprite, bool colourKey)
{
    QPainter p(&surface);
    const QPoint at = balloon.Rect.topLeft();
    if (colourKey) {
        p.drawImage(at, sprite.Keyed);
        return;
    }
    // ANDing the white-and-black mask keeps the board under white and clears it to black under the
    // picture. ORing the image, black where keyed, then paints the picture into the cleared
    // pixels.
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(at, sprite.AndMask);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(at, sprite.OrImage);
}

PrizeShow::PrizeShow(const Parts &parts) : m_parts(parts) {}

void PrizeShow::StartPrizeShow()
{
    Round &round = m_parts.round;
    BoardView &view = m_parts.view;
    Pacing &pacing = m_parts.pacing;
    view.lockForShow(true);
    const bool withPops = m_parts.voice.SoundEnabled();
    // The template, index 0, is a card of the board even before a deal.
    const QList<int> cards = round.indexes();
    // n counts balloon slots: every card in indexes, plus the template when indexes lacks it. For
    // example, {0,3,5} gives n = 3: cards 3 and 5 take slots 0 and 1, and the template takes slot
    // 2.
    const int n = int(cards.size()) + (round.contains(0) ? 0 : 1);
    m_parts.flight.start();
    if (m_parts.prizes.loaded()) {
        m_parts.flight.prepare(n);
        view.beginShow();
    }
    pacing.yield();

    int counter = 0;
    for (int index : cards) {
        if (view.closing())
            return;
        if (index == 0)
            continue;
        // The top-left is taken before the card is hidden and burst, and the balloon starts from
        // it.
        const QPoint stood = round.rect(index).topLeft();
        view.hideCard(index);
        round.burst(index);
        if (withPops)
            m_parts.voice.PlayPop(true);
        if (m_parts.prizes.loaded())
            spawnAt(counter, stood);
        ++counter;
        pacing.yield();
        // The pause depends on n, the number of slots in the show.
        pacing.sleep(Prize::popPause(n));
    }
    if (view.closing())
        return;
    const QPoint templateStood = round.rect(0).topLeft();
    view.hideCard(0);
    round.burst(0);
    // The board is unlocked once the template has burst, before any balloon flies.
    view.lockForShow(false);
    if (m_parts.voice.SoundEnabled())
        m_parts.voice.PlayPop(false);
    // Without loaded prizes, the flight started above is stopped and no balloon appears.
    if (!m_parts.prizes.loaded()) {
        m_parts.flight.stop();
        return;
    }
    spawnAt(counter, templateStood);
    pacing.yield();
    AnimateBalloons();
}

void PrizeShow::spawnAt(int index, QPoint cardTopLeft)
{
    const QPointF at = Prize::balloonStart(cardTopLeft);
    SpawnBalloon(index, float(at.x()), float(at.y()));
}

void PrizeShow::SpawnBalloon(int index, float x, float y)
{
    BalloonFlight &flight = m_parts.flight;
    const auto &sprites = m_parts.prizes.sprites();
    // An index outside the flight's slots, or an empty sprite table, spawns nothing.
    if (index < 0 || index >= int(flight.balloons().size()) || sprites.empty())
        return;
    Random::reseedFromClock();
    const int s = NextUnique(0, int(sprites.size()) - 1);
    // The step is the negated pick between SlowestStep and FastestStep.
    const int step = -PickRandom(Prize::SlowestStep, Prize::FastestStep);
    flight.spawn(index, QPointF(x, y), sprites[size_t(s)].Bounds.size(), s, step);
    m_parts.view.drawBalloon(flight.balloons()[size_t(index)]);
}

void PrizeShow::AnimateBalloons()
{
    BalloonFlight &flight = m_parts.flight;
    Pacing &pacing = m_parts.pacing;
    flight.start();
    while (flight.flying()) {
        const qint64 frameStart = pacing.now();
        const std::vector<Balloon> drawn = flight.frame();
        m_parts.view.drawShowFrame(drawn);
        pacing.yield();
        if (m_parts.view.closing())
            return;
        // The pace counts from the frame's start, so drawing does not slow the flight.
        pacing.sleep(int(qMax<qint64>(0, Prize::FramePace - (pacing.now() - frameStart))));
        // An empty frame ends the loop even while flying() holds, after that frame has been drawn
        // and paced.
        if (drawn.empty())
            break;
    }
    flight.stop();
    m_parts.view.endShow();
}

void PrizeShow::popAt(QPoint point)
{
    const int hit = m_parts.flight.popAt(point);
    // One pop is played per balloon hit, and only when there is an output device; a hit count of
    // zero plays nothing.
    for (int i = 0; i < hit; ++i)
        if (m_parts.voice.hasOutputDevice())
            m_parts.voice.PlayPop(false);
}
