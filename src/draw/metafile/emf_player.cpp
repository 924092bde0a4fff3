/*
 * Replays an EMF byte stream onto a GdiCanvas. looksLikeEmf and readEmfHeader check the header and
 * derive pixels per millimetre. playEmf then walks the records after the header, checks each
 * record's size, and hands it to one EmfPlayer. EmfPlayer::play dispatches on the record type and
 * reads parameters through bounds-checked ByteReaders. Each record either updates the canvas's
 * current DcState, stores a pen, brush, font or palette in the object table under its handle, or
 * calls a canvas drawing method. An object must be created before SelectObject can pick it by
 * handle, and types the switch does not list change nothing.
 */
#include "draw/metafile/emf_player.h"

#include "draw/metafile/dib.h"
#include "draw/metafile/gdi_canvas.h"
#include "draw/metafile/limits.h"
#include "draw/metafile/text_codec.h"


#include <cmath>

namespace {
using namespace metafile_limits;

// looksLikeEmf compares this with the 32-bit value at byte offset 40.
constexpr std::uint32_t kEmfSignature = 0x464D4520;
// readEmfHeader reads the device and millimetre sizes from bytes 72 to 87, so shorter headers are
// refused.
constexpr std::int64_t kMinHeaderSize = 88;
// Handles with this bit set name stock objects and are never stored in the object table.
constexpr std::uint32_t kStockBit = 0x80000000u;
constexpr std::uint32_t kBsNull = 1;
constexpr std::uint32_t kBsHatched = 2;
constexpr std::uint32_t kEtoSmallChars = 0x200;
constexpr std::uint32_t kEtoNoRect = 0x100;
// AlphaBlend decodes the source with premultiplied alpha only when the top byte of its blend word
// equals this value.
constexpr int kAcSrcAlpha = 1;

// Each name after an explicit value is one more than the previous one: Header is 1, and FillRgn
// restarts the count at 71.
enum Type : std::uint32_t {
    Header = 1, PolyBezier, Polygon, Polyline, PolyBezierTo, PolylineTo, PolyPolyline, PolyPolygon,
    SetWindowExtEx, SetWindowOrgEx, SetViewportExtEx, SetViewportOrgEx, SetBrushOrgEx, Eof, SetPixelV,
    SetMapperFlags, SetMapMode, SetBkMode, SetPolyFillMode, SetRop2, SetStretchBltMode, SetTextAlign,
    SetColorAdjustment, SetTextColor, SetBkColor, OffsetClipRgn, MoveToEx, SetMetaRgn, ExcludeClipRect,
    IntersectClipRect, ScaleViewportExtEx, ScaleWindowExtEx, SaveDc, RestoreDc, SetWorldTransform,
    ModifyWorldTransform, SelectObject, CreatePen, CreateBrushIndirect, DeleteObject, AngleArc, Ellipse,
    Rectangle, RoundRect, Arc, Chord, Pie, SelectPalette, CreatePalette, SetPaletteEntries, ResizePalette,
    RealizePalette, ExtFloodFill, LineTo, ArcTo, PolyDraw, SetArcDirection, SetMiterLimit, BeginPath,
    EndPath, CloseFigure, FillPath, StrokeAndFillPath, StrokePath, FlattenPath, WidenPath, SelectClipPath,
    AbortPath,
    FillRgn = 71, FrameRgn, InvertRgn, PaintRgn, ExtSelectClipRgn, BitBlt, StretchBlt, MaskBlt, PlgBlt,
    SetDiBitsToDevice, StretchDiBits, ExtCreateFontIndirectW, ExtTextOutA, ExtTextOutW, PolyBezier16,
    Polygon16, Polyline16, PolyBezierTo16, PolylineTo16, PolyPolyline16, PolyPolygon16, PolyDraw16,
    CreateMonoBrush, CreateDibPatternBrushPt, ExtCreatePen,
    SmallTextOut = 108,
    AlphaBlend = 114,
    TransparentBlt = 116,
    GradientFill = 118,
};

// One record as playEmf slices it; params is a window into whole.
struct Record
{
    std::uint32_t type;
    ByteReader whole;   // the record from its type field, for offsets
    ByteReader params;  // after type and size
};

QPointF pointl(ByteReader &r)
{
    const double x = r.i32();
    const double y = r.i32();
    return QPointF(x, y);
}

QRectF rectl(ByteReader &r)
{
    const double left = r.i32(), top = r.i32(), right = r.i32(), bottom = r.i32();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Returns an empty polygon on a bad count or too few bytes, and callers treat empty as failure.
// 16-bit points take 4 bytes and 32-bit points 8, so three small points need 12 bytes.
QPolygonF readPoints(ByteReader &r, std::int64_t count, bool small)
{
    QPolygonF poly;
    const int size = small ? 4 : 8;
    if (count <= 0 || count > kMaxPolyPoints || !r.has(r.pos(), count * size))
        return poly;
    poly.reserve(count);
    for (std::int64_t i = 0; i < count; ++i) {
        const double x = small ? r.i16() : r.i32();
        const double y = small ? r.i16() : r.i32();
        poly.append(QPointF(x, y));
    }
    return poly;
}

// Indices 0 to 4 are solid colours from white through greys to black; any other index, 5 included,
// gives a null brush.
GdiBrush stockBrush(std::uint32_t index)
{
    GdiBrush b;
    switch (index) {
    case 0: b.colour = Qt::white; break;
    case 1: b.colour = QColor(192, 192, 192); break;
    case 2: b.colour = QColor(128, 128, 128); break;
    case 3: b.colour = QColor(64, 64, 64); break;
    case 4: b.colour = Qt::black; break;
    default: b.kind = GdiBrush::Kind::Null; break;
    }
    return b;
}

// Keeps the object table across records. Drawing state lives in the canvas, and dc() returns its
// current DcState.
class EmfPlayer
{
public:
    explicit EmfPlayer(GdiCanvas &canvas) : m_canvas(canvas) {}
    void play(const Record &rec);

private:
    DcState &dc() { return m_canvas.dc(); }
    void select(std::uint32_t index);
    void poly(const Record &rec, bool small);
    void polyPoly(const Record &rec, bool small);
    void text(const Record &rec);
    void smallText(const Record &rec);
    Dib dibAt(const Record &rec, std::int64_t offBmi, std::int64_t cbBmi, std::int64_t offBits,
              std::int64_t cbBits, std::uint32_t usage, bool keepAlpha = false);
    void bitmap(const Record &rec);
    void gradient(const Record &rec);
    std::optional<QPainterPath> region(ByteReader r, std::int64_t size);
    void setTransformPart(QPointF &target, ByteReader &r, bool extent);

    GdiCanvas &m_canvas;
    ObjectTable m_objects;
};

// For stock handles, 0 to 5 set the brush and 6 to 8 a pen: 6 white, 7 and 8 black, 8 with style
// 5. 10 to 17 except 15 reset the font, 15 clears the palette, and 9 or values above 17 change
// nothing. Other handles are looked up, only pens, brushes and fonts are applied, and an unknown
// handle is ignored.
void EmfPlayer::select(std::uint32_t index)
{
    if (index & kStockBit) {
        const std::uint32_t stock = index & ~kStockBit;
        if (stock <= 5) {
            dc().brush = stockBrush(stock);
        } else if (stock >= 6 && stock <= 8) {
            GdiPen pen;
            pen.colour = stock == 6 ? Qt::white : Qt::black;
            pen.style = stock == 8 ? 5 : 0;
            dc().pen = pen;
        } else if (stock >= 10 && stock <= 17 && stock != 15) {
            dc().font = GdiFont();
        } else if (stock == 15) {
            dc().palette.clear();
        }
        return;
    }
    const GdiObject *o = m_objects.find(index);
    if (!o)
        return;
    if (const auto *pen = std::get_if<GdiPen>(o))
        dc().pen = *pen;
    else if (const auto *brush = std::get_if<GdiBrush>(o))
        dc().brush = *brush;
    else if (const auto *font = std::get_if<GdiFont>(o))
        dc().font = *font;
}

void EmfPlayer::poly(const Record &rec, bool small)
{
    ByteReader r = rec.params;
    // Skips the bounding rectangle before the point count.
    r.skip(16);
    const std::int64_t count = r.u32();
    const QPolygonF points = readPoints(r, count, small);
    if (points.isEmpty())
        return;
    switch (rec.type) {
    case PolyBezier: case PolyBezier16: m_canvas.polyBezier(points, false); break;
    case Polygon: case Polygon16: m_canvas.polygon(points); break;
    case Polyline: case Polyline16: m_canvas.polyline(points); break;
    case PolyBezierTo: case PolyBezierTo16: m_canvas.polyBezier(points, true); break;
    case PolylineTo: case PolylineTo16: m_canvas.polylineTo(points); break;
    default: break;
    }
}

void EmfPlayer::polyPoly(const Record &rec, bool small)
{
    ByteReader r = rec.params;
    // After the bounding rectangle come the polygon count, the total point count, one count per
    // polygon, and then all the points.
    r.skip(16);
    const std::int64_t n = r.u32();
    const std::int64_t total = r.u32();
    if (!r.ok() || n <= 0 || total > kMaxPolyPoints || !r.has(r.pos(), n * 4))
        return;
    QList<std::int64_t> counts;
    std::int64_t sum = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        counts.append(r.u32());
        sum += counts.last();
        // The running sum may not exceed the declared total, which is itself capped, so the point
        // reads below stay bounded.
        if (sum > total)
            return;
    }
    QList<QPolygonF> polys;
    for (std::int64_t c : counts) {
        const QPolygonF p = readPoints(r, c, small);
        // A zero count gives an empty polygon that is kept; a nonzero count whose points don't fit
        // drops the whole record.
        if (c > 0 && p.isEmpty())
            return;
        polys.append(p);
    }
    if (rec.type == PolyPolygon || rec.type == PolyPolygon16)
        m_canvas.polyPolygon(polys);
    else
        m_canvas.polyPolyline(polys);
}

void EmfPlayer::text(const Record &rec)
{
    ByteReader r = rec.params;
    // Skips the bounding rectangle and three 32-bit fields to reach the reference point.
    r.skip(16 + 12);
    TextRun run;
    run.reference = pointl(r);
    const std::int64_t chars = r.u32();
    const std::int64_t offString = r.u32();
    run.options = r.u32();
    const QRectF rect = rectl(r);
    const std::int64_t offDx = r.u32();
    if (!r.ok() || chars <= 0 || chars > kMaxTextChars)
        return;
    // The rectangle is used only when kEtoNoRect is clear and the rectangle is non-empty.
    if (!(run.options & kEtoNoRect) && !rect.isEmpty())
        run.rect = rect;
    const bool wide = rec.type == ExtTextOutW;
    // String and spacing offsets count from the record's type field, so they slice whole rather
    // than params.
    const ByteReader str = rec.whole.sub(offString, chars * (wide ? 2 : 1));
    if (!str.ok())
        return;
    const GdiFont &f = dc().font;
    if (wide) {
        QList<char16_t> units;
        units.reserve(chars);
        ByteReader s = str;
        for (std::int64_t i = 0; i < chars; ++i)
            units.append(s.u16());
        run.pieces = decodeUtf16Text(units, isSymbolFace(f.face));
    } else {
        run.pieces = decodeCharsetText(QByteArray(reinterpret_cast<const char *>(str.data()), chars), f.charset,
                                       isSymbolFace(f.face));
    }
    // Advances are used only when an offset is given and all of them fit; otherwise the run has
    // none.
    ByteReader dx = rec.whole.sub(offDx, chars * 4);
    if (offDx != 0 && dx.ok()) {
        for (std::int64_t i = 0; i < chars; ++i)
            run.advances.append(dx.i32());
    }
    m_canvas.text(run);
}

void EmfPlayer::smallText(const Record &rec)
{
    ByteReader r = rec.params;
    TextRun run;
    run.reference = pointl(r);
    const std::int64_t chars = r.u32();
    run.options = r.u32();
    // Skips 12 bytes. The clip rectangle follows only when kEtoNoRect is clear, and the characters
    // come straight after it.
    r.skip(12);
    if (!(run.options & kEtoNoRect))
        run.rect = rectl(r);
    if (!r.ok() || chars <= 0 || chars > kMaxTextChars)
        return;
    // With kEtoSmallChars each character is one byte decoded through the font's charset; otherwise
    // each is a 16-bit unit.
    const bool small = run.options & kEtoSmallChars;
    if (!r.has(r.pos(), chars * (small ? 1 : 2)))
        return;
    const GdiFont &f = dc().font;
    if (small) {
        run.pieces = decodeCharsetText(QByteArray(reinterpret_cast<const char *>(r.data() + r.pos()), chars),
                                       f.charset, isSymbolFace(f.face));
    } else {
        QList<char16_t> units;
        for (std::int64_t i = 0; i < chars; ++i)
            units.append(r.u16());
        run.pieces = decodeUtf16Text(units, isSymbolFace(f.face));
    }
    m_canvas.text(run);
}

// A zero header size returns a null image. Usage 1 maps table entries through the selected
// palette, 2 uses no table, and any other value reads RGB entries.
Dib EmfPlayer::dibAt(const Record &rec, std::int64_t offBmi, std::int64_t cbBmi, std::int64_t offBits,
                     std::int64_t cbBits, std::uint32_t usage, bool keepAlpha)
{
    if (cbBmi == 0)
        return {};
    DibOptions options;
    options.colours = usage == 1 ? DibColours::PaletteIndices : usage == 2 ? DibColours::Implicit : DibColours::Rgb;
    options.palette = dc().palette;
    options.keepAlpha = keepAlpha;
    return decodeDib(rec.whole.sub(offBmi, cbBmi), rec.whole.sub(offBits, cbBits), options);
}

void EmfPlayer::bitmap(const Record &rec)
{
    ByteReader r = rec.params;
    r.skip(16);
    if (rec.type == StretchDiBits || rec.type == SetDiBitsToDevice) {
        // Only StretchDiBits carries its own raster operation and destination size;
        // SetDiBitsToDevice copies at source size with kSrcCopy.
        const double xDest = r.i32(), yDest = r.i32(), xSrc = r.i32(), ySrc = r.i32();
        const double cxSrc = r.i32(), cySrc = r.i32();
        const std::int64_t offBmi = r.u32(), cbBmi = r.u32(), offBits = r.u32(), cbBits = r.u32();
        const std::uint32_t usage = r.u32();
        std::uint32_t rop = gdi::kSrcCopy;
        double cxDest = cxSrc, cyDest = cySrc;
        if (rec.type == StretchDiBits) {
            rop = r.u32();
            cxDest = r.i32();
            cyDest = r.i32();
        }
        if (!r.ok())
            return;
        const Dib dib = dibAt(rec, offBmi, cbBmi, offBits, cbBits, usage);
        if (dib.image.isNull())
            return;
        // sourceRect converts the source y to image rows, which depends on whether the file stored
        // rows bottom-up.
        m_canvas.blit(QRectF(xDest, yDest, cxDest, cyDest), dib.image, dib.sourceRect(xSrc, ySrc, cxSrc, cySrc), rop);
        return;
    }
    // The other blit records share one layout: destination, a raster-operation or blend word,
    // source origin, 28 bytes passed over, usage, and the bitmap fields. Only the stretching types
    // add a source size.
    const double xDest = r.i32(), yDest = r.i32(), cxDest = r.i32(), cyDest = r.i32();
    const std::uint32_t ropOrBlend = r.u32();
    const double xSrc = r.i32(), ySrc = r.i32();
    r.skip(24);
    r.u32();
    const std::uint32_t usage = r.u32();
    const std::int64_t offBmi = r.u32(), cbBmi = r.u32(), offBits = r.u32(), cbBits = r.u32();
    double cxSrc = cxDest, cySrc = cyDest;
    if (rec.type == StretchBlt || rec.type == AlphaBlend || rec.type == TransparentBlt) {
        cxSrc = r.i32();
        cySrc = r.i32();
    }
    if (!r.ok())
        return;
    const QRectF dest(xDest, yDest, cxDest, cyDest);
    // The blend word holds flags in its top byte and a constant alpha in the next: 0x01FF0000 asks
    // for source alpha with constant alpha 255.
    const bool sourceAlpha = rec.type == AlphaBlend && ((ropOrBlend >> 24) & 0xFF) == kAcSrcAlpha;
    const Dib dib = dibAt(rec, offBmi, cbBmi, offBits, cbBits, usage, sourceAlpha);
    const QRectF source(xSrc, ySrc, cxSrc, cySrc);
    switch (rec.type) {
    case AlphaBlend:
        m_canvas.alphaBlit(dest, dib.image, source, (ropOrBlend >> 16) & 0xFF);
        break;
    case TransparentBlt: {
        if (dib.image.isNull())
            return;
        // Pixels whose colour, with alpha forced opaque, equals the resolved key become fully
        // transparent before an ordinary copy.
        QImage keyed = dib.image.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = m_canvas.resolveColour(ropOrBlend).rgb();
        for (int y = 0; y < keyed.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x) {
                if ((line[x] | 0xFF000000u) == key)
                    line[x] = 0;
            }
        }
        m_canvas.blit(dest, keyed, source, gdi::kSrcCopy);
        break;
    }
    case MaskBlt:
        // A decoded bitmap is copied; without one, the record's own operation is passed with the
        // null image.
        m_canvas.blit(dest, dib.image, source, dib.image.isNull() ? ropOrBlend : gdi::kSrcCopy);
        break;
    default:
        m_canvas.blit(dest, dib.image, source, ropOrBlend);
        break;
    }
}

