#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <variant>

// The graphics objects a metafile creates and selects, in the units of the
// record that made them.
struct GdiPen
{
    std::uint32_t style = 0;    // PS_* line style, end cap, join and type bits
    double width = 0;           // logical units; 0 is one device pixel
    QColor colour = Qt::black;
};

struct GdiBrush
{
    enum class Kind { Solid, Null, Hatched, Pattern };
    Kind kind = Kind::Solid;
    QColor colour = Qt::white;
    int hatch = 0;
    QImage pattern;
    bool monochrome = false;    // dark pattern pixels take the text colour, light ones the background colour
};

struct GdiFont
{
    QString face;
    double height = 0;          // logical units; negative: character height, positive: cell height
    double width = 0;
    int escapement = 0;         // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 0;
    int pitchAndFamily = 0;
};

struct GdiPalette
{
    QList<QRgb> colours;
};

// A region in the coordinates it is used in: logical for WMF, device for EMF.
struct GdiRegion
{
    QPainterPath area;
};

using GdiObject = std::variant<GdiPen, GdiBrush, GdiFont, GdiPalette, GdiRegion>;

// The object table: bounded, and grown only by objects actually created,
// never from the count a header claims.
class ObjectTable
{
public:
    bool put(std::uint32_t index, GdiObject object);
    // WMF numbering: the lowest free index.
    bool add(GdiObject object);
    const GdiObject *find(std::uint32_t index) const;
    GdiObject *find(std::uint32_t index);
    void remove(std::uint32_t index);

private:
    std::map<std::uint32_t, GdiObject> m_objects;
    std::set<std::uint32_t> m_free;
    std::uint32_t m_next = 0;
};
