#pragma once
#include <QSet>

// Which of the board's keys went down on the board itself. A release acts only
// when its press came to the board: a dialog or a menu that closes on the press
// must not hand the release on to the board. A held key is one press: repeats
// that the toolkit marks, and further presses of a key that is still down (the
// way X sends repeats once asked to, see platform/held_keys.h), do not count.
class BoardKeys
{
public:
    void pressed(int key, bool onBoard, bool autoRepeat);
    // True when this release ends a press that the board received.
    bool released(int key, bool onBoard, bool autoRepeat);
    // The program lost the keyboard: releases may go elsewhere.
    void forget();

private:
    QSet<int> m_held;
    QSet<int> m_pressedOnBoard;
};
