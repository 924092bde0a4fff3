#include "app/half_card.h"

#include <QMouseEvent>

int modifierMask(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
           | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

HalfCard::HalfCard(int index, CardMouseHandler *handler, QWidget *parent)
    : PictureBox(parent), m_index(index), m_handler(handler)
{
}

void HalfCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_hintDrag = modifierMask(event->modifiers()) == CtrlMask;
        m_grip = event->position();
    } else if (event->button() == Qt::RightButton) {
        m_handler->sentBehind(m_index);
    }
}

void HalfCard::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(mapToParent(event->position() - m_grip).toPoint());
}

void HalfCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        // The handler may remove this very piece; it is then hidden at once and deleted later.
        m_handler->dragEnded(m_index, m_hintDrag);
    } else if (event->button() == Qt::MiddleButton) {
        m_handler->hintRequested(m_index);
    }
}
