#pragma once
#include <QImage>

class Surface;

// The mask path's one-bit mask of the whole source: bit 1 (white) where the
// source's image has the colour of its pixel (1, 1), bit 0 (black) elsewhere.
// At most one exists, and only inside one drawing. True when the mask exists.
bool MakeMask(const Surface &source);
// Harmless when there is no mask.
void FreeMask();
// The mask MakeMask made; a null image when there is none.
const QImage &SharedMask();
