#pragma once
#include <QImage>
#include <QRect>

class Surface;

// True where the system offers a colour-keyed stretch blit (always, off Windows);
// chooses the drawing path of DrawKeyed.
extern bool UseColourKeyBlit;

// A source box: a hidden picture box holding a loaded picture. Its surface's
// image is the picture drawn over the box's back colour, its surface's picture
// the file picture itself. Draws the source rectangle stretched into the target
// rectangle, the colour of the source's pixel (0, 0) left transparent.
void DrawKeyed(Surface &target, const QRect &targetRect, const Surface &source, const QRect &sourceRect);

// The mask path's one-bit mask of the whole source: 1 where the source has the
// colour of its pixel (1, 1). At most one exists, and only inside one drawing.
bool MakeMask(const Surface &source);
void FreeMask();

// The card background, a 130 x 150 picture from the resources.
QImage cardBackground();
