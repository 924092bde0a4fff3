/*
 * A widget that shows its Surface's image. The setters resize the widget and the surface together,
 * callers draw on surface(), and refresh schedules a repaint that copies only the damaged
 * rectangle from the image.
 */
#include "platform/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Every pixel comes from the image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBounds(int x, int y, int width, int height)
{
    setGeometry(x, y, width, height);
    m_surface.resize(width, height);
}

void PictureBox::setBoxSize(int width, int height)
{
    resize(width, height);
    m_surface.resize(width, height);
}

void PictureBox::refresh()
{
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawImage(event->rect(), m_surface.image(), event->rect());
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    m_surface.resize(width(), height());
    QWidget::resizeEvent(event);
}
