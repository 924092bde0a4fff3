#include "prize/prize_show.h"
#include "app/form1.h"
#include "draw/decoration.h"
#include "draw/keyed.h"
#include "game/card_array.h"
#include "game/half_card.h"
#include "game/random.h"
#include "platform/pacing.h"
#include "platform/rounding.h"
#include "prize/balloon.h"
#include "prize/prize_sprite.h"
#include "sound/voice.h"

#include <QPainter>
#include <QPushButton>

namespace Prize {
int popPause(int cards)
{
    return cards > 0 ? roundHalfEven(double(PopPauseTotal) / cards) : 0;
}
}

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

PrizeShow::PrizeShow(Form1 &board) : m_board(board) {}

void PrizeShow::StartPrizeShow()
{
    Form1 &b = m_board;
    b.PicTool->setEnabled(false);
    b.Command1->setEnabled(false);
    const bool withPops = b.voice().SoundEnabled();
    const int n = b.Picture1->count();
    b.Animating = true;
    if (b.PrizesLoaded) {
        b.Balloons.assign(size_t(n), Balloon{});
        b.surface().setAutoRedraw(true);
        b.surface().setBackColor(Prize::ShowColour);
        b.update();
    }
    b.pacing().yield();

    int counter = 0;
    for (int index : b.Picture1->indexes()) {
        if (b.closing())
            return;
        HalfCard *card = b.Picture1->at(index);
        if (index == 0 || !card)
            continue;
        card->hide();
        card->surface().clearPicture();
        if (withPops)
            b.voice().PlayPop(true);
        if (b.PrizesLoaded)
            SpawnBalloon(counter, float(card->x() + Prize::BalloonOffsetX), float(card->y() + Prize::BalloonOffsetY));
        ++counter;
        b.pacing().yield();
        b.pacing().sleep(Prize::popPause(n));
    }
    if (b.closing())
        return;
    HalfCard *last = b.Picture1->templateCard();
    last->hide();
    last->surface().clearPicture();
    b.PicTool->setEnabled(true);
    b.Command1->setEnabled(true);
    if (b.voice().SoundEnabled())
        b.voice().PlayPop(false);
    if (!b.PrizesLoaded) {
        b.Animating = false;
        return;
    }
    SpawnBalloon(counter, float(last->x() + Prize::BalloonOffsetX), float(last->y() + Prize::BalloonOffsetY));
    b.pacing().yield();
    AnimateBalloons();
}

void PrizeShow::SpawnBalloon(int index, float x, float y)
{
    Form1 &b = m_board;
    const int sprites = int(b.PrizeSprites.size());
    if (index < 0 || index >= int(b.Balloons.size()) || sprites == 0)
        return;
    Random::reseedFromClock();
    const int s = NextUnique(0, sprites - 1);
    Balloon &balloon = b.Balloons[size_t(index)];
    const QRect bounds = b.PrizeSprites[size_t(s)].Bounds;
    balloon.Rect = QRect(roundHalfEven(x), roundHalfEven(y), bounds.width(), bounds.height());
    balloon.Alive = true;
    balloon.Sprite = qint16(s);
    balloon.Step = qint16(-PickRandom(Prize::SlowestStep, Prize::FastestStep));
    drawOnBoard(balloon);
    b.update();
}

void PrizeShow::drawOnBoard(const Balloon &balloon)
{
    const auto &sprites = m_board.PrizeSprites;
    if (balloon.Sprite >= 0 && size_t(balloon.Sprite) < sprites.size())
        drawBalloon(m_board.surface().image(), balloon, sprites[size_t(balloon.Sprite)], UseColourKeyBlit);
}

void PrizeShow::AnimateBalloons()
{
    Form1 &b = m_board;
    b.Animating = true;
    while (b.Animating) {
        const qint64 frameStart = b.pacing().now();
        b.surface().cls();
        int drawn = 0;
        for (Balloon &balloon : b.Balloons) {
            if (!balloon.Alive)
                continue;
            if (balloon.Rect.top() <= 0) {
                balloon.Alive = false;
            } else {
                drawOnBoard(balloon);
                ++drawn;
            }
            balloon.Rect.translate(0, balloon.Step);
        }
        b.update();
        b.pacing().yield();
        if (b.closing())
            return;
        // The pace counts from the frame's start, so drawing does not slow the flight.
        b.pacing().sleep(int(qMax<qint64>(0, Prize::FramePace - (b.pacing().now() - frameStart))));
        if (drawn == 0)
            break;
    }
    b.Animating = false;
    GradientV(b.surface().image(), 0, 0, b.width(), b.height(), Board::BoardTop, Board::BoardBottom, GradientVertical);
    b.surface().setAutoRedraw(false);
    b.update();
}

void PrizeShow::popAt(QPoint point)
{
    if (!m_board.Animating)
        return;
    for (Balloon &balloon : m_board.Balloons) {
        if (!balloon.Rect.contains(point))
            continue;
        balloon.Alive = false;
        if (m_board.voice().hasOutputDevice())
            m_board.voice().PlayPop(false);
    }
}
