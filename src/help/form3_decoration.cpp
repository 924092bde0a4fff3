#include "help/form3_decoration.h"

#include "platform/colour.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {
// Gradient stops sit on the centres of the first and last rows.
constexpr qreal kPixelCentre = 0.5;

// A one-pixel outline through the corner pixels (x1, y1) and (x2, y2).
void outlineBox(QPainter &painter, int x1, int y1, int x2, int y2)
{
    painter.drawRect(x1, y1, x2 - x1, y2 - y1);
}
}

void gradientV(QImage &surface, const QRect &rect, quint32 topBgr, quint32 bottomBgr)
{
    QLinearGradient gradient(0, rect.top() + kPixelCentre, 0, rect.bottom() + kPixelCentre);
    gradient.setColorAt(0, colourFromBgr(topBgr));
    gradient.setColorAt(1, colourFromBgr(bottomBgr));
    QPainter painter(&surface);
    painter.fillRect(rect, gradient);
}

void flatControl(QWidget &control, int inset)
{
    control.setMask(QRegion(inset, inset, control.width() - 2 * inset, control.height() - 2 * inset));
}

void centreForm(QWidget &window, const QSize &outerSize)
{
    const QRect screen = window.screen()->geometry();
    window.move(screen.left() + (screen.width() - outerSize.width()) / 2,
                screen.top() + (screen.height() - outerSize.height()) / 2);
}

void decorateForm3(QWidget &window, const QList<QWidget *> &flatButtons, const QWidget &panel)
{
    QImage background(window.size(), QImage::Format_RGB32);
    gradientV(background, background.rect(), kForm3GradientTop, kForm3GradientBottom);

    QPainter painter(&background);
    painter.setPen(colourFromBgr(kOutlineColour));
    for (QWidget *button : flatButtons) {
        flatControl(*button, kFlatInset);
        const QRect r = button->geometry();
        // This window's button outlines end one pixel short, touching the
        // clipped button on its right and bottom sides.
        outlineBox(painter, r.left(), r.top(), r.left() + r.width() - 2, r.top() + r.height() - 2);
    }
    const QRect p = panel.geometry();
    outlineBox(painter, p.left() - 1, p.top() - 1, p.left() + p.width(), p.top() + p.height());
    painter.end();

    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, QPixmap::fromImage(background));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}
