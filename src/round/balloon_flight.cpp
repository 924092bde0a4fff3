/*
 * Keeps a show's balloons in fixed places: prepare or assign fills them, spawn sets one going,
 * frame retires and moves them, and popAt knocks them out only while the flight runs.
 */
#include "round/balloon_flight.h"
#include "platform/rounding.h"

void BalloonFlight::prepare(int places)
{
    // A negative count gives no places.
    m_balloons.assign(size_t(qMax(0, places)), Balloon{});
}

void BalloonFlight::assign(std::vector<Balloon> balloons)
{
    m_balloons = std::move(balloons);
}

void BalloonFlight::clear()
{
    m_balloons.clear();
}

bool BalloonFlight::spawn(int index, QPointF at, QSize size, int sprite, int step)
{
    if (index < 0 || index >= int(m_balloons.size()))
        return false;
    Balloon &balloon = m_balloons[size_t(index)];
    balloon.Rect = QRect(roundHalfEven(at.x()), roundHalfEven(at.y()), size.width(), size.height());
    balloon.Alive = true;
    balloon.Sprite = qint16(sprite);
    balloon.Step = qint16(step);
    return true;
}

std::vector<Balloon> BalloonFlight::frame()
{
    std::vector<Balloon> drawn;
    for (Balloon &balloon : m_balloons) {
        if (!balloon.Alive)
            continue;
        if (balloon.Rect.top() <= 0)
            balloon.Alive = false;
        else
            drawn.push_back(balloon);
        // The move comes after the copy, so the drawn balloons stand where they were at the
        // frame's start; a retiring balloon still moves.
        balloon.Rect.translate(0, balloon.Step);
    }
    return drawn;
}

int BalloonFlight::popAt(QPoint point)
{
    if (!m_flying)
        return 0;
    int hit = 0;
    for (Balloon &balloon : m_balloons) {
        if (!balloon.Rect.contains(point))
            continue;
        balloon.Alive = false;
        ++hit;
    }
    return hit;
}