void EmfPlayer::gradient(const Record &rec)
{
    ByteReader r = rec.params;
    r.skip(16);
    // Each vertex is 16 bytes: a point and four 16-bit colour values, of which the high byte of
    // the first three is kept.
    const std::int64_t vertices = r.u32();
    const std::int64_t shapes = r.u32();
    const std::uint32_t mode = r.u32();
    if (!r.ok() || vertices > kMaxPolyPoints || shapes > kMaxPolyPoints || !r.has(r.pos(), vertices * 16))
        return;
    QPolygonF at;
    QList<QColor> colours;
    for (std::int64_t i = 0; i < vertices; ++i) {
        at.append(pointl(r));
        const int red = r.u16() >> 8, g = r.u16() >> 8, b = r.u16() >> 8;
        r.u16();
        colours.append(QColor(red, g, b));
    }
    // Mode 2 draws triangles from three vertex indices. Other modes draw rectangles from two,
    // graded vertically for mode 1 and horizontally otherwise.
    const int corners = mode == 2 ? 3 : 2;
    if (!r.has(r.pos(), shapes * corners * 4))
        return;
    const QTransform t = m_canvas.logicalToImage();
    for (std::int64_t s = 0; s < shapes; ++s) {
        std::uint32_t idx[3] = {0, 0, 0};
        for (int k = 0; k < corners; ++k)
            idx[k] = r.u32();
        // For rectangles the unused third index stays 0, which passes whenever a vertex exists; a
        // shape with any index out of range is skipped.
        if (idx[0] >= vertices || idx[1] >= vertices || idx[2] >= vertices)
            continue;
        GdiBrush brush;
        QPainterPath area;
        if (mode == 2) {
            area.addPolygon(QPolygonF{at[idx[0]], at[idx[1]], at[idx[2]]});
            const QColor &a = colours[idx[0]], &b = colours[idx[1]], &c = colours[idx[2]];
            // A triangle gets one flat colour, the mean of its three corners.
            brush.colour = QColor((a.red() + b.red() + c.red()) / 3, (a.green() + b.green() + c.green()) / 3,
                                  (a.blue() + b.blue() + c.blue()) / 3);
            m_canvas.fillArea(t.map(area), brush);
            continue;
        }
        // Rectangles are graded in image space, so the band count follows the drawn size.
        const QRectF box = QRectF(at[idx[0]], at[idx[1]]);
        area.addRect(box.normalized());
        const QPainterPath mapped = t.map(area);
        const QRectF device = mapped.boundingRect();
        // Two colours along one axis: filled as a sequence of bands.
        const bool vertical = mode == 1;
        const double span = vertical ? device.height() : device.width();
        // One band per image pixel, clamped to 1..256, each coloured at its midpoint: a 600-pixel
        // span gives 256 bands. A non-finite span uses one band.
        const int bands = std::isfinite(span) ? int(std::clamp(span, 1.0, 256.0)) : 1;
        for (int i = 0; i < bands; ++i) {
            const double f0 = double(i) / bands, f1 = double(i + 1) / bands;
            const QColor &a = colours[idx[0]], &b = colours[idx[1]];
            const double m = (f0 + f1) / 2;
            brush.colour = QColor(int(a.red() + (b.red() - a.red()) * m), int(a.green() + (b.green() - a.green()) * m),
                                  int(a.blue() + (b.blue() - a.blue()) * m));
            QPainterPath band;
            band.addRect(vertical ? QRectF(device.left(), device.top() + device.height() * f0, device.width(),
                                           device.height() * (f1 - f0))
                                  : QRectF(device.left() + device.width() * f0, device.top(),
                                           device.width() * (f1 - f0), device.height()));
            m_canvas.fillArea(band, brush);
        }
    }
}

