#pragma once
#include <QImage>
#include <QRgb>

class QWidget;

// The light look every window wears: vertical gradients, flat controls with a
// thin blue outline drawn beneath them, dialogs centred on the screen.

constexpr int GradientHorizontal = 0;
constexpr int GradientVertical = 1;
// The blue of every outline, 0x00BBGGRR.
constexpr quint32 OutlineColour = 0xFF0000;
// Pixels clipped from every side of a flat control.
constexpr int FlatInset = 2;

// The colour of step `index` of `steps` running linearly from `first` to
// `last`: the first step has the first colour and the last step the last.
QRgb gradientColour(int index, int steps, quint32 first, quint32 last);

// Fills (left, top, right, bottom), right and bottom just outside the painted
// area, with colour1 at the top (or left) edge and colour2 at the bottom (or right).
void GradientV(QImage &surface, int left, int top, int right, int bottom, quint32 colour1,
               quint32 colour2, int mode);

// A one-pixel outline through the corner pixels (x1, y1) and (x2, y2).
void outlineBox(QImage &surface, int x1, int y1, int x2, int y2, quint32 colour = OutlineColour);

// Clips a control to its inner rectangle, inset pixels in from every side: the
// clipped pixels are neither shown nor clickable.
void FlatControl(QWidget *control, int inset);

// Moves a window to the middle of its whole screen.
void CentreForm(QWidget *window);

// Every child of the window whose "Tag" property is "Flat" (and, with
// visibleOnly, that is not hidden) is clipped and outlined on the outline surface.
void FlattenTaggedControls(QWidget *window, QImage &outlineSurface, bool visibleOnly);
// One such control, clipped and outlined.
void FlattenControl(QWidget *control, QImage &outlineSurface);

// The flat tag, as controls carry it in their "Tag" property.
inline constexpr const char *FlatTag = "Flat";
