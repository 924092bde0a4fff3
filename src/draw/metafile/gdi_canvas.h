#pragma once
#include "draw/metafile/gdi_objects.h"
#include "draw/metafile/text_codec.h"
#include "draw/metafile/work.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <optional>

namespace gdi {
enum MapMode { MmText = 1, MmLoMetric, MmHiMetric, MmLoEnglish, MmHiEnglish, MmTwips, MmIsotropic, MmAnisotropic };
enum BkMode { Transparent = 1, Opaque = 2 };
enum ClipMode { RgnAnd = 1, RgnOr, RgnXor, RgnDiff, RgnCopy };
enum ArcKind { Arc, Chord, Pie, ArcTo };
inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;
}

// The device context: everything SaveDC keeps.
struct DcState
{
    int mapMode = gdi::MmText;
    QPointF windowOrg{0, 0};
    QPointF windowExt{1, 1};
    QPointF viewportOrg{0, 0};
    QPointF viewportExt{1, 1};
    QTransform world;
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
    QList<QRgb> palette;
    QColor textColour = Qt::black;
    QColor bkColour = Qt::white;
    int bkMode = gdi::Opaque;
    int polyFillMode = 1;
    int rop2 = 13;
    std::uint32_t textAlign = 0;
    bool clockwise = false;
    int stretchMode = 1;
    QPointF position;
    std::optional<QPainterPath> clip;   // image pixels; none: the whole picture
    QPainterPath path;                  // image pixels
    bool inPath = false;
};

struct TextRun
{
    QPointF reference;                  // logical
    QList<TextPiece> pieces;
    QList<double> advances;             // logical, per byte or UTF-16 unit; may be empty
    std::uint32_t options = 0;          // ETO_* flags
    std::optional<QRectF> rect;         // logical
};

// Plays drawing operations in logical coordinates onto an image through
// QPainter, keeping the GDI state and the work budget.
class GdiCanvas
{
public:
    GdiCanvas(QImage &image, const QTransform &deviceToImage, QSizeF devicePixelsPerMm);
    ~GdiCanvas();

    DcState &dc() { return m_dc; }
    bool stopped() const { return m_work.stopped; }
    const MetafileWork &work() const { return m_work; }
    // Counts one record played and charges it; false (and stopped from then on) at the records' cap.
    bool beginRecord();
    // Charges work; false (and stopped from then on) when a cap is reached.
    bool spend(std::int64_t units);
    // Measuring: nothing is painted, the image-space bounds of what would be are collected.
    void setMeasuring(bool measuring) { m_measuring = measuring; }
    QRectF measured() const { return m_measured; }

    void transformChanged() { m_transformValid = false; }
    QTransform logicalToImage();
    const QTransform &deviceToImage() const { return m_deviceToImage; }
    void setWorldTransform(const QTransform &world);

    void saveDc();
    void restoreDc(int level);

    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void polyline(const QPolygonF &points);
    void polylineTo(const QPolygonF &points);
    void polygon(const QPolygonF &points);
    void polyPolygon(const QList<QPolygonF> &polygons);
    void polyPolyline(const QList<QPolygonF> &polylines);
    void polyBezier(const QPolygonF &points, bool fromCurrent);
    void rectangle(const QRectF &box);
    void roundRect(const QRectF &box, QSizeF corner);
    void ellipse(const QRectF &box);
    void arc(gdi::ArcKind kind, const QRectF &box, QPointF start, QPointF end);
    void angleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees);
    void setPixel(QPointF p, const QColor &colour);
    void text(const TextRun &run);

    // A bitmap (or, without one, the brush) combined into a logical rectangle by a raster operation.
    void blit(const QRectF &dest, const QImage &source, const QRectF &sourceRect, std::uint32_t rop);
    void alphaBlit(const QRectF &dest, const QImage &source, const QRectF &sourceRect, int constantAlpha);
    void fillArea(const QPainterPath &imageArea, const GdiBrush &brush);

    void intersectClip(const QRectF &logical);
    void excludeClip(const QRectF &logical);
    void offsetClip(QPointF logicalDelta);
    // `imageArea` already in image pixels; RgnCopy with no area resets the clip.
    void combineClip(const std::optional<QPainterPath> &imageArea, int mode);

    void beginPath();
    void endPath() { m_dc.inPath = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath(bool fill);
    void selectClipPath(int mode);

    QColor resolveColour(std::uint32_t colourRef) const;

private:
    QPainterPath pageShape(const QPainterPath &logical);
    bool prepare();
    void drawShape(const QPainterPath &logical, bool fill, bool stroke);
    void drawPoly(const QPolygonF &points, bool closed);
    QPen qtPen(double scale, bool inPixels) const;
    QBrush qtBrush(const GdiBrush &brush) const;
    void applyClip();
    void combinePixels(const QRect &area, const QImage &source, std::uint32_t rop);
    QPainterPath fullArea() const;
    // True when the drawing should be painted, its pixels charged: the area of imageRect grown by reach
    // on the picture, or for a line strokeLength by its width when less. While measuring, notes its
    // extent instead.
    bool paints(const QRectF &imageRect, double reach = 0, double strokeLength = -1);
    // Half the current pen's width in image pixels.
    double penReach(const QTransform &logicalToImage) const;
    void stop() { m_work.stopped = true; }

    QImage &m_image;
    QPainter m_painter;
    QTransform m_deviceToImage;
    QSizeF m_pixelsPerMm;
    QTransform m_total;
    bool m_transformValid = false;
    bool m_clipDirty = true;
    DcState m_dc;
    QList<DcState> m_saved;
    MetafileWork m_work;
    bool m_measuring = false;
    QRectF m_measured;
    QElapsedTimer m_timer;
};
