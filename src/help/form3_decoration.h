#pragma once
#include <QList>
#include <QRect>
#include <QtGlobal>

class QImage;
class QWidget;

// The help window's light look, painted once while it loads into the window's
// own background: a vertical gradient over the whole inner area, flat buttons
// with a blue outline, and a blue outline one pixel outside the panel.
inline constexpr quint32 kForm3GradientTop = 0xFDF5F0;    // 0x00BBGGRR
inline constexpr quint32 kForm3GradientBottom = 0xF7DFD2;
inline constexpr quint32 kOutlineColour = 0xFF0000;        // blue
inline constexpr int kFlatInset = 2;

void decorateForm3(QWidget &window, const QList<QWidget *> &flatButtons, const QWidget &panel);

// Each channel runs linearly from the top colour on the first row of rect to
// the bottom colour on its last row.
void gradientV(QImage &surface, const QRect &rect, quint32 topBgr, quint32 bottomBgr);

// Hides the control's outer inset pixels on every side; they take no clicks.
void flatControl(QWidget &control, int inset);

// Moves a window of the given outer size to the middle of its whole screen.
void centreForm(QWidget &window, const QSize &outerSize);
