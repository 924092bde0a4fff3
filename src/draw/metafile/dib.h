#pragma once
#include "draw/metafile/byte_reader.h"

#include <QImage>
#include <QList>

// Device-independent bitmaps as metafiles carry them. Every field is checked
// against the bytes present; a bitmap that fails a check is a null image.
// Rgb: a table of RGB entries; PaletteIndices: 16-bit indices into the selected
// palette; Implicit: no table at all (monochrome brushes), a grey ramp stands in.
enum class DibColours { Rgb, PaletteIndices, Implicit };

struct DibOptions
{
    DibColours colours = DibColours::Rgb;
    QList<QRgb> palette;        // the selected logical palette, for PaletteIndices
    bool keepAlpha = false;     // 32-bit pixels carry premultiplied alpha (ALPHABLEND)
};

// The decoded picture, rows top-down; bottomUp tells how the file stored them,
// which decides where a source rectangle's y counts from.
struct Dib
{
    QImage image;
    bool bottomUp = true;
    // A source rectangle given in the DIB's own row order, in image rows.
    QRectF sourceRect(double x, double y, double width, double height) const;
};

// `info` holds the header and colour table, `bits` the pixel rows.
Dib decodeDib(const ByteReader &info, const ByteReader &bits, const DibOptions &options = {});
// Header, colour table and rows one after the other.
Dib decodePackedDib(const ByteReader &packed, const DibOptions &options = {});
// The device-dependent BITMAP16 of old WMF records (monochrome only).
QImage decodeBitmap16(const ByteReader &bitmap);
