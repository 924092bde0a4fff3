/*
 * GdiCanvas carries out GDI device-context state changes and drawing calls on a QImage through a
 * QPainter that stays open for the canvas's lifetime. The current state lives in m_dc: mapping
 * mode, window and viewport, world transform, pen, brush, font, clip, current position, raster
 * operation and an open path. saveDc and restoreDc stack whole copies of it. Most drawing calls
 * follow the same order: spend() charges work units, prepare() applies the clip and transform,
 * reasonable() rejects huge or non-finite extents, and paints() charges estimated pixels against a
 * budget. While a path bracket is open, shapes are instead mapped to image coordinates and
 * appended to m_dc.path for fillPath, strokePath or selectClipPath. The clip and the
 * logical-to-image transform are kept lazily, through m_clipDirty and m_transformValid, and once
 * any cap calls stop() the drawing calls that check stopped() do nothing.
 */
#include "draw/metafile/gdi_canvas.h"

#include "draw/metafile/limits.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QtMath>

#include <cmath>

namespace {
using namespace metafile_limits;

// Pen style bits: the low nibble picks the dash style, with 5 as the null pen; the cap and join
// nibbles are read only when the geometric bit is set (see qtPen).
constexpr int kPsStyleMask = 0x0F;
constexpr int kPsNull = 5;
constexpr std::uint32_t kPsEndcapMask = 0x0F00;
constexpr std::uint32_t kPsEndcapSquare = 0x0100;
constexpr std::uint32_t kPsEndcapFlat = 0x0200;
constexpr std::uint32_t kPsJoinMask = 0xF000;
constexpr std::uint32_t kPsJoinBevel = 0x1000;
constexpr std::uint32_t kPsJoinMiter = 0x2000;
constexpr std::uint32_t kPsGeometric = 0x10000;
// Binary raster operation codes that qtPen, qtBrush and prepare treat specially; any other code
// draws as plain source-over.
constexpr int kR2Black = 1;
constexpr int kR2NotCopyPen = 4;
constexpr int kR2Not = 6;
constexpr int kR2XorPen = 7;
constexpr int kR2MaskPen = 9;
constexpr int kR2Nop = 11;
constexpr int kR2MergePen = 15;
constexpr int kR2White = 16;
// Text alignment bits. Centre (6) contains the right bit (2) and baseline (24) contains the bottom
// bit (8), so text() tests the wider value first with a full-mask comparison.
constexpr std::uint32_t kTaUpdateCp = 1;
constexpr std::uint32_t kTaRight = 2;
constexpr std::uint32_t kTaCentre = 6;
constexpr std::uint32_t kTaBottom = 8;
constexpr std::uint32_t kTaBaseline = 24;
// ExtTextOut options that text() honours when the run carries a rectangle.
constexpr std::uint32_t kEtoOpaque = 2;
constexpr std::uint32_t kEtoClipped = 4;
// Stretch mode under which blit() turns on smooth pixmap scaling.
constexpr int kHalftone = 4;
constexpr double kDefaultFontPixels = 12;
constexpr double kMaxFontPixels = 2048;
constexpr double kMaxPenPixels = 4096;

// A transform is usable only when all six terms and the determinant are finite and the determinant
// is non-zero, so it can be inverted, as qtBrush needs for pattern brushes.
bool finite(const QTransform &t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21())
        && std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy())
        && std::isfinite(t.determinant()) && t.determinant() != 0;
}

// Accepts a rectangle only when every edge is finite and strictly inside ±kMaxCoordinate; drawing
// calls test extents in image pixels with it before touching the painter.
bool reasonable(const QRectF &r)
{
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right())
        && std::isfinite(r.bottom()) && std::abs(r.left()) < kMaxCoordinate && std::abs(r.right()) < kMaxCoordinate
        && std::abs(r.top()) < kMaxCoordinate && std::abs(r.bottom()) < kMaxCoordinate;
}

// Rounds after clamping, so no out-of-range double reaches an int.
int roundedWithin(double v, int low, int high)
{
    // NaN and infinities give the low bound; for example, an infinite font size becomes 1 pixel
    // and 5000.4 with a high bound of 4000 becomes 4000.
    if (!std::isfinite(v))
        return low;
    return int(std::lround(std::clamp(v, double(low), double(high))));
}

// Geometric mean of the two axis scales, ignoring sign and rotation; axis scales of 2 and 8 give
// 4. Pen widths and reaches use it as one linear factor.
double linearScale(const QTransform &t)
{
    return std::sqrt(std::abs(t.determinant()));
}

// Sum of the segment lengths; zero for fewer than two points. paints() uses it to size the band a
// stroke can cover.
double polylineLength(const QPolygonF &points)
{
    double length = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        length += QLineF(points.at(i - 1), points.at(i)).length();
    return length;
}

// Length in image pixels of a logical vector, with translation removed by subtracting the mapped
// origin; a 90-degree rotation with scale 3 gives 3 for either axis.
double axisLength(const QTransform &t, QPointF axis)
{
    const QPointF v = t.map(axis) - t.map(QPointF(0, 0));
    return std::hypot(v.x(), v.y());
}

