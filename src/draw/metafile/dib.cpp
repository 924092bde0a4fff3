/*
 * Decodes device-independent bitmaps, and the monochrome BITMAP16 form, into QImages, and rejects
 * input whose header, table or pixel bytes fail a bounds or range check. decodeDib calls
 * readHeader to check and normalise the header into a DibHeader. It then calls readColourTable to
 * build the table for depths up to 8, and decodeRle or decodeRgb to fill the image. Every row goes
 * through scanLine, which flips bottom-up files so the image is always stored top-down, and the
 * returned Dib records the file's row order for sourceRect. decodePackedDib uses bitsEnd to split
 * one buffer into the info and bits readers.
 */
#include "draw/metafile/dib.h"

#include "draw/metafile/limits.h"

#include <optional>

namespace {
// Compression codes that readHeader's switch accepts; it rejects any other value.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
// A size of 12 selects the short core layout with 16-bit fields, and 40 or more the longer layout;
// sizes in between, and sizes above 1024, are refused.
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kMaxHeaderSize = 1024;

struct DibHeader
{
    std::int64_t width = 0;
    std::int64_t height = 0;   // positive: bottom-up rows
    int bpp = 0;
    std::uint32_t compression = kBiRgb;
    std::int64_t colourCount = 0;
    // Byte offset of the colour table within the info reader: the header size, plus 12 when three
    // masks follow a 40-byte header.
    std::int64_t tableOffset = 0;
    // Bytes per table entry: 4 for the long header, 3 for the core header, 2 for palette indices,
    // 0 when no table is stored.
    int entrySize = 4;
    std::uint32_t masks[4] = {0, 0, 0, 0};
};

// End of the header and colour table, where packed pixel rows begin: a 40-byte header with 256
// four-byte entries gives 1064.
std::int64_t bitsEnd(const DibHeader &h)
{
    return h.tableOffset + h.colourCount * h.entrySize;
}

// Reads through a copy, so the caller's reader keeps its position; any field out of range gives
// nullopt.
std::optional<DibHeader> readHeader(const ByteReader &info, DibColours colours)
{
    ByteReader r = info;
    DibHeader h;
    const std::uint32_t size = r.u32();
    // The whole declared header must lie in the buffer before any field after the size is read.
    if (!r.ok() || size > kMaxHeaderSize || !r.has(0, size))
        return std::nullopt;
    if (size == kCoreHeaderSize) {
        h.width = r.u16();
        h.height = r.u16();
        r.u16();
        h.bpp = r.u16();
        h.entrySize = 3;
    } else if (size >= kInfoHeaderSize) {
        h.width = r.i32();
        h.height = r.i32();
        r.u16();
        h.bpp = r.u16();
        h.compression = r.u32();
        r.skip(12);
        h.colourCount = r.u32();
        r.u32();
        if (size >= 52) {
            h.masks[0] = r.u32();
            h.masks[1] = r.u32();
            h.masks[2] = r.u32();
        }
        if (size >= 56)
            h.masks[3] = r.u32();
    } else {
        return std::nullopt;
    }
    if (!r.ok())
        return std::nullopt;
    if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32)
        return std::nullopt;
    // The sign of the height only gives the row order, so the side and pixel-count limits use its
    // magnitude.
    const std::int64_t rows = h.height < 0 ? -h.height : h.height;
    if (h.width <= 0 || rows == 0 || h.width > metafile_limits::kMaxDibSide
        || rows > metafile_limits::kMaxDibSide || h.width * rows > metafile_limits::kMaxDibPixels)
        return std::nullopt;
    switch (h.compression) {
    case kBiRgb:
        break;
    // Run-length data is accepted only at its own depth and only bottom-up, which decodeRle relies
    // on when it compares row with height.
    case kBiRle8:
        if (h.bpp != 8 || h.height < 0)
            return std::nullopt;
        break;
    case kBiRle4:
        if (h.bpp != 4 || h.height < 0)
            return std::nullopt;
        break;
    case kBiBitfields:
        if (h.bpp != 16 && h.bpp != 32)
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    h.tableOffset = size;
    // A 40-byte header has no room for masks, so for bitfields they come from the next 12 bytes
    // and the colour table starts after them.
    if (h.compression == kBiBitfields && size == kInfoHeaderSize) {
        ByteReader m = info.sub(size, 12);
        h.masks[0] = m.u32();
        h.masks[1] = m.u32();
        h.masks[2] = m.u32();
        if (!m.ok())
            return std::nullopt;
        h.tableOffset += 12;
    }
    // A count of zero means the full table for the depth, 16 entries at 4 bits. A count larger
    // than the depth can index is refused. Deeper bitmaps may declare up to 65536 entries, which
    // bitsEnd counts although no table is read.
    if (h.bpp <= 8) {
        const std::int64_t most = std::int64_t(1) << h.bpp;
        if (h.colourCount == 0)
            h.colourCount = most;
        if (h.colourCount > most)
            return std::nullopt;
    } else if (h.colourCount > 65536) {
        return std::nullopt;
    }
    // The entry size set here decides where bitsEnd places packed pixels, so it must match how
    // readColourTable steps through the entries.
    if (colours == DibColours::PaletteIndices)
        h.entrySize = 2;
    else if (colours == DibColours::Implicit)
        h.entrySize = 0;
    return h;
}

// Returns an empty table above 8 bits. It sets *ok to false only when the declared table runs past
// the info bytes.
QList<QRgb> readColourTable(const ByteReader &info, const DibHeader &h, const DibOptions &options,
                            bool *ok)
{
    QList<QRgb> table;
    if (h.bpp > 8)
        return table;
    if (options.colours == DibColours::Implicit) {
        // A ramp from black to white: at 1 bit the entries are 0 and 255; at 4 bits each step is
        // 17.
        const int n = 1 << h.bpp;
        for (int i = 0; i < n; ++i) {
            const int grey = i * 255 / (n - 1);
            table.append(qRgb(grey, grey, grey));
        }
        return table;
    }
    ByteReader r = info.sub(h.tableOffset, h.colourCount * h.entrySize);
    if (!r.ok()) {
        // Some writers trim the table; the bitmap is unusable without it.
        *ok = false;
        return table;
    }
    table.reserve(h.colourCount);
    for (std::int64_t i = 0; i < h.colourCount; ++i) {
        if (options.colours == DibColours::PaletteIndices) {
            const int index = r.u16();
            // Indices past the selected palette become black instead of failing the bitmap.
            table.append(index < options.palette.size() ? options.palette.at(index) : qRgb(0, 0, 0));
        } else {
            const int b = r.u8(), g = r.u8(), red = r.u8();
            if (h.entrySize == 4)
                r.u8();
            table.append(qRgb(red, g, b));
        }
    }
    return table;
}

// One channel of a packed pixel: its mask, the position of the mask's lowest set bit, and the
// largest value the field holds after shifting.
struct Field
{
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t max = 0;
};

// Mask 0x7C00 gives shift 10 and max 31. A zero mask returns before the loop, which would never
// end, so max stays zero.
Field fieldOf(std::uint32_t mask)
{
    Field f;
    f.mask = mask;
    if (mask == 0)
        return f;
    while (!((mask >> f.shift) & 1u))
        ++f.shift;
    f.max = mask >> f.shift;
    return f;
}

// Scales the field to 0..255: with max 31, a field of 16 gives 16*255/31 = 131. A zero max gives
// 0.
int channel(std::uint32_t px, const Field &f)
{
    if (f.max == 0)
        return 0;
    return int(std::uint64_t((px & f.mask) >> f.shift) * 255 / f.max);
}

// Rows are written into `image` top-down; `row` counts from the file's first row.
uchar *scanLine(QImage &image, const DibHeader &h, std::int64_t row)
{
    // Bottom-up files are flipped: with height 10, file row 0 lands on image row 9.
    const std::int64_t y = h.height > 0 ? h.height - 1 - row : row;
    return image.scanLine(int(y));
}

bool decodeRgb(QImage &image, const ByteReader &bits, const DibHeader &h, const QList<QRgb> &table,
               bool keepAlpha)
{
    const std::int64_t rows = h.height < 0 ? -h.height : h.height;
    // Rows are padded to 32 bits: three 24-bit pixels are 72 bits, rounded up to 96, so 12 bytes.
    const std::int64_t stride = ((h.width * h.bpp + 31) / 32) * 4;
    // The whole pixel area is checked once here, so the per-pixel reads below rely on it.
    if (!bits.has(0, stride * rows))
        return false;
    Field fields[3];
    // 16-bit pixels without bitfields use fixed masks, giving three 5-bit channels.
    if (h.compression == kBiBitfields || (h.bpp == 16)) {
        std::uint32_t m[3] = {h.masks[0], h.masks[1], h.masks[2]};
        if (h.compression != kBiBitfields) {
            m[0] = 0x7C00;
            m[1] = 0x03E0;
            m[2] = 0x001F;
        }
        for (int i = 0; i < 3; ++i)
            fields[i] = fieldOf(m[i]);
    }
    const qsizetype tableSize = table.size();
    for (std::int64_t row = 0; row < rows; ++row) {
        const uchar *src = bits.data() + row * stride;
        auto *dst = reinterpret_cast<QRgb *>(scanLine(image, h, row));
        for (std::int64_t x = 0; x < h.width; ++x) {
            QRgb c = 0;
            switch (h.bpp) {
            case 1:
            case 4:
            case 8: {
                // Sub-byte pixels are packed from the high bit down: at 4 bits, pixel 3 starts at
                // bit 12, in byte 1 with shift 0, so it is the low nibble.
                const std::int64_t bit = x * h.bpp;
                const int shift = 8 - h.bpp - int(bit % 8);
                const int index = (src[bit / 8] >> shift) & ((1 << h.bpp) - 1);
                c = index < tableSize ? table.at(index) : qRgb(0, 0, 0);
                break;
            }
            case 16: {
                const std::uint32_t px = src[x * 2] | (src[x * 2 + 1] << 8);
                c = qRgb(channel(px, fields[0]), channel(px, fields[1]), channel(px, fields[2]));
                break;
            }
            case 24:
                c = qRgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
                break;
            case 32: {
                const uchar *p = src + x * 4;
                if (h.compression == kBiBitfields) {
                    const std::uint32_t px = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
                    c = qRgb(channel(px, fields[0]), channel(px, fields[1]), channel(px, fields[2]));
                } else if (keepAlpha) {
                    const int a = p[3];
                    // Each colour is clamped to the alpha because premultiplied channels may not
                    // exceed it.
                    c = qRgba(qMin<int>(p[2], a), qMin<int>(p[1], a), qMin<int>(p[0], a), a);
                } else {
                    c = qRgb(p[2], p[1], p[0]);
                }
                break;
            }
            }
            dst[x] = c;
        }
    }
    return true;
}

// Run-length rows; every write is checked against the bitmap, pixels never
// written stay transparent.
void decodeRle(QImage &image, const ByteReader &bits, const DibHeader &h, const QList<QRgb> &table)
{
    // An RLE4 run alternates the high and low nibbles of its value byte; RLE8 repeats the byte.
    const bool four = h.compression == kBiRle4;
    std::int64_t x = 0, row = 0;
    std::int64_t i = 0;
    const std::int64_t n = bits.size();
    const uchar *d = bits.data();
    // put writes only inside the bitmap but always advances x, so runs and deltas past an edge are
    // clipped rather than wrapped.
    auto put = [&](int index) {
        if (x >= 0 && x < h.width && row >= 0 && row < h.height) {
            const QRgb c = index < table.size() ? table.at(index) : qRgb(0, 0, 0);
            reinterpret_cast<QRgb *>(scanLine(image, h, row))[x] = c;
        }
        ++x;
    };
    // Pairs of bytes: a nonzero first byte is a run length, and a zero first byte makes the second
    // byte an escape.
    while (i + 1 < n && row < h.height) {
        const int count = d[i];
        const int value = d[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count && x < h.width; ++k)
                put(four ? ((k % 2) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        // Escape 0 ends the line, 1 ends the bitmap, and 2 moves by the next two bytes. Larger
        // values start a literal run of that many pixels.
        if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (i + 1 >= n)
                return;
            x += d[i];
            row += d[i + 1];
            i += 2;
        } else {
            const std::int64_t bytes = four ? (value + 1) / 2 : value;
            if (i + bytes > n)
                return;
            for (int k = 0; k < value; ++k) {
                const int byte = d[i + (four ? k / 2 : k)];
                put(four ? ((k % 2) ? (byte & 0x0F) : (byte >> 4)) : byte);
            }
            // Literal runs are padded to 16 bits: an RLE4 run of 5 pixels takes 3 bytes and
            // advances 4.
            i += (bytes + 1) & ~std::int64_t(1);
        }
    }
}
} // namespace

// For bottom-up bitmaps, a y counted from the bottom becomes a top-down one: image height 100, y
// 10 and height 20 give 70.
QRectF Dib::sourceRect(double x, double y, double width, double height) const
{
    if (!bottomUp)
        return QRectF(x, y, width, height);
    return QRectF(x, image.height() - y - height, width, height);
}

Dib decodeDib(const ByteReader &info, const ByteReader &bits, const DibOptions &options)
{
    if (!info.ok() || !bits.ok())
        return {};
    const std::optional<DibHeader> h = readHeader(info, options.colours);
    if (!h)
        return {};
    bool ok = true;
    const QList<QRgb> table = readColourTable(info, *h, options, &ok);
    if (!ok)
        return {};
    const int rows = int(h->height < 0 ? -h->height : h->height);
    // Premultiplied alpha is kept only for uncompressed 32-bit pixels when requested.
    const bool alpha = options.keepAlpha && h->bpp == 32 && h->compression == kBiRgb;
    QImage image(int(h->width), rows, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    if (h->compression == kBiRle8 || h->compression == kBiRle4) {
        // Runs may skip pixels, so the image starts transparent.
        image.fill(Qt::transparent);
        decodeRle(image, bits, *h, table);
    } else if (!decodeRgb(image, bits, *h, table, alpha)) {
        return {};
    }
    return Dib{image, h->height > 0};
}

Dib decodePackedDib(const ByteReader &packed, const DibOptions &options)
{
    const std::optional<DibHeader> h = readHeader(packed, options.colours);
    if (!h)
        return {};
    const std::int64_t offset = bitsEnd(*h);
    // Only confirms that the header and table fit; decodeRgb checks the remaining bytes against
    // the rows it needs.
    if (!packed.has(offset, 0))
        return {};
    return decodeDib(packed.sub(0, offset), packed.sub(offset, packed.size() - offset), options);
}

QImage decodeBitmap16(const ByteReader &bitmap)
{
    ByteReader r = bitmap;
    r.i16();
    const int width = r.i16();
    const int height = r.i16();
    const int widthBytes = r.i16();
    r.u8();
    const int bpp = r.u8();
    // Each row must hold the width in bits rounded up to 16-bit words: width 20 needs 4 bytes.
    if (!r.ok() || bpp != 1 || width <= 0 || height <= 0 || widthBytes < (width + 15) / 16 * 2
        || std::int64_t(width) * height > metafile_limits::kMaxDibPixels)
        return {};
    const ByteReader bits = r.sub(r.pos(), std::int64_t(widthBytes) * height);
    if (!bits.ok())
        return {};
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        const uchar *src = bits.data() + std::int64_t(y) * widthBytes;
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Bits are read high bit first; set bits become white and clear bits black.
        for (int x = 0; x < width; ++x)
            dst[x] = ((src[x / 8] >> (7 - x % 8)) & 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return image;
}