// Region data: a header and rectangles in device units, mapped into the picture.
std::optional<QPainterPath> EmfPlayer::region(ByteReader r, std::int64_t size)
{
    ByteReader data = r.sub(r.pos(), size);
    const std::int64_t headerSize = data.u32();
    data.u32();
    const std::int64_t count = data.u32();
    // The header must be at least 32 bytes, and its count of 16-byte rectangles must fit after it;
    // the rectangles are read from headerSize on.
    if (!data.ok() || headerSize < 32 || count > kMaxRegionRects || !data.has(headerSize, count * 16))
        return std::nullopt;
    data.seek(headerSize);
    QPainterPath area;
    for (std::int64_t i = 0; i < count; ++i)
        area.addRect(rectl(data).normalized());
    // Region rectangles are in device units, so they map through deviceToImage rather than the
    // logical transform.
    return m_canvas.deviceToImage().map(area);
}

void EmfPlayer::setTransformPart(QPointF &target, ByteReader &r, bool extent)
{
    const double x = r.i32(), y = r.i32();
    // A zero extent is ignored and the previous one kept; origins take any value. transformChanged
    // runs only when a value was stored.
    if (!r.ok() || (extent && (x == 0 || y == 0)))
        return;
    target = QPointF(x, y);
    m_canvas.transformChanged();
}

