#pragma once
#include "platform/png_contents.h"

#include <QByteArray>

// Whether a raster picture's file holds the whole picture, told from its
// structure before anything decodes it. Qt's readers draw what they can of a
// cut or damaged file (a grey or black remainder) and say nothing; a picture
// that does not decode whole is not shown at all.

// Progressive JPEGs with more scans than this are refused: each scan is a
// pass over the whole picture, and encoders write about ten.
constexpr int MaxJpegScans = 100;

enum class PictureFault {
    None,
    // Cut short, or its structure broken (a chunk's checksum, a block's length).
    Damaged,
    // A JPEG of more than MaxJpegScans scans.
    TooManyScans,
    // A PNG whose ancillary chunks are beyond MaxPngAncillaryBytes or MaxPngInflatedAncillaryBytes.
    LargeMetadata,
};

// For the formats pictureFormat names ("gif", "bmp", "png", "jpeg", "webp");
// None for any other.
PictureFault rasterFault(const QByteArray &data, const QByteArray &format);

// A JPEG's markers walked from its start: the scans it holds (SOS markers) and
// whether its end marker is reached through whole segments.
struct JpegLayout
{
    bool whole = false;
    int scans = 0;
};
JpegLayout jpegLayout(const QByteArray &data);

// A GIF whose blocks are whole up to its trailer, with at least one frame.
bool gifIsWhole(const QByteArray &data);

// A PNG whose chunks are whole, with right checksums, up to IEND.
bool pngIsWhole(const QByteArray &data);

// A BMP that holds all the pixel bytes its header declares (uncompressed), or
// whose run-length stream reaches its end code.
bool bmpIsWhole(const QByteArray &data);

// A WebP whose RIFF chunks all lie within the file and fill what its header declares.
bool webpIsWhole(const QByteArray &data);

// A whole WebP whose frames fit its canvas: an extended file's animation frames
// lie within the canvas, and every frame's bitstream is the size its frame (or
// the canvas, for a still picture) declares.
bool webpFramesFitCanvas(const QByteArray &data);