// Hatch indices 0 to 4 map to their Qt patterns; any other value, negative ones included, gives
// the diagonal cross.
Qt::BrushStyle hatchStyle(int hatch)
{
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

QRgb invertRgb(QRgb c)
{
    // qRgb makes the result opaque, so any alpha in the input is dropped.
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
}

// A three-operand raster operation from its truth table (pattern 0xF0, source 0xCC, destination 0xAA).
std::uint32_t rop3(std::uint32_t rop, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    // Bit k of the table byte, taken from bits 16 to 23 of rop, says whether the output is set for
    // pattern = bit 2 of k, source = bit 1 and destination = bit 0. The minterms of the set bits
    // are ORed over all 24 colour bits at once; for example, 0xCC sets k = 2, 3, 6 and 7, which
    // all need the source bit, so the output is the source.
    const unsigned table = (rop >> 16) & 0xFF;
    std::uint32_t out = 0;
    for (int k = 0; k < 8; ++k) {
        if (!((table >> k) & 1))
            continue;
        out |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    }
    // The complement terms set the top byte too, so the result is cut back to 24 bits of RGB.
    return out & 0xFFFFFF;
}

bool usesSource(std::uint32_t rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    // Shifting by 2 lines each table entry whose source bit is set up with the entry that differs
    // only by a clear source bit, and the 0x33 mask keeps those pairs. If every pair matches, the
    // source cannot affect the result. For example, 0xF0 gives 0x30 on both sides, so no source is
    // used, while 0xCC gives 0x33 against 0x00, so the source is used.
    return ((t >> 2) & 0x33) != (t & 0x33);
}

// Returns a sweep in (0, 360] when counter-clockwise and in [-360, 0) otherwise, so equal angles
// give a full turn. For example, from 350 to 10 gives +20 counter-clockwise and -340 clockwise.
double sweepBetween(double from, double to, bool counterClockwise)
{
    double sweep = to - from;
    if (counterClockwise) {
        while (sweep <= 0)
            sweep += 360;
        while (sweep > 360)
            sweep -= 360;
    } else {
        while (sweep >= 0)
            sweep -= 360;
        while (sweep < -360)
            sweep += 360;
    }
    return sweep;
}
} // namespace

GdiCanvas::GdiCanvas(QImage &image, const QTransform &deviceToImage, QSizeF devicePixelsPerMm)
    : m_image(image), m_deviceToImage(deviceToImage), m_pixelsPerMm(devicePixelsPerMm)
{
    // The pixel budget is kMaxOverdraw times the image area, but never below kMinPixelBudget, so
    // tiny images can still take some drawing; the timer feeds the elapsed-time cap in spend().
    m_painter.begin(&m_image);
    m_work.pixelBudget = std::max(kMinPixelBudget, kMaxOverdraw * m_image.width() * m_image.height());
    m_timer.start();
}

GdiCanvas::~GdiCanvas()
{
    // Ends the painting begun in the constructor, so all drawing on the image is finished when the
    // canvas is destroyed.
    m_painter.end();
}

// Counts one record and charges one work unit; passing kMaxRecords stops the canvas, and from then
// on the result is false.
bool GdiCanvas::beginRecord()
{
    if (m_work.records >= kMaxRecords)
        stop();
    if (stopped())
        return false;
    ++m_work.records;
    return spend(1);
}

bool GdiCanvas::spend(std::int64_t units)
{
    if (stopped())
        return false;
    // A charge of zero or less still costs one unit, so even empty calls move toward the cap. The
    // caps are checked after adding, so the call that crosses one already returns false.
    m_work.units += units < 1 ? 1 : units;
    if (m_work.units > kMaxWork || m_timer.elapsed() > kMaxRenderMillis)
        stop();
    return !stopped();
}

