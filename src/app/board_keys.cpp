/*
 * Tracks which watched keys are down and whether each press reached the board, so a release counts
 * only when its press and the release itself both land on the board.
 */
#include "app/board_keys.h"

void BoardKeys::pressed(int key, bool onBoard, bool autoRepeat)
{
    if (autoRepeat || m_held.contains(key))
        return;
    m_held.insert(key);
    if (onBoard)
        m_pressedOnBoard.insert(key);
    else
        m_pressedOnBoard.remove(key);
}

bool BoardKeys::released(int key, bool onBoard, bool autoRepeat)
{
    if (autoRepeat)
        return false;
    m_held.remove(key);
    return m_pressedOnBoard.remove(key) && onBoard;
}

void BoardKeys::forget()
{
    m_held.clear();
    m_pressedOnBoard.clear();
}
