#pragma once
#include "draw/metafile/byte_reader.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

class GdiCanvas;

struct WmfHeader
{
    bool placeable = false;
    QRectF bounds;              // logical units: the placeable box, else the first window, else empty
    double unitsPerInch = 0;    // placeable only
    std::int64_t recordsOffset = 0;
};

inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

bool looksLikeWmf(const ByteReader &file);
// The header, and for a file without the placeable header its window from the records.
std::optional<WmfHeader> readWmfHeader(const ByteReader &file);
// The window is mapped onto the whole picture of `pictureSize` pixels.
void playWmf(const ByteReader &file, const WmfHeader &header, QSizeF pictureSize, GdiCanvas &canvas);
