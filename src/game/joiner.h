#pragma once
#include "round/pair_rules.h"

class BoardView;
class Pacing;
class Round;
class Voice;

// Joining cards, and the spoken hint of a piece.
class Joiner
{
public:
    Joiner(Round &round, BoardView &view, Voice &voice, Pacing &pacing);

    // The join test, and the join, for the pair of the half-card at index.
    void Unisci(int index);
    // The word of the piece at index spoken, nothing joined.
    void speakHint(int index);

private:
    Round &m_round;
    BoardView &m_view;
    Voice &m_voice;
    Pacing &m_pacing;
};
