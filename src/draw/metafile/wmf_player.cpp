/*
 * Reads Windows metafiles and replays their records onto a GdiCanvas. looksLikeWmf and
 * readWmfHeader check the optional placeable header and the standard header and find the logical
 * bounds; when there is no placeable box they scan early records for the window. playWmf sets an
 * anisotropic mapping from that window to the picture, then walks the records with forEachRecord
 * and hands each one to a WmfPlayer. The player reads parameters through ByteReader and keeps
 * created pens, brushes, fonts, palettes and regions in its ObjectTable. Each record either
 * changes the canvas's current DcState or calls one of its drawing methods, and the canvas can end
 * playback before any record or after one.
 */
#include "draw/metafile/wmf_player.h"

#include "draw/metafile/dib.h"
#include "draw/metafile/gdi_canvas.h"
#include "draw/metafile/limits.h"
#include "draw/metafile/text_codec.h"

namespace {
using namespace metafile_limits;

// Size in bytes of the placeable header that may come before the standard header; in that case
// records start at 22 + 18 = 40 bytes.
constexpr std::int64_t kPlaceableSize = 22;
constexpr std::int64_t kHeaderSize = 18;
// Each record starts with a 32-bit size counted in 16-bit words and a 16-bit function number, 6
// bytes in all.
constexpr std::int64_t kRecordHeader = 6;
// Brush styles read by CreateBrushIndirect; any style other than these two becomes a solid brush
// there, while kBsPattern only matters to DibCreatePatternBrush.
constexpr std::uint32_t kBsNull = 1;
constexpr std::uint32_t kBsHatched = 2;
constexpr int kBsPattern = 3;
// ExtTextOut option bits: if either is set, a four-value rectangle follows the options word in the
// record.
constexpr std::uint32_t kEtoOpaque = 2;
constexpr std::uint32_t kEtoClipped = 4;

enum Function : std::uint16_t {
    Eof = 0x0000,
    RealizePalette = 0x0035,
    SetPalEntries = 0x0037,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    SetStretchBltMode = 0x0107,
    RestoreDc = 0x0127,
    FillRegion = 0x0228,
    PaintRegion = 0x012B,
    SelectClipRegion = 0x012C,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    ResizePalette = 0x0139,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SaveDc = 0x001E,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    OffsetWindowOrg = 0x020F,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    OffsetClipRgn = 0x0220,
    SelectPalette = 0x0234,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    CreatePalette = 0x00F7,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    AnimatePalette = 0x0436,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    BitBlt = 0x0922,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    StretchBlt = 0x0B23,
    DibStretchBlt = 0x0B41,
    SetDibToDev = 0x0D33,
    StretchDib = 0x0F43,
};

// One record as forEachRecord hands it out: words is the whole record's length in 16-bit words,
// header included, and params reads only the bytes after the 6-byte header.
struct Record
{
    std::uint16_t function;
    std::int64_t words;
    ByteReader params;
};

// Reads a 32-bit colour reference and leaves its interpretation to the canvas.
QColor colourRef(GdiCanvas &canvas, ByteReader &r)
{
    return canvas.resolveColour(r.u32());
}


// Parameters come last-first: bottom, right, top, left.
QRectF box(ByteReader &r)
{
    // The corners go to QRectF as left/top and right/bottom without normalising, so a box written
    // right to left keeps its negative width.
    const double bottom = r.i16(), right = r.i16(), top = r.i16(), left = r.i16();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Reads count x/y pairs of signed 16-bit values. A non-positive count, a count above
// kMaxPolyPoints, or one whose 4 bytes per point are not all present returns an empty polygon
// without moving the reader. Callers therefore receive an empty polygon rather than a partial one.
QPolygonF points(ByteReader &r, std::int64_t count)
{
    QPolygonF poly;
    if (count <= 0 || count > kMaxPolyPoints || !r.has(r.pos(), count * 4))
        return poly;
    poly.reserve(count);
    for (std::int64_t i = 0; i < count; ++i) {
        const double x = r.i16();
        const double y = r.i16();
        poly.append(QPointF(x, y));
    }
    return poly;
}

// Replays single records. Device-context state lives in the canvas; objects made by creation
// records live in m_objects until DeleteObject removes them.
class WmfPlayer
{
public:
    WmfPlayer(GdiCanvas &canvas) : m_canvas(canvas) {}
    void play(const Record &rec);

private:
    void select(std::uint32_t index);
    void createFont(ByteReader r);
    void createRegion(ByteReader r);
    void text(ByteReader r, bool extended);
    void bitmapRecord(const Record &rec);
    DcState &dc() { return m_canvas.dc(); }

    GdiCanvas &m_canvas;
    // Holds the pens, brushes, fonts, palettes and regions that creation records add; the select,
    // delete and region records look them up by a 16-bit index.
    ObjectTable m_objects;
};

// Makes the indexed object current. A pen, brush or font is copied into the DC state, and a region
// replaces the clip after being mapped from logical to image coordinates. An unknown index or a
// palette changes nothing; palettes are selected only by SelectPalette.
void WmfPlayer::select(std::uint32_t index)
{
    const GdiObject *o = m_objects.find(index);
    if (!o)
        return;
    if (const auto *pen = std::get_if<GdiPen>(o))
        dc().pen = *pen;
    else if (const auto *brush = std::get_if<GdiBrush>(o))
        dc().brush = *brush;
    else if (const auto *font = std::get_if<GdiFont>(o))
        dc().font = *font;
    else if (const auto *region = std::get_if<GdiRegion>(o))
        m_canvas.combineClip(m_canvas.logicalToImage().map(region->area), gdi::RgnCopy);
}

// Reads the fixed fields in order, dropping one 16-bit field after escapement and three bytes
// before pitchAndFamily. It then reads up to 32 bytes of face name, ending at a zero byte or at
// the record's end. The face is decoded only when every fixed field was read. The font is added
// even when truncated, so the table gains one entry for this record.
void WmfPlayer::createFont(ByteReader r)
{
    GdiFont f;
    f.height = r.i16();
    f.width = r.i16();
    f.escapement = r.i16();
    r.i16();
    f.weight = r.i16();
    f.italic = r.u8();
    f.underline = r.u8();
    f.strikeOut = r.u8();
    f.charset = r.u8();
    r.skip(3);
    f.pitchAndFamily = r.u8();
    if (r.ok()) {
        QByteArray face;
        for (int i = 0; i < 32 && r.has(r.pos(), 1); ++i) {
            const char c = char(r.u8());
            if (c == 0)
                break;
            face.append(c);
        }
        // Face names are written in the font's own character set (MS PGothic in Shift_JIS).
        for (const TextPiece &piece : decodeCharsetText(face, f.charset, false))
            f.face += piece.text;
    }
    m_objects.add(f);
}

// Scans of rectangles; anything malformed leaves an empty region.
void WmfPlayer::createRegion(ByteReader r)
{
    GdiRegion region;
    r.skip(10);
    const int scans = r.i16();
    r.skip(10);
    std::int64_t rects = 0;
    for (int s = 0; s < scans && r.ok(); ++s) {
        const int count = r.u16();
        const double top = r.i16();
        const double bottom = r.i16();
        for (int i = 0; i + 1 < count && r.ok(); i += 2) {
            const double left = r.i16();
            const double right = r.i16();
            // Stops the scan once the total passes kMaxRegionRects; the check after the loop then
            // discards the whole region rather than keeping part of it.
            if (!r.ok() || ++rects > kMaxRegionRects)
                break;
            region.area.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized());
        }
        r.u16();
    }
    if (!r.ok() || rects > kMaxRegionRects)
        region.area = QPainterPath();
    m_objects.add(region);
}

// TextOut holds the count, the string padded to even length, then y and x. ExtTextOut holds y, x,
// count, options, an optional rectangle, the padded string and, optionally, one 16-bit advance per
// byte. Runs that are empty, longer than kMaxTextChars or longer than the record are dropped. The
// bytes are decoded with the current font's charset, and as symbols when its face is a symbol
// face.
void WmfPlayer::text(ByteReader r, bool extended)
{
    TextRun run;
    QByteArray bytes;
    int count;
    if (!extended) {
        count = r.i16();
        if (count <= 0 || count > kMaxTextChars || !r.has(r.pos(), count))
            return;
        bytes = QByteArray(reinterpret_cast<const char *>(r.data() + r.pos()), count);
        // Strings are padded to whole 16-bit words: a count of 5 skips 6 bytes, so the fields
        // after the string line up.
        r.skip((count + 1) & ~1);
        const double y = r.i16();
        const double x = r.i16();
        run.reference = QPointF(x, y);
    } else {
        const double y = r.i16();
        const double x = r.i16();
        run.reference = QPointF(x, y);
        count = r.i16();
        run.options = r.u16();
        if (run.options & (kEtoOpaque | kEtoClipped)) {
            const double left = r.i16(), top = r.i16(), right = r.i16(), bottom = r.i16();
            run.rect = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
        if (!r.ok() || count <= 0 || count > kMaxTextChars || !r.has(r.pos(), count))
            return;
        bytes = QByteArray(reinterpret_cast<const char *>(r.data() + r.pos()), count);
        r.skip((count + 1) & ~1);
        // The advance array is optional; when the record ends early the run keeps no advances and
        // is still drawn.
        if (r.ok() && r.has(r.pos(), std::int64_t(count) * 2)) {
            for (int i = 0; i < count; ++i)
                run.advances.append(r.i16());
        }
    }
    // Only a TextOut whose trailing y and x could not be read is dropped here; ExtTextOut checked
    // its reader at the count.
    if (!r.ok() && run.advances.isEmpty() && !extended)
        return;
    const GdiFont &f = dc().font;
    run.pieces = decodeCharsetText(bytes, f.charset, isSymbolFace(f.face));
    m_canvas.text(run);
}

// Handles the six bitmap-copy records. Each reads its raster operation (SetDibToDev has none) and
// then the source and destination fields, last first. It then decodes the bitmap that fills the
// rest of the record: a device-dependent bitmap for BitBlt and StretchBlt, and a packed DIB for
// the others, using the current palette when colours are palette indices.
void WmfPlayer::bitmapRecord(const Record &rec)
{
    ByteReader r = rec.params;
    // True when the record's length equals the high byte of the function number plus the 3 header
    // words. For BitBlt, 0x0922 >> 8 is 9, so a 12-word record has no bitmap. Such records carry
    // one extra 16-bit field before the size, which is read and dropped below.
    const bool withoutBitmap = rec.words == (rec.function >> 8) + 3;
    std::uint32_t rop = gdi::kSrcCopy;
    double srcW = 0, srcH = 0, srcX = 0, srcY = 0, dstW = 0, dstH = 0, dstX = 0, dstY = 0;
    DibOptions options;
    options.palette = dc().palette;
    bool dibRows = false;   // StretchDIBits-style source y counted from the bottom row
    switch (rec.function) {
    case BitBlt:
    case DibBitBlt:
        rop = r.u32();
        srcY = r.i16();
        srcX = r.i16();
        if (withoutBitmap)
            r.i16();
        // BitBlt copies without scaling, so the destination size is also the source size.
        dstH = srcH = r.i16();
        dstW = srcW = r.i16();
        dstY = r.i16();
        dstX = r.i16();
        break;
    case StretchBlt:
    case DibStretchBlt:
        rop = r.u32();
        srcH = r.i16();
        srcW = r.i16();
        srcY = r.i16();
        srcX = r.i16();
        if (withoutBitmap)
            r.i16();
        dstH = r.i16();
        dstW = r.i16();
        dstY = r.i16();
        dstX = r.i16();
        break;
    case StretchDib:
        rop = r.u32();
        // A usage value of 1 selects palette-index colours, resolved through options.palette; any
        // other value means RGB.
        options.colours = r.u16() == 1 ? DibColours::PaletteIndices : DibColours::Rgb;
        srcH = r.i16();
        srcW = r.i16();
        srcY = r.i16();
        srcX = r.i16();
        dstH = r.i16();
        dstW = r.i16();
        dstY = r.i16();
        dstX = r.i16();
        dibRows = true;
        break;
    case SetDibToDev:
        options.colours = r.u16() == 1 ? DibColours::PaletteIndices : DibColours::Rgb;
        // Two 16-bit fields of SetDibToDev are read past and not used.
        r.u16();
        r.u16();
        srcY = r.i16();
        srcX = r.i16();
        dstH = srcH = r.i16();
        dstW = srcW = r.i16();
        dstY = r.i16();
        dstX = r.i16();
        dibRows = true;
        break;
    default:
        return;
    }
    if (!r.ok())
        return;
    const QRectF dest(dstX, dstY, dstW, dstH);
    // A copy with no bitmap passes a null image and an empty source, so the canvas applies the
    // raster operation with no source image.
    if (withoutBitmap && (rec.function == BitBlt || rec.function == StretchBlt || rec.function == DibBitBlt
                          || rec.function == DibStretchBlt)) {
        m_canvas.blit(dest, QImage(), QRectF(), rop);
        return;
    }
    // Everything after the fixed fields is the bitmap; a failed read of those fields has already
    // returned.
    const ByteReader rest = r.sub(r.pos(), r.size() - r.pos());
    if (rec.function == BitBlt || rec.function == StretchBlt) {
        const QImage image = decodeBitmap16(rest);
        if (!image.isNull())
            m_canvas.blit(dest, image, QRectF(srcX, srcY, srcW, srcH), rop);
        return;
    }
    const Dib dib = decodePackedDib(rest, options);
    if (dib.image.isNull())
        return;
    // Only StretchDib and SetDibToDev let the decoded DIB turn their fields into a source
    // rectangle; the DibBitBlt and DibStretchBlt fields are used as read.
    const QRectF source = dibRows ? dib.sourceRect(srcX, srcY, srcW, srcH) : QRectF(srcX, srcY, srcW, srcH);
    m_canvas.blit(dest, dib.image, source, rop);
}

// Decodes one record from a copy of its parameter reader. Most cases read every field first and
// act only if the reader is still ok, so a truncated record changes nothing. Unknown function
// numbers are ignored.
void WmfPlayer::play(const Record &rec)
{
    ByteReader r = rec.params;
    switch (rec.function) {
    case SetBkColor: dc().bkColour = colourRef(m_canvas, r); break;
    case SetTextColor: dc().textColour = colourRef(m_canvas, r); break;
    // Modes, raster operation and alignment are stored as the raw 16-bit values, without checking
    // them.
    case SetBkMode: dc().bkMode = r.u16(); break;
    case SetRop2: dc().rop2 = r.u16(); break;
    case SetPolyFillMode: dc().polyFillMode = r.u16(); break;
    case SetStretchBltMode: dc().stretchMode = r.u16(); break;
    case SetTextAlign: dc().textAlign = r.u16(); break;
    case SetMapMode:
        // The player maps the window onto the picture whatever the mode, as picture viewers do.
        break;
    // Window records give y before x; the canvas is told after each change so that later
    // coordinates use the new window.
    case SetWindowOrg: {
        const double y = r.i16(), x = r.i16();
        if (r.ok()) {
            dc().windowOrg = QPointF(x, y);
            m_canvas.transformChanged();
        }
        break;
    }
    case SetWindowExt: {
        const double y = r.i16(), x = r.i16();
        // A zero extent along either axis is ignored, leaving the previous extent in place.
        if (r.ok() && x != 0 && y != 0) {
            dc().windowExt = QPointF(x, y);
            m_canvas.transformChanged();
        }
        break;
    }
    case OffsetWindowOrg: {
        const double y = r.i16(), x = r.i16();
        if (r.ok()) {
            dc().windowOrg += QPointF(x, y);
            m_canvas.transformChanged();
        }
        break;
    }
    case ScaleWindowExt: {
        // Fields come y denominator first. Each extent is multiplied by num/den, so an x extent of
        // 1000 with xNum 1 and xDen 2 becomes 500. Any zero term is refused, so the extent neither
        // collapses to zero nor divides by zero.
        const double yDen = r.i16(), yNum = r.i16(), xDen = r.i16(), xNum = r.i16();
        if (r.ok() && yDen != 0 && xDen != 0 && yNum != 0 && xNum != 0) {
            dc().windowExt = QPointF(dc().windowExt.x() * xNum / xDen, dc().windowExt.y() * yNum / yDen);
            m_canvas.transformChanged();
        }
        break;
    }
    case MoveTo: {
        const double y = r.i16(), x = r.i16();
        if (r.ok())
            m_canvas.moveTo(QPointF(x, y));
        break;
    }
    case LineTo: {
        const double y = r.i16(), x = r.i16();
        if (r.ok())
            m_canvas.lineTo(QPointF(x, y));
        break;
    }
    case Rectangle: {
        const QRectF b = box(r);
        if (r.ok())
            m_canvas.rectangle(b);
        break;
    }
    case RoundRect: {
        const double h = r.i16(), w = r.i16();
        const QRectF b = box(r);
        if (r.ok())
            m_canvas.roundRect(b, QSizeF(w, h));
        break;
    }
    case Ellipse: {
        const QRectF b = box(r);
        if (r.ok())
            m_canvas.ellipse(b);
        break;
    }
    case Arc:
    case Pie:
    case Chord: {
        // The end point comes first, then the start point, then the bounding box; all are passed
        // on in logical units.
        const double yEnd = r.i16(), xEnd = r.i16(), yStart = r.i16(), xStart = r.i16();
        const QRectF b = box(r);
        const gdi::ArcKind kind = rec.function == Arc ? gdi::Arc : rec.function == Pie ? gdi::Pie : gdi::Chord;
        if (r.ok())
            m_canvas.arc(kind, b, QPointF(xStart, yStart), QPointF(xEnd, yEnd));
        break;
    }
    case Polygon:
    case Polyline: {
        // The count is read as signed; a negative or excessive count gives an empty polygon
        // through points().
        const int count = r.i16();
        const QPolygonF poly = points(r, count);
        if (rec.function == Polygon)
            m_canvas.polygon(poly);
        else
            m_canvas.polyline(poly);
        break;
    }
    case PolyPolygon: {
        // Layout: the polygon count, one 16-bit point count per polygon, then all the points
        // together. Both the counts and the point total are checked against the record before any
        // point is read; counts 3 and 4, for example, need 7 × 4 = 28 bytes. Polygons with zero
        // points are left out of the list.
        const int n = r.u16();
        if (!r.has(r.pos(), std::int64_t(n) * 2))
            break;
        QList<int> counts;
        std::int64_t total = 0;
        for (int i = 0; i < n; ++i) {
            counts.append(r.u16());
            total += counts.last();
        }
        if (total > kMaxPolyPoints || !r.has(r.pos(), total * 4))
            break;
        QList<QPolygonF> polys;
        for (int c : counts) {
            if (c > 0)
                polys.append(points(r, c));
        }
        m_canvas.polyPolygon(polys);
        break;
    }
    case SetPixel: {
        const QColor c = colourRef(m_canvas, r);
        const double y = r.i16(), x = r.i16();
        if (r.ok())
            m_canvas.setPixel(QPointF(x, y), c);
        break;
    }
    case TextOut: text(r, false); break;
    case ExtTextOut: text(r, true); break;
    case CreatePenIndirect: {
        GdiPen pen;
        pen.style = r.u16();
        // Only the pen's x width is kept; the 16-bit value after it is read and dropped.
        pen.width = r.i16();
        r.i16();
        pen.colour = colourRef(m_canvas, r);
        m_objects.add(pen);
        break;
    }
    case CreateBrushIndirect: {
        GdiBrush brush;
        const std::uint32_t style = r.u16();
        brush.colour = colourRef(m_canvas, r);
        brush.hatch = r.u16();
        // Style 1 gives a null brush, 2 a hatched one, and any other value, pattern style
        // included, a solid brush of the read colour.
        brush.kind = style == kBsNull ? GdiBrush::Kind::Null
                   : style == kBsHatched ? GdiBrush::Kind::Hatched : GdiBrush::Kind::Solid;
        m_objects.add(brush);
        break;
    }
    case DibCreatePatternBrush: {
        GdiBrush brush;
        const int style = r.u16();
        DibOptions options;
        // A BS_PATTERN brush's colours are RGB whatever the usage field says.
        options.colours = r.u16() == 1 && style != kBsPattern ? DibColours::PaletteIndices : DibColours::Rgb;
        options.palette = dc().palette;
        brush.kind = GdiBrush::Kind::Pattern;
        brush.colour = Qt::black;
        // The pattern is decoded from every byte after the two 16-bit fields; the brush is added
        // with whatever image the decoder returns, null included.
        brush.pattern = decodePackedDib(r.sub(r.pos(), r.size() - r.pos()), options).image;
        m_objects.add(brush);
        break;
    }
    case CreatePatternBrush: {
        // Device-dependent patterns: kept as a grey so object numbering stays right.
        GdiBrush brush;
        brush.colour = Qt::gray;
        m_objects.add(brush);
        break;
    }
    case CreateFontIndirect: createFont(r); break;
    case CreatePalette: {
        GdiPalette palette;
        // The first 16-bit field is skipped. Entries of red, green and blue plus one ignored byte
        // follow, read up to kMaxPaletteEntries or the record's end.
        r.u16();
        const int n = r.u16();
        for (int i = 0; i < n && i < kMaxPaletteEntries && r.has(r.pos(), 4); ++i) {
            const int red = r.u8(), g = r.u8(), b = r.u8();
            r.u8();
            palette.colours.append(qRgb(red, g, b));
        }
        m_objects.add(palette);
        break;
    }
    case CreateRegion: createRegion(r); break;
    case SelectObject: select(r.u16()); break;
    case SelectPalette: {
        // Only a palette object changes the DC palette; any other index is ignored.
        const GdiObject *o = m_objects.find(r.u16());
        if (const auto *p = o ? std::get_if<GdiPalette>(o) : nullptr)
            dc().palette = p->colours;
        break;
    }
    case SetPalEntries:
    case AnimatePalette: {
        // Entries from start onwards are overwritten in the DC palette; those past its current
        // size are read and dropped, so the palette never grows here. With 16 entries, start 14
        // and n 4, only entries 14 and 15 change.
        const int start = r.u16();
        const int n = r.u16();
        for (int i = 0; i < n && r.has(r.pos(), 4); ++i) {
            const int red = r.u8(), g = r.u8(), b = r.u8();
            r.u8();
            if (start + i < dc().palette.size())
                dc().palette[start + i] = qRgb(red, g, b);
        }
        break;
    }
    case ResizePalette: {
        const int n = r.u16();
        // Entries added when growing are black; a size above kMaxPaletteEntries is refused.
        if (r.ok() && n <= kMaxPaletteEntries)
            dc().palette.resize(n, qRgb(0, 0, 0));
        break;
    }
    case DeleteObject: m_objects.remove(r.u16()); break;
    case SelectClipRegion: {
        const GdiObject *o = m_objects.find(r.u16());
        // A region index replaces the clip with that region in image coordinates; any other index
        // passes no area with RgnCopy.
        if (const auto *region = o ? std::get_if<GdiRegion>(o) : nullptr)
            m_canvas.combineClip(m_canvas.logicalToImage().map(region->area), gdi::RgnCopy);
        else
            m_canvas.combineClip(std::nullopt, gdi::RgnCopy);
        break;
    }
    case FillRegion:
    case PaintRegion: {
        // FillRegion reads the region index and then a brush index, and skips the record unless
        // the second index names a brush. PaintRegion uses the current DC brush. Nothing is drawn
        // unless the first index names a region.
        const GdiObject *region = m_objects.find(r.u16());
        const auto *area = region ? std::get_if<GdiRegion>(region) : nullptr;
        GdiBrush brush = dc().brush;
        if (rec.function == FillRegion) {
            const GdiObject *b = m_objects.find(r.u16());
            const auto *chosen = b ? std::get_if<GdiBrush>(b) : nullptr;
            if (!chosen)
                break;
            brush = *chosen;
        }
        if (area && r.ok())
            m_canvas.fillArea(m_canvas.logicalToImage().map(area->area), brush);
        break;
    }
    case SaveDc: m_canvas.saveDc(); break;
    case RestoreDc: {
        // The level is signed and passed on as read; what it means is up to the canvas.
        const int level = r.i16();
        if (r.ok())
            m_canvas.restoreDc(level);
        break;
    }
    case IntersectClipRect:
    case ExcludeClipRect: {
        const QRectF b = box(r);
        if (!r.ok())
            break;
        if (rec.function == IntersectClipRect)
            m_canvas.intersectClip(b);
        else
            m_canvas.excludeClip(b);
        break;
    }
    case OffsetClipRgn: {
        const double y = r.i16(), x = r.i16();
        if (r.ok())
            m_canvas.offsetClip(QPointF(x, y));
        break;
    }
    case PatBlt: {
        const std::uint32_t rop = r.u32();
        // Fields come last first: height, width, y, x. No image is passed, so the canvas applies
        // rop to the rectangle alone.
        const double h = r.i16(), w = r.i16(), y = r.i16(), x = r.i16();
        if (r.ok())
            m_canvas.blit(QRectF(x, y, w, h), QImage(), QRectF(), rop);
        break;
    }
    case BitBlt:
    case StretchBlt:
    case DibBitBlt:
    case DibStretchBlt:
    case StretchDib:
    case SetDibToDev:
        bitmapRecord(rec);
        break;
    default:
        break;
    }
}

template<typename Visit>
void forEachRecord(const ByteReader &file, std::int64_t offset, Visit visit)
{
    std::int64_t pos = offset;
    while (file.has(pos, kRecordHeader)) {
        ByteReader head = file.sub(pos, kRecordHeader);
        const std::int64_t words = head.u32();
        const std::uint16_t function = head.u16();
        // A record shorter than its own header would never advance.
        if (words < 3 || !file.has(pos, words * 2) || function == Eof)
            return;
        if (!visit(Record{function, words, file.sub(pos + kRecordHeader, words * 2 - kRecordHeader)}))
            return;
        pos += words * 2;
    }
}
} // namespace

// If the first 32-bit value is the placeable key, the standard header is looked for 22 bytes
// further on. The data qualifies only when that header is fully present, its type is 1 or 2, its
// header size is 9 words and its version is one of the two accepted values.
bool looksLikeWmf(const ByteReader &file)
{
    ByteReader r = file;
    std::int64_t at = 0;
    if (r.u32() == kPlaceableKey)
        at = kPlaceableSize;
    ByteReader h = file.sub(at, kHeaderSize);
    const int type = h.u16();
    const int headerWords = h.u16();
    const int version = h.u16();
    return h.ok() && (type == 1 || type == 2) && headerWords == 9 && (version == 0x100 || version == 0x300);
}

std::optional<WmfHeader> readWmfHeader(const ByteReader &file)
{
    if (!looksLikeWmf(file))
        return std::nullopt;
    WmfHeader header;
    ByteReader r = file;
    if (r.u32() == kPlaceableKey) {
        // After the key one 16-bit field is skipped, then come the box as left, top, right, bottom
        // and the units per inch. A box of zero width or height, or zero units per inch, rejects
        // the file.
        r.u16();
        const double left = r.i16(), top = r.i16(), right = r.i16(), bottom = r.i16();
        header.unitsPerInch = r.u16();
        if (!r.ok() || left == right || top == bottom || header.unitsPerInch == 0)
            return std::nullopt;
        header.placeable = true;
        header.bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
        header.recordsOffset = kPlaceableSize + kHeaderSize;
        return header;
    }
    header.recordsOffset = kHeaderSize;
    // Without a placeable box the window comes from the records. The first SetWindowOrg gives the
    // origin, and the scan stops at the first SetWindowExt with nonzero extents or after
    // kMaxRecords records. Origin (100, 50) and extent (800, 600) give bounds starting at (100,
    // 50) sized 800 × 600; with no extent the bounds stay empty.
    std::optional<QPointF> origin, extent;
    int count = 0;
    forEachRecord(file, header.recordsOffset, [&](const Record &rec) {
        ByteReader p = rec.params;
        // Every record's first two words are read as y and x, but they are used only when the
        // function matches.
        const double y = p.i16(), x = p.i16();
        if (p.ok() && rec.function == SetWindowOrg && !origin)
            origin = QPointF(x, y);
        if (p.ok() && rec.function == SetWindowExt && x != 0 && y != 0)
            extent = QPointF(x, y);
        return !extent && ++count < kMaxRecords;
    });
    if (extent)
        header.bounds = QRectF(origin.value_or(QPointF(0, 0)), QSizeF(extent->x(), extent->y()));
    return header;
}

void playWmf(const ByteReader &file, const WmfHeader &header, QSizeF pictureSize, GdiCanvas &canvas)
{
    // The viewport covers the picture in pixels from its top-left and the window covers the
    // bounds. With bounds of 1000 × 500 units and a 200 × 100 picture, one unit becomes 0.2 pixel
    // on each axis.
    DcState &dc = canvas.dc();
    dc.viewportOrg = QPointF(0, 0);
    dc.viewportExt = QPointF(pictureSize.width(), pictureSize.height());
    dc.mapMode = gdi::MmAnisotropic;
    dc.windowOrg = header.bounds.topLeft();
    dc.windowExt = QPointF(header.bounds.width(), header.bounds.height());
    canvas.transformChanged();
    WmfPlayer player(canvas);
    forEachRecord(file, header.recordsOffset, [&](const Record &rec) {
        // beginRecord is asked before each record and stopped after it, so a cap reached during a
        // record ends playback there.
        if (!canvas.beginRecord())
            return false;
        player.play(rec);
        return !canvas.stopped();
    });
}
