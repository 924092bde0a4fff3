#include "help/form3_decoration.h"

#include "draw/decoration.h"

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

void decorateForm3(QWidget &window, const QList<QWidget *> &flatButtons, const QWidget &panel)
{
    QImage background(window.size(), QImage::Format_RGB32);
    GradientV(background, 0, 0, background.width(), background.height(), kForm3GradientTop,
              kForm3GradientBottom, GradientVertical);
    for (QWidget *button : flatButtons) {
        FlatControl(button, FlatInset);
        const QRect r = button->geometry();
        // This window's button outlines end one pixel short of the other
        // windows', touching the clipped button on its right and bottom sides.
        outlineBox(background, r.left(), r.top(), r.left() + r.width() - 2, r.top() + r.height() - 2);
    }
    const QRect p = panel.geometry();
    outlineBox(background, p.left() - 1, p.top() - 1, p.left() + p.width(), p.top() + p.height());

    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, QPixmap::fromImage(background));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}