void EmfPlayer::play(const Record &rec)
{
    ByteReader r = rec.params;
    switch (rec.type) {
    case PolyBezier: case Polygon: case Polyline: case PolyBezierTo: case PolylineTo:
        poly(rec, false);
        break;
    case PolyBezier16: case Polygon16: case Polyline16: case PolyBezierTo16: case PolylineTo16:
        poly(rec, true);
        break;
    case PolyPolyline: case PolyPolygon: polyPoly(rec, false); break;
    case PolyPolyline16: case PolyPolygon16: polyPoly(rec, true); break;
    case SetWindowExtEx: setTransformPart(dc().windowExt, r, true); break;
    case SetWindowOrgEx: setTransformPart(dc().windowOrg, r, false); break;
    case SetViewportExtEx: setTransformPart(dc().viewportExt, r, true); break;
    case SetViewportOrgEx: setTransformPart(dc().viewportOrg, r, false); break;
    case ScaleViewportExtEx:
    case ScaleWindowExtEx: {
        const double xNum = r.i32(), xDen = r.i32(), yNum = r.i32(), yDen = r.i32();
        if (!r.ok() || xNum == 0 || xDen == 0 || yNum == 0 || yDen == 0)
            break;
        QPointF &ext = rec.type == ScaleWindowExtEx ? dc().windowExt : dc().viewportExt;
        // Extents scale by the given ratios: 1000 with 1/2 becomes 500. Any zero numerator or
        // denominator leaves both unchanged.
        ext = QPointF(ext.x() * xNum / xDen, ext.y() * yNum / yDen);
        m_canvas.transformChanged();
        break;
    }
    case SetPixelV: {
        const QPointF p = pointl(r);
        const QColor c = m_canvas.resolveColour(r.u32());
        if (r.ok())
            m_canvas.setPixel(p, c);
        break;
    }
    case SetMapMode: {
        const std::uint32_t mode = r.u32();
        // Modes outside the range the canvas knows are ignored.
        if (r.ok() && mode >= gdi::MmText && mode <= gdi::MmAnisotropic) {
            dc().mapMode = int(mode);
            m_canvas.transformChanged();
        }
        break;
    }
    case SetBkMode: dc().bkMode = int(r.u32()); break;
    case SetPolyFillMode: dc().polyFillMode = int(r.u32()); break;
    case SetRop2: dc().rop2 = int(r.u32()); break;
    case SetStretchBltMode: dc().stretchMode = int(r.u32()); break;
    case SetTextAlign: dc().textAlign = r.u32(); break;
    case SetTextColor: dc().textColour = m_canvas.resolveColour(r.u32()); break;
    case SetBkColor: dc().bkColour = m_canvas.resolveColour(r.u32()); break;
    // Direction 2 sets clockwise; any other value clears it.
    case SetArcDirection: dc().clockwise = r.u32() == 2; break;
    case OffsetClipRgn: {
        const QPointF d = pointl(r);
        if (r.ok())
            m_canvas.offsetClip(d);
        break;
    }
    case MoveToEx: {
        const QPointF p = pointl(r);
        if (r.ok())
            m_canvas.moveTo(p);
        break;
    }
    case LineTo: {
        const QPointF p = pointl(r);
        if (r.ok())
            m_canvas.lineTo(p);
        break;
    }
    case ExcludeClipRect:
    case IntersectClipRect: {
        const QRectF b = rectl(r);
        if (!r.ok())
            break;
        if (rec.type == IntersectClipRect)
            m_canvas.intersectClip(b);
        else
            m_canvas.excludeClip(b);
        break;
    }
    case SaveDc: m_canvas.saveDc(); break;
    case RestoreDc: {
        const std::int32_t level = r.i32();
        if (r.ok())
            m_canvas.restoreDc(level);
        break;
    }
    case SetWorldTransform:
    case ModifyWorldTransform: {
        // Six floats form the matrix in QTransform's order. ModifyWorldTransform then reads a
        // mode.
        const double m11 = r.f32(), m12 = r.f32(), m21 = r.f32(), m22 = r.f32(), dx = r.f32(), dy = r.f32();
        const QTransform x(m11, m12, m21, m22, dx, dy);
        if (!r.ok())
            break;
        if (rec.type == SetWorldTransform) {
            m_canvas.setWorldTransform(x);
            break;
        }
        // Mode 1 resets to identity. Mode 2 applies the new matrix before the current world
        // transform, and mode 3 after it. Mode 4 replaces it, and other modes do nothing.
        switch (r.u32()) {
        case 1: m_canvas.setWorldTransform(QTransform()); break;
        case 2: m_canvas.setWorldTransform(x * dc().world); break;
        case 3: m_canvas.setWorldTransform(dc().world * x); break;
        case 4: m_canvas.setWorldTransform(x); break;
        default: break;
        }
        break;
    }
    case SelectObject: select(r.u32()); break;
    case CreatePen: {
        // Creation records store the object under its handle; handles with the stock bit are not
        // stored.
        const std::uint32_t index = r.u32();
        GdiPen pen;
        pen.style = r.u32();
        pen.width = r.i32();
        r.i32();
        pen.colour = m_canvas.resolveColour(r.u32());
        if (r.ok() && !(index & kStockBit))
            m_objects.put(index, pen);
        break;
    }
    case ExtCreatePen: {
        const std::uint32_t index = r.u32();
        r.skip(16);
        GdiPen pen;
        pen.style = r.u32();
        pen.width = r.u32();
        const std::uint32_t brushStyle = r.u32();
        pen.colour = m_canvas.resolveColour(r.u32());
        // A null brush style sets the low four style bits to 5, the same style select() gives
        // stock pen 8.
        if (brushStyle == kBsNull)
            pen.style = (pen.style & ~0x0Fu) | 5;
        if (r.ok() && !(index & kStockBit))
            m_objects.put(index, pen);
        break;
    }
    case CreateBrushIndirect: {
        const std::uint32_t index = r.u32();
        GdiBrush brush;
        const std::uint32_t style = r.u32();
        brush.colour = m_canvas.resolveColour(r.u32());
        brush.hatch = int(r.u32());
        brush.kind = style == kBsNull ? GdiBrush::Kind::Null
                   : style == kBsHatched ? GdiBrush::Kind::Hatched : GdiBrush::Kind::Solid;
        if (r.ok() && !(index & kStockBit))
            m_objects.put(index, brush);
        break;
    }
    case CreateMonoBrush:
    case CreateDibPatternBrushPt: {
        const std::uint32_t index = r.u32();
        const std::uint32_t usage = r.u32();
        const std::int64_t offBmi = r.u32(), cbBmi = r.u32(), offBits = r.u32(), cbBits = r.u32();
        if (!r.ok() || (index & kStockBit))
            break;
        GdiBrush brush;
        brush.kind = GdiBrush::Kind::Pattern;
        brush.colour = Qt::black;
        // If the bitmap fails to decode, the pattern is a null image, and the brush is still
        // stored.
        brush.pattern = dibAt(rec, offBmi, cbBmi, offBits, cbBits, usage).image;
        brush.monochrome = rec.type == CreateMonoBrush;
        m_objects.put(index, brush);
        break;
    }
    case ExtCreateFontIndirectW: {
        const std::uint32_t index = r.u32();
        GdiFont f;
        f.height = r.i32();
        f.width = r.i32();
        f.escapement = r.i32();
        r.i32();
        f.weight = r.i32();
        f.italic = r.u8();
        f.underline = r.u8();
        f.strikeOut = r.u8();
        f.charset = r.u8();
        r.skip(3);
        f.pitchAndFamily = r.u8();
        if (!r.ok() || (index & kStockBit))
            break;
        QString face;
        // The face name is at most 32 16-bit units and ends early at a zero unit or at the end of
        // the record.
        for (int i = 0; i < 32 && r.has(r.pos(), 2); ++i) {
            const char16_t c = r.u16();
            if (c == 0)
                break;
            face.append(QChar(c));
        }
        f.face = face;
        m_objects.put(index, f);
        break;
    }
    case CreatePalette: {
        const std::uint32_t index = r.u32();
        r.u16();
        const int n = r.u16();
        GdiPalette palette;
        // Entries are capped by kMaxPaletteEntries and by the bytes present.
        for (int i = 0; i < n && i < kMaxPaletteEntries && r.has(r.pos(), 4); ++i) {
            const int red = r.u8(), g = r.u8(), b = r.u8();
            r.u8();
            palette.colours.append(qRgb(red, g, b));
        }
        if (r.ok() && !(index & kStockBit))
            m_objects.put(index, palette);
        break;
    }
    case SelectPalette: {
        const std::uint32_t index = r.u32();
        const GdiObject *o = m_objects.find(index);
        // A stored palette's colours go into the DC; the stock palette handle clears it, and any
        // other handle leaves it as it was.
        if (const auto *p = o ? std::get_if<GdiPalette>(o) : nullptr)
            dc().palette = p->colours;
        else if (index == (kStockBit | 15))
            dc().palette.clear();
        break;
    }
    case SetPaletteEntries: {
        const std::uint32_t index = r.u32();
        const std::int64_t start = r.u32(), n = r.u32();
        GdiObject *o = m_objects.find(index);
        auto *p = o ? std::get_if<GdiPalette>(o) : nullptr;
        for (std::int64_t i = 0; p && i < n && r.has(r.pos(), 4); ++i) {
            const int red = r.u8(), g = r.u8(), b = r.u8();
            r.u8();
            // Entries past the palette's current size are read but dropped; a palette grows only
            // through ResizePalette.
            if (start + i < p->colours.size())
                p->colours[start + i] = qRgb(red, g, b);
        }
        break;
    }
    case ResizePalette: {
        GdiObject *o = m_objects.find(r.u32());
        const std::int64_t n = r.u32();
        if (auto *p = o ? std::get_if<GdiPalette>(o) : nullptr; p && r.ok() && n <= kMaxPaletteEntries)
            p->colours.resize(n, qRgb(0, 0, 0));
        break;
    }
    case DeleteObject: m_objects.remove(r.u32()); break;
    case AngleArc: {
        const QPointF c = pointl(r);
        const double radius = r.u32();
        const double start = r.f32(), sweep = r.f32();
        if (r.ok())
            m_canvas.angleArc(c, radius, start, sweep);
        break;
    }
    case Ellipse: {
        const QRectF b = rectl(r);
        if (r.ok())
            m_canvas.ellipse(b);
        break;
    }
    case Rectangle: {
        const QRectF b = rectl(r);
        if (r.ok())
            m_canvas.rectangle(b);
        break;
    }
    case RoundRect: {
        const QRectF b = rectl(r);
        const double w = r.i32(), h = r.i32();
        if (r.ok())
            m_canvas.roundRect(b, QSizeF(w, h));
        break;
    }
    case Arc: case Chord: case Pie: case ArcTo: {
        const QRectF b = rectl(r);
        const QPointF start = pointl(r), end = pointl(r);
        // Arc, Chord, Pie and ArcTo share a bounding box and two radial end points; only the kind
        // passed to the canvas differs.
        const gdi::ArcKind kind = rec.type == Arc ? gdi::Arc : rec.type == Chord ? gdi::Chord
                                : rec.type == Pie ? gdi::Pie : gdi::ArcTo;
        if (r.ok())
            m_canvas.arc(kind, b, start, end);
        break;
    }
    case PolyDraw:
    case PolyDraw16: {
        r.skip(16);
        const std::int64_t count = r.u32();
        const QPolygonF pts = readPoints(r, count, rec.type == PolyDraw16);
        // One type byte per point must follow the points.
        if (pts.isEmpty() || !r.has(r.pos(), count))
            break;
        QPolygonF pending;
        for (std::int64_t i = 0; i < count; ++i) {
            const int kind = r.u8();
            // Bits 1 and 2 of each type byte choose the action. Both set moves; bit 2 alone draws
            // a Bézier through this point and the next two, skipping their type bytes; anything
            // else draws a line. A Bézier with fewer than three points left is dropped, and bit 0
            // closes the figure afterwards.
            switch (kind & 6) {
            case 6: m_canvas.moveTo(pts[i]); break;
            case 4:
                if (i + 2 < count) {
                    m_canvas.polyBezier(QPolygonF{pts[i], pts[i + 1], pts[i + 2]}, true);
                    r.skip(2);
                    i += 2;
                }
                break;
            default: m_canvas.lineTo(pts[i]); break;
            }
            if (kind & 1)
                m_canvas.closeFigure();
        }
        break;
    }
    case BeginPath: m_canvas.beginPath(); break;
    case EndPath: m_canvas.endPath(); break;
    case CloseFigure: m_canvas.closeFigure(); break;
    case FillPath: m_canvas.fillPath(); break;
    case StrokeAndFillPath: m_canvas.strokePath(true); break;
    case StrokePath: m_canvas.strokePath(false); break;
    case AbortPath: m_canvas.abortPath(); break;
    case SelectClipPath: m_canvas.selectClipPath(int(r.u32())); break;
    case FillRgn:
    case PaintRgn: {
        // Skips the bounds rectangle; the region size follows, then, for FillRgn only, a brush
        // handle, and then the region data.
        r.skip(16);
        const std::int64_t size = r.u32();
        GdiBrush brush = dc().brush;
        if (rec.type == FillRgn) {
            const std::uint32_t index = r.u32();
            const GdiObject *o = m_objects.find(index);
            // Stock handles go through stockBrush; an unknown handle keeps the current brush.
            if (index & kStockBit)
                brush = stockBrush(index & ~kStockBit);
            else if (const auto *b = o ? std::get_if<GdiBrush>(o) : nullptr)
                brush = *b;
        }
        if (const auto area = region(r, size))
            m_canvas.fillArea(*area, brush);
        break;
    }
    case ExtSelectClipRgn: {
        const std::int64_t size = r.u32();
        const int mode = int(r.u32());
        if (!r.ok())
            break;
        // An empty region with RgnCopy resets the clip; with other modes it changes nothing.
        if (size == 0) {
            if (mode == gdi::RgnCopy)
                m_canvas.combineClip(std::nullopt, gdi::RgnCopy);
            break;
        }
        if (const auto area = region(r, size))
            m_canvas.combineClip(area, mode);
        break;
    }
    case BitBlt: case StretchBlt: case MaskBlt: case SetDiBitsToDevice: case StretchDiBits:
    case AlphaBlend: case TransparentBlt:
        bitmap(rec);
        break;
    case ExtTextOutA: case ExtTextOutW: text(rec); break;
    case SmallTextOut: smallText(rec); break;
    case GradientFill: gradient(rec); break;
    default:
        // Comments (EMF+ among them), escapes and the rest change nothing we draw.
        break;
    }
}
} // namespace

