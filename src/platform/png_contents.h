#pragma once
#include <QByteArray>
#include <QtGlobal>

// What a whole PNG (its chunks whole, with right checksums: pngIsWhole) holds
// beyond its structure: the rows its header declares, and notes within limits.

// A PNG's ancillary chunks (text, colour profile, anything a decoder may pass
// over) larger than this together are refused before decoding: a picture's
// notes take a few kilobytes, and the decoder reads each text chunk whole.
constexpr qint64 MaxPngAncillaryBytes = 256 * 1024;
// What the compressed ones (zTXt, iTXt, iCCP) may inflate to, together.
constexpr qint64 MaxPngInflatedAncillaryBytes = 1024 * 1024;

// Whether the image data inflates to every row the header declares, each
// interlaced pass with its own. Inflated only up to the rows declared; a
// header beyond the picture limits is left to them.
bool pngHoldsEveryRow(const QByteArray &data);

// Whether the ancillary chunks are within the limits, stored and inflated;
// the compressed ones are inflated no further than the limit.
bool pngMetadataWithinLimits(const QByteArray &data);
