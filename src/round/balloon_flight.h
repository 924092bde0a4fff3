#pragma once
#include "round/balloon.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <vector>

// The balloons of a prize show and their flight up the board (the first
// design's Balloons and Animating). It knows places and steps only; the board
// draws what a frame gives it.
class BalloonFlight
{
public:
    // A show of so many cards: a place for each balloon, none flying yet.
    void prepare(int places);
    // The balloons of a flight under way, as they are.
    void assign(std::vector<Balloon> balloons);
    // Releases every place.
    void clear();

    // The flight runs until stopped, or until no balloon is left to draw.
    void start() { m_flying = true; }
    void stop() { m_flying = false; }
    bool flying() const { return m_flying; }

    // A balloon of a sprite of that size at its place, its top-left corner at
    // `at` rounded to whole pixels, rising step pixels a frame (negative is up).
    // False when there is no such place.
    bool spawn(int index, QPointF at, QSize size, int sprite, int step);
    // One frame: a living balloon whose top has reached the board's top retires;
    // the others are to be drawn where they stand, returned in drawing order.
    // Then every balloon that lived at the frame's start moves by its step.
    std::vector<Balloon> frame();
    // A click at a point while the flight runs: every balloon there pops, even
    // one already gone from that place. Returns how many were hit.
    int popAt(QPoint point);

    const std::vector<Balloon> &balloons() const { return m_balloons; }

private:
    std::vector<Balloon> m_balloons;
    bool m_flying = false;
};
