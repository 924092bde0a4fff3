#pragma once
#include <QPoint>
#include <QPointF>

// The prize show's timing and where its balloons start.
namespace Prize {
// The whole pause after the popped cards adds up to less than this, in milliseconds.
constexpr int PopPauseTotal = 3000;
// One frame of the flight, in milliseconds.
constexpr int FramePace = 50;
// A balloon rises this many pixels a frame, drawn at random between the two.
constexpr int SlowestStep = 2;
constexpr int FastestStep = 4;
// A balloon starts at the middle of its card.
constexpr int BalloonOffsetX = 65;
constexpr int BalloonOffsetY = 75;

// The pause after each popped card of a show of n cards (halves to even).
int popPause(int cards);
// Where the balloon of a card standing at cardTopLeft starts.
QPointF balloonStart(QPoint cardTopLeft);
}
