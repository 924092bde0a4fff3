#pragma once
#include "game/half_card.h"

#include <QRect>

class Form1;

// Two halves join when the gap between the left half's right edge and the
// right half's left edge, and the difference of their tops, are both at most
// snap pixels.
bool halvesJoin(const QRect &left, const QRect &right, int snap);

// Joining cards and the mouse rules of the pieces on the board.
class Joiner : public CardMouseHandler
{
public:
    explicit Joiner(Form1 &board);

    // The join test, and the join, for the pair of the half-card at index.
    void Unisci(int index);

    void dragEnded(int index, bool hint) override;
    void hintRequested(int index) override;

private:
    void speakHint(int index);

    Form1 &m_board;
};
