#include "app/board_keys.h"

void BoardKeys::pressed(int key, bool onBoard, bool autoRepeat)
{
    if (autoRepeat)
        return;
    if (onBoard)
        m_down.insert(key);
    else
        m_down.remove(key);
}

bool BoardKeys::released(int key, bool onBoard, bool autoRepeat)
{
    if (autoRepeat)
        return false;
    return m_down.remove(key) && onBoard;
}
