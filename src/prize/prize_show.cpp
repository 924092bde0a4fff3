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
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(at, sprite.AndMask);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(at, sprite.OrImage);
}

PrizeShow::PrizeShow(const Parts &parts) : m_parts(parts) {}

void PrizeShow::StartPrizeShow()
{
    Round &round = m_parts.round;
    m_parts.view.lockForShow(true);
    m_withPops = m_parts.voice.SoundEnabled();
    // The template, index 0, is a card of the board even before a deal.
    m_cards = round.indexes();
    m_cards.removeAll(0);
    m_showSize = int(m_cards.size()) + 1;
    m_parts.flight.start();
    if (m_parts.prizes.loaded()) {
        m_parts.flight.prepare(m_showSize);
        m_parts.view.beginShow();
    }
    burstCard(++m_run, 0);
}

void PrizeShow::burstCard(int run, int counter)
{
    Round &round = m_parts.round;
    if (run != m_run || m_parts.view.closing())
        return;
    if (counter == m_cards.size()) {
        burstTemplate(counter);
        return;
    }
    const int index = m_cards.at(counter);
    const QPoint stood = round.rect(index).topLeft();
    m_parts.view.hideCard(index);
    round.burst(index);
    const int popping = m_withPops ? m_parts.voice.PlayPop(true) : 0;
    if (m_parts.prizes.loaded())
        spawnAt(counter, stood);
    m_parts.pacing.after(popping + Prize::popPause(m_showSize), &m_parts.owner,
                         [this, run, counter] { burstCard(run, counter + 1); });
}

void PrizeShow::burstTemplate(int counter)
{
    Round &round = m_parts.round;
    const QPoint templateStood = round.rect(0).topLeft();
    m_parts.view.hideCard(0);
    round.burst(0);
    m_parts.view.lockForShow(false);
    if (m_parts.voice.SoundEnabled())
        m_parts.voice.PlayPop(false);
    if (!m_parts.prizes.loaded()) {
        m_parts.flight.stop();
        return;
    }
    spawnAt(counter, templateStood);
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
    if (index < 0 || index >= int(flight.balloons().size()) || sprites.empty())
        return;
    Random::reseedFromClock();
    const int s = NextUnique(0, int(sprites.size()) - 1);
    const int step = -PickRandom(Prize::SlowestStep, Prize::FastestStep);
    flight.spawn(index, QPointF(x, y), sprites[size_t(s)].Bounds.size(), s, step);
    m_parts.view.drawBalloon(flight.balloons()[size_t(index)]);
}

void PrizeShow::AnimateBalloons()
{
    m_parts.flight.start();
    flyFrame(++m_run);
}

void PrizeShow::flyFrame(int run)
{
    BalloonFlight &flight = m_parts.flight;
    Pacing &pacing = m_parts.pacing;
    if (run != m_run || m_parts.view.closing())
        return;
    if (!flight.flying()) {
        endFlight(run);
        return;
    }
    const qint64 frameStart = pacing.now();
    const std::vector<Balloon> drawn = flight.frame();
    m_parts.view.drawShowFrame(drawn);
    // The pace counts from the frame's start, so drawing does not slow the flight.
    const int pause = int(qMax<qint64>(0, Prize::FramePace - (pacing.now() - frameStart)));
    if (drawn.empty())
        pacing.after(pause, &m_parts.owner, [this, run] { endFlight(run); });
    else
        pacing.after(pause, &m_parts.owner, [this, run] { flyFrame(run); });
}

void PrizeShow::endFlight(int run)
{
    if (run != m_run || m_parts.view.closing())
        return;
    m_parts.flight.stop();
    m_parts.view.endShow();
}

void PrizeShow::popAt(QPoint point)
{
    const int hit = m_parts.flight.popAt(point);
    for (int i = 0; i < hit; ++i)
        if (m_parts.voice.hasOutputDevice())
            m_parts.voice.PlayPop(false);
}
