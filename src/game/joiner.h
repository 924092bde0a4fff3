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

    // The join test, and the join, for the pair of the half-card at index;
    // the round ends when that was its last pair.
    void Unisci(int index);
    // The pointer lets go of its piece: with hint its word is spoken, otherwise
    // it joins if it can. True when it joined; the round's end is left to endIfLast.
    bool letGo(int pointer, bool hint);
    // After the joins of one instant: the board paints, then the round ends if
    // they joined its last pairs, once however many joins ask.
    void endIfLast();
    // The word of the piece at index spoken, nothing joined.
    void speakHint(int index);

private:
    // The pair of the half at index joined, drawn and spoken; false when its halves lie apart.
    bool join(int index);

    Round &m_round;
    BoardView &m_view;
    Voice &m_voice;
    Pacing &m_pacing;
};
