#pragma once
#include <QSet>

// Which of the board's keys went down on the board itself. A release acts only
// when its press came to the board: a dialog or a menu that closes on the press
// must not hand the release on to the board. A held key is one press: the
// presses and releases that auto-repeat adds do not count.
class BoardKeys
{
public:
    void pressed(int key, bool onBoard, bool autoRepeat);
    // True when this release ends a press that the board received.
    bool released(int key, bool onBoard, bool autoRepeat);

private:
    QSet<int> m_down;
};
