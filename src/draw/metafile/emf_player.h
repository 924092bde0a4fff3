#pragma once
#include "draw/metafile/byte_reader.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

class GdiCanvas;

struct EmfHeader
{
    QRectF bounds;              // device pixels of the reference device, inclusive
    QRectF frame;               // hundredths of a millimetre, inclusive
    QSizeF pixelsPerMm;         // of the reference device
    std::int64_t size = 0;      // bytes the header record takes
};

bool looksLikeEmf(const ByteReader &file);
std::optional<EmfHeader> readEmfHeader(const ByteReader &file);
void playEmf(const ByteReader &file, const EmfHeader &header, GdiCanvas &canvas);
