#pragma once
#include "draw/mask.h"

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

// The file picture of a source box drawn as it is, with its own alpha: what a
// GIF's transparent colour, a PNG's alpha or a metafile leaves unpainted shows
// the target.
void DrawWithOwnAlpha(Surface &target, const QRect &targetRect, const Surface &source, const QRect &sourceRect);

// The picture with every opaque pixel of the key colour (0xAARRGGBB, alpha
// ignored) made fully transparent, ARGB32 premultiplied.
QImage withKeyTransparent(QImage picture, QRgb key);
