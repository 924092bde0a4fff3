#pragma once
#include "draw/card_background.h"
#include "draw/mask.h"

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
