/*
 * Paints the shared window look onto QImage surfaces and widgets: per-row or per-column gradients
 * whose colours come from gradientColour, one-pixel outlines, controls clipped by a mask inset
 * from every side, and windows centred on their screen. FlattenTaggedControls finds the controls
 * tagged Flat and hands each to FlattenControl, which clips it and draws its outline on the
 * surface beneath, so the outline shows through the clipped border.
 */
#include "draw/decoration.h"
#include "platform/colour.h"
#include "platform/rounding.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {
// Colours are 0x00BBGGRR: shift 0 gives red, 8 green and 16 blue.
int channel(quint32 colour, int shift)
{
    return int((colour >> shift) & 0xFF);
}
}

QRgb gradientColour(int index, int steps, quint32 first, quint32 last)
{
    if (steps <= 1)
        return rgbFromBgr(first);
    const double t = double(index) / double(steps - 1);
    auto mix = [&](int shift) {
        const int a = channel(first, shift);
        const int b = channel(last, shift);
        // Example: steps 5 and index 2 give t = 0.5; a channel running from 0 to 255 gives 127.5,
        // rounded half-even to 128.
        return roundHalfEven(a + (b - a) * t);
    };
    return qRgb(mix(0), mix(8), mix(16));
}

void GradientV(QImage &surface, int left, int top, int right, int bottom, quint32 colour1,
               quint32 colour2, int mode)
{
    const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & surface.rect();
    if (area.isEmpty())
        return;
    QPainter p(&surface);
    if (mode == GradientVertical) {
        // Steps span the whole requested band, not its clipped part, so a band partly off the
        // surface keeps its colours.
        const int steps = bottom - top;
        for (int y = area.top(); y <= area.bottom(); ++y)
            p.fillRect(QRect(area.left(), y, area.width(), 1), QColor(gradientColour(y - top, steps, colour1, colour2)));
    } else {
        const int steps = right - left;
        for (int x = area.left(); x <= area.right(); ++x)
            p.fillRect(QRect(x, area.top(), 1, area.height()), QColor(gradientColour(x - left, steps, colour1, colour2)));
    }
}

void outlineBox(QImage &surface, int x1, int y1, int x2, int y2, quint32 colour)
{
    QPainter p(&surface);
    p.setPen(QPen(colourFromBgr(colour), 0));
    p.setBrush(Qt::NoBrush);
    // A stroked QRect covers one pixel more than its size, so this outline lands on x2 and y2.
    p.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void FlatControl(QWidget *control, int inset)
{
    if (!control)
        return;
    control->setMask(QRegion(inset, inset, control->width() - 2 * inset, control->height() - 2 * inset));
}

void CentreForm(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    // Centred on the full screen geometry, not the available area.
    window->move(whole.left() + (whole.width() - window->width()) / 2,
                 whole.top() + (whole.height() - window->height()) / 2);
}

void FlattenTaggedControls(QWidget *window, QImage &outlineSurface, bool visibleOnly)
{
    if (!window)
        return;
    const auto controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // Controls of the window's own dialogs belong to those windows.
        if (control->window() != window || control->property("Tag").toString() != QLatin1String(FlatTag))
            continue;
        if (visibleOnly && control->isHidden())
            continue;
        FlattenControl(control, outlineSurface);
    }
}

void FlattenControl(QWidget *control, QImage &outlineSurface)
{
    FlatControl(control, FlatInset);
    const QRect g = control->geometry();
    outlineBox(outlineSurface, g.left(), g.top(), g.left() + g.width() - 1, g.top() + g.height() - 1);
}
