#pragma once
#include "platform/picture_box.h"
#include "platform/picture_loader.h"

// What a half-card (or a joined card) asks of the board when the mouse presses it.
class CardMouseHandler
{
public:
    virtual ~CardMouseHandler() = default;
    // The left button was pressed on the piece, at a point of the board; hint:
    // exactly Ctrl was held down. Its drag and drop are the board's.
    virtual void grabbed(int index, QPoint where, bool hint) = 0;
    // The middle button was released on the piece: it comes on top and speaks.
    virtual void hintRequested(int index) = 0;
    // The right button was pressed on the piece: it goes behind the others.
    virtual void sentBehind(int index) = 0;
};

// One element of the board's half-card array: drawn where the round has it,
// grabbed with the left button (the board follows the drag), sent behind with
// the right, hinted with the middle.
class HalfCard : public PictureBox
{
    Q_OBJECT
public:
    HalfCard(int index, CardMouseHandler *handler, QWidget *parent);

    int index() const { return m_index; }
    // The picture a left half was dealt with, which its join draws whole: the
    // file may be replaced or removed before the join.
    const Picture &picture() const { return m_picture; }
    void setPicture(const Picture &picture) { m_picture = picture; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
    CardMouseHandler *m_handler;
    Picture m_picture;
};

// The modifier mask of the game's mouse rules: 1 Shift, 2 Ctrl, 4 Alt.
int modifierMask(Qt::KeyboardModifiers modifiers);
constexpr int CtrlMask = 2;
