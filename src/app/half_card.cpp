/*
 * Turns mouse buttons on one half-card into calls on its CardMouseHandler, each carrying the
 * card's index.
 */
#include "app/half_card.h"

#include <QMouseEvent>

int modifierMask(Qt::KeyboardModifiers modifiers)
{
    // Bits 1, 2 and 4 stand for Shift, Ctrl and Alt, so Ctrl with Shift gives 3 and the hint test
    // against CtrlMask fails.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
           | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

HalfCard::HalfCard(int index, CardMouseHandler *handler, QWidget *parent)
    : PictureBox(parent), m_index(index), m_handler(handler)
{
}

void HalfCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_handler->grabbed(m_index, mapToParent(event->position()).toPoint(),
                           modifierMask(event->modifiers()) == CtrlMask);
    else if (event->button() == Qt::RightButton)
        m_handler->sentBehind(m_index);
}

void HalfCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton)
        m_handler->hintRequested(m_index);
    else if (event->button() == Qt::LeftButton)
        event->ignore();
}
