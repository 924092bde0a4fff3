#pragma once
#include "platform/picture_box.h"

#include <QPointF>

// What a half-card (or a joined card) asks of the board when the mouse is done with it.
class CardMouseHandler
{
public:
    virtual ~CardMouseHandler() = default;
    // The left button was released after a drag (or a plain click); hint: the
    // drag was made with exactly Ctrl held down.
    virtual void dragEnded(int index, bool hint) = 0;
    // The middle button was released on the piece.
    virtual void hintRequested(int index) = 0;
};

// One element of the board's half-card array: dragged with the left button,
// sent behind with the right, hinted with the middle.
class HalfCard : public PictureBox
{
    Q_OBJECT
public:
    HalfCard(int index, CardMouseHandler *handler, QWidget *parent);

    int index() const { return m_index; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
    CardMouseHandler *m_handler;
    bool m_dragging = false;
    bool m_hintDrag = false;
    QPointF m_grip;
};

// The modifier mask of the game's mouse rules: 1 Shift, 2 Ctrl, 4 Alt.
int modifierMask(Qt::KeyboardModifiers modifiers);
constexpr int CtrlMask = 2;