// Checks only that the first record's type is Header and that the signature sits at offset 40.
bool looksLikeEmf(const ByteReader &file)
{
    ByteReader r = file;
    const std::uint32_t type = r.u32();
    r.seek(40);
    const std::uint32_t signature = r.u32();
    return r.ok() && type == Header && signature == kEmfSignature;
}

std::optional<EmfHeader> readEmfHeader(const ByteReader &file)
{
    if (!looksLikeEmf(file))
        return std::nullopt;
    ByteReader r = file;
    r.u32();
    EmfHeader h;
    h.size = r.u32();
    h.bounds = rectl(r);
    h.frame = rectl(r);
    // Skips 32 bytes to reach the device size in pixels at offset 72 and in millimetres at 80.
    r.skip(4 + 4 + 4 + 4 + 2 + 2 + 4 + 4 + 4);
    const double devX = r.i32(), devY = r.i32(), mmX = r.i32(), mmY = r.i32();
    // The size must be a multiple of 4, at least 88 and inside the file, because playEmf starts
    // its walk at that offset.
    if (!r.ok() || h.size < kMinHeaderSize || h.size % 4 != 0 || !file.has(0, h.size))
        return std::nullopt;
    // Without usable sizes the density is 96 pixels per 25.4 mm, about 3.78 per millimetre.
    const double fallback = 96.0 / 25.4;
    h.pixelsPerMm = QSizeF(devX > 0 && mmX > 0 ? devX / mmX : fallback, devY > 0 && mmY > 0 ? devY / mmY : fallback);
    return h;
}

void playEmf(const ByteReader &file, const EmfHeader &header, GdiCanvas &canvas)
{
    EmfPlayer player(canvas);
    std::int64_t pos = header.size;
    // beginRecord and stopped let the canvas end playback early; an Eof record or a bad size also
    // ends it.
    while (file.has(pos, 8) && canvas.beginRecord()) {
        ByteReader head = file.sub(pos, 8);
        const std::uint32_t type = head.u32();
        const std::int64_t size = head.u32();
        // Sizes below the record header or off the 4-byte grid would stall or desynchronise the walk.
        if (size < 8 || size % 4 != 0 || !file.has(pos, size) || type == Eof)
            return;
        const ByteReader whole = file.sub(pos, size);
        // whole starts at the type field, and params after the 8-byte type and size.
        player.play(Record{type, whole, whole.sub(8, size - 8)});
        if (canvas.stopped())
            return;
        pos += size;
    }
}