// The result is cached until transformChanged() or restoreDc() clears m_transformValid.
QTransform GdiCanvas::logicalToImage()
{
    if (m_transformValid)
        return m_total;
    // Page scale from logical units to device pixels. Metric and English modes negate y because
    // their y axis grows upward; for example, MmHiMetric at 3.78 px/mm gives sx = 0.0378 and sy =
    // -0.0378. Any other mode keeps 1:1.
    double sx = 1, sy = 1;
    const double mmX = m_pixelsPerMm.width(), mmY = m_pixelsPerMm.height();
    switch (m_dc.mapMode) {
    case gdi::MmLoMetric: sx = mmX * 0.1; sy = -mmY * 0.1; break;
    case gdi::MmHiMetric: sx = mmX * 0.01; sy = -mmY * 0.01; break;
    case gdi::MmLoEnglish: sx = mmX * 0.254; sy = -mmY * 0.254; break;
    case gdi::MmHiEnglish: sx = mmX * 0.0254; sy = -mmY * 0.0254; break;
    case gdi::MmTwips: sx = mmX * 25.4 / 1440; sy = -mmY * 25.4 / 1440; break;
    case gdi::MmIsotropic:
    case gdi::MmAnisotropic: {
        const QPointF we = m_dc.windowExt, ve = m_dc.viewportExt;
        // A zero window extent falls back to scale 1 on that axis rather than dividing by zero.
        sx = we.x() != 0 ? ve.x() / we.x() : 1;
        sy = we.y() != 0 ? ve.y() / we.y() : 1;
        if (m_dc.mapMode == gdi::MmIsotropic) {
            // Isotropic mapping keeps the smaller magnitude on both axes with each sign kept;
            // ratios 2 and -3 give 2 and -2.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    }
    default: break;
    }
    // The page translation puts the window origin on the viewport origin: x' = vx + (x - wx) * sx,
    // and the same for y. The origins are used in every mode.
    const QTransform page(sx, 0, 0, sy, m_dc.viewportOrg.x() - m_dc.windowOrg.x() * sx,
                          m_dc.viewportOrg.y() - m_dc.windowOrg.y() * sy);
    // Qt transforms apply from left to right, so a logical point passes through the world
    // transform, then the page mapping, then the device-to-image mapping.
    m_total = m_dc.world * page * m_deviceToImage;
    m_transformValid = true;
    return m_total;
}

void GdiCanvas::setWorldTransform(const QTransform &world)
{
    // A non-finite or singular world transform is ignored, and the previous one stays in force.
    if (!finite(world))
        return;
    m_dc.world = world;
    transformChanged();
}

void GdiCanvas::saveDc()
{
    if (m_saved.size() >= kMaxSaveDepth) {
        // Deeper nesting than any real picture uses: stop rather than lose track of levels.
        stop();
        return;
    }
    // The whole context is copied, including the clip, the open path and the current position.
    m_saved.append(m_dc);
}

// A negative level counts back from the top, so -1 restores the most recent save. A positive level
// is absolute, so 1 restores the first save and empties the stack. For example, at depth 3, level
// -1 keeps 2 entries and restores entry 2, while level 2 keeps 1 and restores entry 1. Zero and
// out-of-range levels change nothing.
void GdiCanvas::restoreDc(int level)
{
    const qsizetype depth = m_saved.size();
    qsizetype keep;
    if (level < 0) {
        if (-qsizetype(level) > depth)
            return;
        keep = depth + level;
    } else {
        if (level == 0 || level > depth)
            return;
        keep = level - 1;
    }
    m_dc = m_saved.at(keep);
    m_saved.resize(keep);
    // The restored context may have another mapping and clip, so both are rebuilt on the next
    // prepare().
    m_transformValid = false;
    m_clipDirty = true;
}

QColor GdiCanvas::resolveColour(std::uint32_t colourRef) const
{
    // A top byte of 1 marks a palette index in the low 16 bits, and an index past the palette
    // gives black. Otherwise the top byte is ignored and the low bytes are red, green and blue in
    // that order, so 0x0000FF is red.
    if ((colourRef >> 24) == 1) {
        const int index = colourRef & 0xFFFF;
        if (index < m_dc.palette.size())
            return QColor::fromRgb(m_dc.palette.at(index));
        return Qt::black;
    }
    return QColor(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
}

// scale converts a logical width to device pixels. The black, white and not-copy raster operations
// are applied to the colour here; XOR, mask, merge and not are left to the composition mode set in
// prepare().
QPen GdiCanvas::qtPen(double scale, bool inPixels) const
{
    const GdiPen &p = m_dc.pen;
    const int style = p.style & kPsStyleMask;
    if (style == kPsNull)
        return Qt::NoPen;
    QColor colour = p.colour;
    if (m_dc.rop2 == kR2Black)
        colour = Qt::black;
    else if (m_dc.rop2 == kR2White)
        colour = Qt::white;
    else if (m_dc.rop2 == kR2NotCopyPen)
        colour = QColor::fromRgb(invertRgb(colour.rgb()));
    // A zero width gives a device width of 0 and so a cosmetic pen, just like widths under 1.5
    // pixels.
    const double device = p.width * scale;
    QPen pen(colour);
    if (device < 1.5 || !std::isfinite(device)) {
        pen.setWidthF(0);   // cosmetic: one device pixel, as GDI draws thin pens
    } else {
        // The painter's transform scales a logical width; a path already in pixels takes the device width.
        const double clamped = std::min(device, kMaxPenPixels);
        // Logical width 10 at scale 0.5 is 5 device pixels; the painter gets 5 / 0.5 = 10 when it
        // applies the mapping itself, or 5 when the path is already in pixels.
        pen.setWidthF(inPixels ? clamped : clamped / scale);
    }
    // Styles 1 to 4 are the dash patterns; 0 and every other style draw solid.
    switch (style) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    // Caps and joins come from the style only for geometric pens; cosmetic pens are always round.
    if (p.style & kPsGeometric) {
        const std::uint32_t cap = p.style & kPsEndcapMask, join = p.style & kPsJoinMask;
        pen.setCapStyle(cap == kPsEndcapSquare ? Qt::SquareCap : cap == kPsEndcapFlat ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(join == kPsJoinBevel ? Qt::BevelJoin : join == kPsJoinMiter ? Qt::MiterJoin : Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush GdiCanvas::qtBrush(const GdiBrush &b) const
{
    QColor colour = b.colour;
    // Same raster-operation colour override as qtPen, so pens and brushes stay consistent.
    if (m_dc.rop2 == kR2Black)
        colour = Qt::black;
    else if (m_dc.rop2 == kR2White)
        colour = Qt::white;
    else if (m_dc.rop2 == kR2NotCopyPen)
        colour = QColor::fromRgb(invertRgb(colour.rgb()));
    switch (b.kind) {
    case GdiBrush::Kind::Null:
        return Qt::NoBrush;
    case GdiBrush::Kind::Hatched:
        return QBrush(colour, hatchStyle(b.hatch));
    case GdiBrush::Kind::Pattern: {
        if (b.pattern.isNull())
            return QBrush(colour);
        QImage pattern = b.pattern;
        // Monochrome patterns take the current text colour where a pixel is darker than mid grey
        // and the background colour elsewhere.
        if (b.monochrome) {
            pattern = pattern.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < pattern.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(pattern.scanLine(y));
                for (int x = 0; x < pattern.width(); ++x)
                    line[x] = qGray(line[x]) < 128 ? m_dc.textColour.rgb() : m_dc.bkColour.rgb();
            }
        }
        QBrush brush(pattern);
        // Patterns repeat in device pixels whatever the mapping.
        brush.setTransform(m_painter.transform().inverted());
        return brush;
    }
    case GdiBrush::Kind::Solid:
        break;
    }
    return QBrush(colour);
}

// While measuring, nothing is drawn: extents are only united into m_measured and the result is
// false.
bool GdiCanvas::paints(const QRectF &imageRect, double reach, double strokeLength)
{
    if (m_measuring) {
        m_measured = m_measured.isNull() ? imageRect : m_measured.united(imageRect);
        return false;
    }
    // Antialiasing and rounding reach a pixel beyond the shape.
    const double grown = reach + 1;
    // The estimate is the shape's box grown by the reach plus one pixel, then clipped to the
    // image.
    const QRectF covered =
        imageRect.normalized().adjusted(-grown, -grown, grown, grown).intersected(QRectF(m_image.rect()));
    double pixels = covered.width() * covered.height();
    // A non-negative stroke length caps the estimate at a band 2 * grown wide along the stroke. A
    // 1000-pixel diagonal line with no reach has a box near 707 × 707, about 500000 pixels, but
    // the band is about 1002 × 2 = 2004. Fills pass -1 and keep the box area.
    if (strokeLength >= 0)
        pixels = std::min(pixels, (strokeLength + 2 * grown) * 2 * grown);
    // Going over the budget stops the whole canvas, not just this shape.
    if (stopped() || m_work.pixels + std::int64_t(std::ceil(pixels)) > m_work.pixelBudget) {
        stop();
        return false;
    }
    m_work.pixels += std::int64_t(std::ceil(pixels));
    return true;
}

// Half the pen's device width, clamped like the pen itself; a null pen or a non-finite width
// reaches nothing.
double GdiCanvas::penReach(const QTransform &logicalToImage) const
{
    if ((m_dc.pen.style & kPsStyleMask) == kPsNull)
        return 0;
    const double device = m_dc.pen.width * linearScale(logicalToImage);
    return std::isfinite(device) ? std::min(device, kMaxPenPixels) / 2 : 0;
}

// The whole image as a path, which serves as the starting region when a clip is combined while
// none is set.
QPainterPath GdiCanvas::fullArea() const
{
    QPainterPath p;
    p.addRect(QRectF(m_image.rect()));
    return p;
}

void GdiCanvas::applyClip()
{
    if (!m_clipDirty)
        return;
    // The clip path is held in image coordinates, so it is set under the identity transform;
    // prepare() installs the logical transform only after this.
    m_painter.resetTransform();
    if (m_dc.clip)
        m_painter.setClipPath(*m_dc.clip);
    else
        m_painter.setClipping(false);
    m_clipDirty = false;
}

// Sets the painter up for one drawing; false when nothing can show.
bool GdiCanvas::prepare()
{
    // R2_NOP and an empty clip mean nothing can show, so the caller skips drawing altogether.
    if (stopped() || m_dc.rop2 == kR2Nop)
        return false;
    if (m_dc.clip && m_dc.clip->isEmpty())
        return false;
    applyClip();
    const QTransform t = logicalToImage();
    if (!finite(t))
        return false;
    m_painter.setTransform(t);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // XOR, mask, merge and not become Qt raster operations. Every other code draws source-over,
    // with black, white and not-copy already handled through the colour in qtPen and qtBrush.
    switch (m_dc.rop2) {
    case kR2XorPen: mode = QPainter::RasterOp_SourceXorDestination; break;
    case kR2MaskPen: mode = QPainter::RasterOp_SourceAndDestination; break;
    case kR2MergePen: mode = QPainter::RasterOp_SourceOrDestination; break;
    case kR2Not: mode = QPainter::RasterOp_NotDestination; break;
    default: break;
    }
    m_painter.setCompositionMode(mode);
    // Opacity and composition are set again on every call because alphaBlit and text() change
    // them.
    m_painter.setOpacity(1);
    m_painter.setBackgroundMode(m_dc.bkMode == gdi::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(m_dc.bkColour);
    return true;
}

void GdiCanvas::drawShape(const QPainterPath &logical, bool fill, bool stroke)
{
    // Inside a path bracket the outline is stored in image coordinates and the fill and stroke
    // flags are not used. Going past kMaxPathPoints throws away the whole path and closes the
    // bracket.
    if (m_dc.inPath) {
        if (m_dc.path.elementCount() + logical.elementCount() > kMaxPathPoints) {
            abortPath();
            return;
        }
        m_dc.path.addPath(logicalToImage().map(logical));
        return;
    }
    if (!spend(logical.elementCount()) || !prepare())
        return;
    const QTransform t = m_painter.transform();
    const QRectF extent = t.mapRect(logical.controlPointRect());
    // The stroke band is used only for unfilled shapes; a filled shape is charged its full box.
    if (!reasonable(extent)
        || !paints(extent, stroke ? penReach(t) : 0, fill ? -1 : t.map(logical).length()))
        return;
    QPainterPath path = logical;
    // Poly fill mode 2 selects winding fill, and any other value selects odd-even.
    path.setFillRule(m_dc.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    m_painter.setPen(stroke ? qtPen(linearScale(t), false) : QPen(Qt::NoPen));
    m_painter.setBrush(fill ? qtBrush(m_dc.brush) : QBrush(Qt::NoBrush));
    m_painter.drawPath(path);
}

void GdiCanvas::drawPoly(const QPolygonF &points, bool closed)
{
    if (points.isEmpty())
        return;
    // In a path bracket the points go through drawShape so they are stored like any other outline.
    if (m_dc.inPath) {
        QPainterPath p;
        p.addPolygon(points);
        if (closed)
            p.closeSubpath();
        drawShape(p, closed, true);
        return;
    }
    if (!spend(points.size()) || !prepare())
        return;
    const QTransform t = m_painter.transform();
    const QRectF extent = t.mapRect(points.boundingRect());
    if (!reasonable(extent) || !paints(extent, penReach(t), closed ? -1 : polylineLength(t.map(points))))
        return;
    m_painter.setPen(qtPen(linearScale(t), false));
    // Closed polygons are filled with the brush and outlined with the pen; open ones are only
    // stroked.
    if (closed) {
        m_painter.setBrush(qtBrush(m_dc.brush));
        m_painter.drawPolygon(points, m_dc.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    } else {
        m_painter.drawPolyline(points);
    }
}

void GdiCanvas::moveTo(QPointF p)
{
    m_dc.position = p;
    // The path is kept in image coordinates, so later mapping changes do not move parts already
    // recorded.
    if (m_dc.inPath)
        m_dc.path.moveTo(logicalToImage().map(p));
}

void GdiCanvas::lineTo(QPointF p)
{
    if (m_dc.inPath) {
        // An empty path first gets a move to the current position so the segment has a start.
        if (m_dc.path.elementCount() == 0)
            m_dc.path.moveTo(logicalToImage().map(m_dc.position));
        m_dc.path.lineTo(logicalToImage().map(p));
    } else {
        drawPoly(QPolygonF{m_dc.position, p}, false);
    }
    m_dc.position = p;
}

void GdiCanvas::polyline(const QPolygonF &points)
{
    drawPoly(points, false);
}

void GdiCanvas::polylineTo(const QPolygonF &points)
{
    if (points.isEmpty())
        return;
    // Inside a bracket each point is appended as a line from the last one, so the figure continues
    // the open subpath.
    if (m_dc.inPath) {
        for (const QPointF &p : points)
            lineTo(p);
        return;
    }
    QPolygonF all;
    all.reserve(points.size() + 1);
    all.append(m_dc.position);
    all.append(points);
    drawPoly(all, false);
    // After drawing, the current position is the last point.
    m_dc.position = points.last();
}

void GdiCanvas::polygon(const QPolygonF &points)
{
    drawPoly(points, true);
}

// All polygons form one path that is filled together, so where they overlap the fill rule decides
// which parts become holes.
void GdiCanvas::polyPolygon(const QList<QPolygonF> &polygons)
{
    QPainterPath p;
    for (const QPolygonF &poly : polygons) {
        p.addPolygon(poly);
        p.closeSubpath();
    }
    drawShape(p, true, true);
}

void GdiCanvas::polyPolyline(const QList<QPolygonF> &polylines)
{
    QPainterPath p;
    // addPolygon starts a new subpath for each polyline, so separate lines are not joined.
    for (const QPolygonF &poly : polylines)
        p.addPolygon(poly);
    drawShape(p, false, true);
}

// Points come in triples of two control points and an end point, and points left over after the
// last full triple are ignored. Without fromCurrent the first point is the start; with it the
// curve starts at the current position, which moves to the last end point used. For example, 7
// points from the current position make two curves and leave the position at points[5].
void GdiCanvas::polyBezier(const QPolygonF &points, bool fromCurrent)
{
    QPainterPath p;
    qsizetype i = 0;
    if (fromCurrent) {
        p.moveTo(m_dc.position);
    } else {
        if (points.isEmpty())
            return;
        p.moveTo(points.first());
        i = 1;
    }
    for (; i + 2 < points.size(); i += 3)
        p.cubicTo(points.at(i), points.at(i + 1), points.at(i + 2));
    if (fromCurrent && i > 0)
        m_dc.position = points.at(i - 1);
    // A continuing curve in a bracket is appended element by element, so it extends the open
    // subpath instead of starting a new one as addPath would. After the first move element, each
    // cubicTo adds three elements.
    if (m_dc.inPath && fromCurrent) {
        QPainterPath mapped = logicalToImage().map(p);
        if (m_dc.path.elementCount() == 0)
            m_dc.path.moveTo(mapped.elementAt(0));
        for (int k = 1; k + 2 < mapped.elementCount(); k += 3)
            m_dc.path.cubicTo(mapped.elementAt(k), mapped.elementAt(k + 1), mapped.elementAt(k + 2));
        return;
    }
    drawShape(p, false, true);
}

void GdiCanvas::rectangle(const QRectF &box)
{
    QPainterPath p;
    p.addRect(box.normalized());
    drawShape(p, true, true);
}

void GdiCanvas::roundRect(const QRectF &box, QSizeF corner)
{
    QPainterPath p;
    // The corner size gives the width and height of the rounding ellipse, so it is halved to
    // radii.
    p.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2, Qt::AbsoluteSize);
    drawShape(p, true, true);
}

void GdiCanvas::ellipse(const QRectF &box)
{
    QPainterPath p;
    p.addEllipse(box.normalized());
    drawShape(p, true, true);
}

void GdiCanvas::arc(gdi::ArcKind kind, const QRectF &rawBox, QPointF start, QPointF end)
{
    const QRectF box = rawBox.normalized();
    const double rx = box.width() / 2, ry = box.height() / 2;
    if (rx <= 0 || ry <= 0)
        return;
    const QPointF c = box.center();
    auto angleOf = [&](QPointF p) {
        // Angles are measured on the ellipse scaled to a unit circle, so the start and end points
        // only set the direction of rays from the centre; y is negated to match Qt's
        // counter-clockwise degrees.
        return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx));
    };
    const double a1 = angleOf(start), a2 = angleOf(end);
    // Arcs turn counter-clockwise on the device; a flipped mapping turns them the other way in logical space.
    const bool flipped = logicalToImage().determinant() < 0;
    // For example, without clockwise direction on a y-down mapping the sweep is positive. On a
    // metric mapping whose determinant is negative it becomes negative in logical space, which
    // again turns counter-clockwise once y is flipped.
    const double sweep = sweepBetween(a1, a2, m_dc.clockwise == flipped);
    QPainterPath p;
    // A pie runs from the centre to the arc and back, and a chord closes straight across between
    // the arc ends. Only these two are filled.
    if (kind == gdi::Pie) {
        p.moveTo(c);
        p.arcTo(box, a1, sweep);
        p.closeSubpath();
    } else {
        p.arcMoveTo(box, a1);
        // ArcTo first draws a line from the current position to the arc's start and leaves the
        // position at the arc's end.
        if (kind == gdi::ArcTo) {
            const QPointF first = p.currentPosition();
            p = QPainterPath();
            p.moveTo(m_dc.position);
            p.lineTo(first);
        }
        p.arcTo(box, a1, sweep);
        if (kind == gdi::Chord)
            p.closeSubpath();
    }
    if (kind == gdi::ArcTo)
        m_dc.position = p.currentPosition();
    drawShape(p, kind == gdi::Chord || kind == gdi::Pie, true);
}

void GdiCanvas::angleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees)
{
    if (!std::isfinite(radius) || !std::isfinite(startDegrees) || !std::isfinite(sweepDegrees))
        return;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath p;
    p.moveTo(m_dc.position);
    QPainterPath a;
    a.arcMoveTo(box, startDegrees);
    p.lineTo(a.currentPosition());
    // The sweep is reduced modulo 720 so huge values do not pile up turns; 1000 becomes 280, and
    // the sign is kept.
    p.arcTo(box, startDegrees, std::fmod(sweepDegrees, 720.0));
    m_dc.position = p.currentPosition();
    drawShape(p, false, true);
}

void GdiCanvas::setPixel(QPointF p, const QColor &colour)
{
    if (!spend(1) || !prepare())
        return;
    // The point is mapped and filled as the single image pixel containing it, whatever the
    // mapping's scale, while the raster-operation composition and clip from prepare() still apply.
    const QPointF d = m_painter.transform().map(p);
    if (!reasonable(QRectF(d, QSizeF(1, 1))) || !paints(QRectF(d, QSizeF(1, 1))))
        return;
    m_painter.resetTransform();
    m_painter.fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 1, 1), colour);
}

void GdiCanvas::text(const TextRun &run)
{
    // Runs with more than kMaxTextChars pieces are dropped; otherwise each piece costs one unit,
    // plus one for the run.
    if (run.pieces.size() > kMaxTextChars || !spend(run.pieces.size() + 1))
        return;
    // Fonts exist only in a GUI application; without one the text is left out.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const QTransform t = logicalToImage();
    if (!finite(t))
        return;
    const GdiFont &f = m_dc.font;
    const double yScale = axisLength(t, QPointF(0, 1));
    const double xScale = axisLength(t, QPointF(1, 0));
    QFont font;
    if (!f.face.isEmpty() && !isSymbolFace(f.face))
        font.setFamily(f.face);
    switch (f.pitchAndFamily & 0xF0) {
    case 0x10: font.setStyleHint(QFont::Serif); break;
    case 0x20: font.setStyleHint(QFont::SansSerif); break;
    case 0x30: font.setStyleHint(QFont::Monospace); break;
    case 0x40: font.setStyleHint(QFont::Cursive); break;
    case 0x50: font.setStyleHint(QFont::Decorative); break;
    default: break;
    }
    if (isSymbolFace(f.face))
        font.setStyleHint(QFont::Serif);
    // A height of zero gives the 12-pixel default. A negative height is the character height in
    // logical units, scaled by the mapped y axis; fractions of a pixel draw nothing.
    double pixels = f.height == 0 ? kDefaultFontPixels : std::abs(f.height) * yScale;
    if (!std::isfinite(pixels) || pixels < 1)
        return;
    // Glyphs far larger than the picture show nothing useful and cost much to rasterise.
    const double pictureSide = std::max(m_image.width(), m_image.height());
    // Outside measuring, the size is also capped at twice the picture's longer side.
    pixels = std::min(pixels, m_measuring ? kMaxFontPixels : std::min(kMaxFontPixels, 2 * pictureSide));
    font.setPixelSize(roundedWithin(pixels, 1, int(kMaxFontPixels)));
    if (f.height > 0) {
        // A positive height is the cell height: ascent plus descent.
        const double cell = QFontMetricsF(font, &m_image).height();
        if (cell > 0)
            font.setPixelSize(roundedWithin(pixels * pixels / cell, 1, int(kMaxFontPixels)));
    }
    // Weight 0 means normal (400), and the result is kept within 100 to 900.
    font.setWeight(QFont::Weight(std::clamp(f.weight == 0 ? 400 : f.weight, 100, 900)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    // The stretch percentage makes the average character width match the requested width; 6 pixels
    // wanted against an average of 8 gives 75.
    if (f.width > 0) {
        const double average = QFontMetricsF(font, &m_image).averageCharWidth();
        const double wanted = f.width * xScale;
        if (average > 0)
            font.setStretch(roundedWithin(wanted * 100 / average, 1, 4000));
    }
    const QFontMetricsF fm(font, &m_image);

    QList<double> advances;
    advances.reserve(run.pieces.size());
    double width = 0;
    for (const TextPiece &piece : run.pieces) {
        double a;
        // Given advances are per unit in logical x units; each piece adds the advances of its own
        // units, stopping at the end of the list, and they are scaled by the x axis length.
        // Without them the font's own advance is used.
        if (!run.advances.isEmpty()) {
            a = 0;
            for (int k = piece.firstUnit; k < piece.firstUnit + piece.unitCount && k < run.advances.size(); ++k)
                a += run.advances.at(k);
            a *= xScale;
        } else {
            a = fm.horizontalAdvance(piece.text);
        }
        // A single non-finite or oversized advance drops the whole run.
        if (!std::isfinite(a) || std::abs(a) > kMaxCoordinate)
            return;
        advances.append(a);
        width += a;
    }

    // With update-CP the text starts at the current position and the run's own reference point is
    // ignored.
    const bool updateCp = m_dc.textAlign & kTaUpdateCp;
    const QPointF reference = updateCp ? m_dc.position : run.reference;
    const QPointF origin = t.map(reference);
    if (!reasonable(QRectF(origin, QSizeF(width, 1))))
        return;
    double x0 = 0;
    // x0 shifts the run left of the reference by all or half of its width. The baseline offset
    // puts the reference at the top (by default, ascent), on the baseline (0) or at the bottom
    // (-descent).
    if ((m_dc.textAlign & kTaCentre) == kTaCentre)
        x0 = -width / 2;
    else if (m_dc.textAlign & kTaRight)
        x0 = -width;
    double baseline = fm.ascent();
    if ((m_dc.textAlign & kTaBaseline) == kTaBaseline)
        baseline = 0;
    else if (m_dc.textAlign & kTaBottom)
        baseline = -fm.descent();
    const double worldAngle = qRadiansToDegrees(std::atan2(m_dc.world.m12(), m_dc.world.m11()));
    // Escapement is in tenths of a degree counter-clockwise and is negated for Qt's y-down
    // rotation, so 900 gives -90, text running up the image. The world rotation is added, but
    // page-mapping flips are not, so glyphs are never mirrored.
    const double angle = -f.escapement / 10.0 + worldAngle;

    // Glyphs are drawn in a frame placed at the mapped origin in image pixels, not through the
    // logical transform.
    QTransform local;
    local.translate(origin.x(), origin.y());
    local.rotate(angle);

    if (m_dc.inPath) {
        QPainterPath glyphs;
        double x = x0;
        for (qsizetype i = 0; i < run.pieces.size(); ++i) {
            glyphs.addText(QPointF(x, baseline), font, run.pieces.at(i).text);
            x += advances.at(i);
        }
        if (m_dc.path.elementCount() + glyphs.elementCount() > kMaxPathPoints)
            abortPath();
        else
            m_dc.path.addPath(local.map(glyphs));
        return;
    }
    if (!prepare() || !paints(local.mapRect(QRectF(x0, baseline - fm.ascent(), width, fm.height()))))
        return;
    // Text always composites source-over, whatever raster operation prepare() chose.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The run's rectangle is in logical coordinates and is drawn under the transform prepare()
    // set.
    if ((run.options & kEtoOpaque) && run.rect)
        m_painter.fillRect(run.rect->normalized(), m_dc.bkColour);
    if ((run.options & kEtoClipped) && run.rect) {
        QPainterPath r;
        r.addRect(run.rect->normalized());
        // The clip rectangle narrows the context's clip, or replaces it when there is none;
        // marking the clip dirty makes the next prepare() bring back the context's own clip.
        m_painter.setClipPath(r, m_dc.clip ? Qt::IntersectClip : Qt::ReplaceClip);
        m_clipDirty = true;
    }
    m_painter.setTransform(local);
    if (m_dc.bkMode == gdi::Opaque)
        m_painter.fillRect(QRectF(x0, baseline - fm.ascent(), width, fm.height()), m_dc.bkColour);
    m_painter.setFont(font);
    m_painter.setPen(m_dc.textColour);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    // Each glyph is charged by its area, so one long run of huge text cannot outlast the caps.
    const std::int64_t glyphCost = 1 + std::int64_t(pixels * pixels) / 16384;
    double x = x0;
    for (qsizetype i = 0; i < run.pieces.size() && spend(glyphCost); ++i) {
        m_painter.drawText(QPointF(x, baseline), run.pieces.at(i).text);
        x += advances.at(i);
    }
    // The current position moves by the run's width turned back into logical x units; rotation is
    // not taken into account.
    if (updateCp && xScale > 0)
        m_dc.position = reference + QPointF(width / xScale, 0);
}

// The area is already in image coordinates, so the transform is reset. Pattern brushes built after
// that reset keep an identity brush transform.
void GdiCanvas::fillArea(const QPainterPath &imageArea, const GdiBrush &brush)
{
    if (!spend(imageArea.elementCount()) || !prepare())
        return;
    m_painter.resetTransform();
    if (!reasonable(imageArea.controlPointRect()) || !paints(imageArea.controlPointRect()))
        return;
    m_painter.fillPath(imageArea, qtBrush(brush));
}

void GdiCanvas::blit(const QRectF &rawDest, const QImage &source, const QRectF &rawSourceRect, std::uint32_t rop)
{
    // The cost grows by one unit per 4096 source pixels. Table 0xAA leaves the destination
    // unchanged, so nothing is drawn.
    if (!spend(1 + (source.isNull() ? 0 : std::int64_t(source.width()) * source.height() / 4096)) || !prepare())
        return;
    const QTransform t = m_painter.transform();
    const unsigned table = (rop >> 16) & 0xFF;
    if (table == 0xAA)
        return;
    const QRectF destDevice = t.mapRect(rawDest.normalized());
    if (!reasonable(destDevice) || destDevice.isEmpty() || !paints(destDevice))
        return;
    // Tables 0x00 and 0xFF fill with plain black or white without reading anything.
    if (table == 0x00 || table == 0xFF) {
        m_painter.fillRect(rawDest.normalized(), table ? Qt::white : Qt::black);
        return;
    }
    // An operation that needs a source but has none is skipped. Pattern copy (0xF0) paints a
    // rectangle with the brush, and any other operation without a source is combined pixel by
    // pixel with no layer.
    if (!usesSource(rop) || source.isNull()) {
        if (usesSource(rop))
            return;
        if (table == 0xF0) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(qtBrush(m_dc.brush));
            m_painter.drawRect(rawDest.normalized());
            return;
        }
        combinePixels(destDevice.toAlignedRect(), QImage(), rop);
        return;
    }
    // Negative extents mirror the bitmap, as StretchBlt does.
    QImage src = source;
    QRectF sourceRect = rawSourceRect;
    QRectF dest = rawDest;
    // Mirroring happens when exactly one of the destination and source extents is negative on an
    // axis; when both are negative, there is none.
    const bool mirrorX = (dest.width() < 0) != (sourceRect.width() < 0);
    const bool mirrorY = (dest.height() < 0) != (sourceRect.height() < 0);
    dest = dest.normalized();
    sourceRect = sourceRect.normalized();
    const QRectF clipped = sourceRect.intersected(QRectF(src.rect()));
    if (clipped.isEmpty())
        return;
    // The source rectangle is cut to the bitmap and the destination shrinks in proportion. For
    // example, a 200-wide source on a 100-wide bitmap into a 400-wide destination has sx = 2, so
    // the destination becomes 200 wide.
    if (clipped != sourceRect) {
        const double sx = dest.width() / sourceRect.width(), sy = dest.height() / sourceRect.height();
        dest = QRectF(dest.left() + (clipped.left() - sourceRect.left()) * sx,
                      dest.top() + (clipped.top() - sourceRect.top()) * sy, clipped.width() * sx, clipped.height() * sy);
        sourceRect = clipped;
    }
    if (mirrorX || mirrorY) {
        // The mirrored copy holds exactly the source area, so from then on the whole copy is the
        // source.
        src = src.copy(sourceRect.toAlignedRect()).mirrored(mirrorX, mirrorY);
        sourceRect = QRectF(src.rect());
    }
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, m_dc.stretchMode == kHalftone);
    // Source copy (0xCC) draws straight through the painter, with its clip and composition.
    if (table == 0xCC) {
        m_painter.drawImage(dest, src, sourceRect);
        return;
    }
    // Other operations combine pixel by pixel: draw the source into a layer first.
    const QRect area = t.mapRect(dest).toAlignedRect().intersected(m_image.rect());
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        // The layer covers only the destination's device pixels, so the source is drawn under the
        // same transform shifted by the area's top-left corner.
        lp.setTransform(t * QTransform::fromTranslate(-area.left(), -area.top()));
        lp.drawImage(dest, src, sourceRect);
    }
    combinePixels(area, layer, rop);
}

// Combines source (or none) with the picture under a raster operation. An
// unpainted pixel counts as white and stays unpainted when the result is white,
// so the usual mask-and-paint pairs keep the background transparent.
void GdiCanvas::combinePixels(const QRect &rawArea, const QImage &layer, std::uint32_t rop)
{
    const QRect area = rawArea.intersected(m_image.rect());
    if (area.isEmpty() || !spend(std::int64_t(area.width()) * area.height() / 4096))
        return;
    QImage result = m_image.copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return;
    // The brush colour is packed as 0xRRGGBB so it lines up bit for bit with the packed source and
    // destination pixels.
    const QRgb pattern = m_dc.brush.colour.rgb();
    const std::uint32_t p = ((qRed(pattern) << 16) | (qGreen(pattern) << 8) | qBlue(pattern));
    for (int y = 0; y < area.height(); ++y) {
        auto *d = reinterpret_cast<QRgb *>(result.scanLine(y));
        const auto *s = layer.isNull() ? nullptr : reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            // Pixels the layer leaves transparent lie outside the stretched source and keep their
            // value; without a layer every pixel in the area is combined.
            if (s && qAlpha(s[x]) == 0)
                continue;
            const bool unpainted = qAlpha(d[x]) == 0;
            const QRgb dst = unpainted ? qRgb(255, 255, 255) : qUnpremultiply(d[x]);
            const QRgb src = s ? qUnpremultiply(s[x]) : 0;
            const std::uint32_t out = rop3(rop, p, src & 0xFFFFFF, dst & 0xFFFFFF);
            if (unpainted && out == 0xFFFFFF)
                continue;
            d[x] = 0xFF000000u | out;
        }
    }
    // Source composition writes the combined pixels and their alpha as they are, ignoring the
    // context's raster mode; the painter's clip still limits what is written, and save and restore
    // leave the painter's state as it was.
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.drawImage(area.topLeft(), result);
    m_painter.restore();
}

void GdiCanvas::alphaBlit(const QRectF &rawDest, const QImage &source, const QRectF &sourceRect, int constantAlpha)
{
    if (source.isNull() || !spend(1 + std::int64_t(source.width()) * source.height() / 4096) || !prepare())
        return;
    const QRectF dest = rawDest.normalized();
    const QRectF extent = m_painter.transform().mapRect(dest);
    if (!reasonable(extent) || !paints(extent))
        return;
    // A constant alpha of 0 to 255 becomes painter opacity on top of the source's own alpha, and
    // is set back to 1 afterwards; smooth scaling is always on here.
    m_painter.setOpacity(constantAlpha / 255.0);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.drawImage(dest, source, sourceRect.normalized());
    m_painter.setOpacity(1);
}

// Maps a logical outline into the image coordinates in which clip regions are held.
QPainterPath GdiCanvas::pageShape(const QPainterPath &logical)
{
    return logicalToImage().map(logical);
}

void GdiCanvas::intersectClip(const QRectF &logical)
{
    QPainterPath r;
    r.addRect(logical.normalized());
    // The logical rectangle is intersected with the current clip; when none is set, the whole
    // image is used.
    combineClip(pageShape(r), gdi::RgnAnd);
}

void GdiCanvas::excludeClip(const QRectF &logical)
{
    QPainterPath r;
    r.addRect(logical.normalized());
    combineClip(pageShape(r), gdi::RgnDiff);
}

void GdiCanvas::offsetClip(QPointF logicalDelta)
{
    if (!m_dc.clip)
        return;
    const QTransform t = logicalToImage();
    // The delta is mapped as a vector, so only scale and rotation apply; at scale 2 a shift of (5,
    // 0) moves the clip 10 pixels.
    const QPointF d = t.map(logicalDelta) - t.map(QPointF(0, 0));
    if (!reasonable(QRectF(d, QSizeF(1, 1))))
        return;
    m_dc.clip->translate(d);
    m_clipDirty = true;
}

void GdiCanvas::combineClip(const std::optional<QPainterPath> &area, int mode)
{
    if (!spend(area ? area->elementCount() : 1))
        return;
    // Regions with more than kMaxClipElements elements stop the canvas rather than be combined,
    // and regions with unreasonable extents are ignored.
    if (area && area->elementCount() > kMaxClipElements) {
        stop();
        return;
    }
    if (area && !reasonable(area->controlPointRect()))
        return;
    m_clipDirty = true;
    // Copy with no area removes the clip so the whole image shows; the other modes with no area
    // leave the clip as it was.
    if (mode == gdi::RgnCopy || !area) {
        if (mode == gdi::RgnCopy)
            m_dc.clip = area;
        return;
    }
    const QPainterPath current = m_dc.clip ? *m_dc.clip : fullArea();
    switch (mode) {
    case gdi::RgnAnd: m_dc.clip = current.intersected(*area); break;
    case gdi::RgnOr: m_dc.clip = current.united(*area); break;
    // XOR is built as the union minus the intersection.
    case gdi::RgnXor: m_dc.clip = current.united(*area).subtracted(current.intersected(*area)); break;
    case gdi::RgnDiff: m_dc.clip = current.subtracted(*area); break;
    default: break;
    }
    // A combined result that grows too complex also stops the canvas.
    if (m_dc.clip && m_dc.clip->elementCount() > kMaxClipElements)
        stop();
}

void GdiCanvas::beginPath()
{
    // Opening a bracket discards any path that was not used.
    m_dc.path = QPainterPath();
    m_dc.inPath = true;
}

void GdiCanvas::abortPath()
{
    m_dc.path = QPainterPath();
    m_dc.inPath = false;
}

// Closes the current figure only while a path bracket is open.
void GdiCanvas::closeFigure()
{
    if (m_dc.inPath)
        m_dc.path.closeSubpath();
}

void GdiCanvas::fillPath()
{
    // The path is taken and the bracket closed before filling, so the bracket ends even when the
    // fill is refused.
    QPainterPath p = m_dc.path;
    abortPath();
    p.setFillRule(m_dc.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    fillArea(p, m_dc.brush);
}

void GdiCanvas::strokePath(bool fill)
{
    QPainterPath p = m_dc.path;
    abortPath();
    if (!spend(p.elementCount()) || !prepare())
        return;
    // Scale and reach are read from the logical transform prepare() set; the transform is then
    // reset because the path is already in image pixels, which is why qtPen gets inPixels.
    const double scale = linearScale(m_painter.transform());
    const double reach = penReach(m_painter.transform());
    m_painter.resetTransform();
    if (!reasonable(p.controlPointRect()) || !paints(p.controlPointRect(), reach, fill ? -1 : p.length()))
        return;
    p.setFillRule(m_dc.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    m_painter.setPen(qtPen(scale, true));
    // With fill set, the path is both filled with the brush and outlined with the pen.
    m_painter.setBrush(fill ? qtBrush(m_dc.brush) : QBrush(Qt::NoBrush));
    m_painter.drawPath(p);
}

void GdiCanvas::selectClipPath(int mode)
{
    // The path, in image coordinates, becomes the region combined with the clip under mode, and
    // the fill rule follows the poly fill mode.
    QPainterPath p = m_dc.path;
    abortPath();
    p.setFillRule(m_dc.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    combineClip(p, mode);
}
