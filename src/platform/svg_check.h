#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>

// Why an SVG document is not drawn.
enum class SvgFault {
    None,
    // Not well-formed XML whose root element is svg.
    Malformed,
    // Not plain UTF-8 text: compressed (svgz), UTF-16, or declaring another encoding.
    Encoding,
    // Refers to something outside itself: a file, an address, an external entity.
    External,
    // Embeds a picture that is not PNG, JPEG, GIF, WebP or an SVG passing the
    // same check, or SVGs nested deeper than MaxSvgNesting.
    Embedded,
    // Embeds more pictures, more bytes or more pixels than a picture may hold.
    Oversized,
};

// SVGs embedded in SVGs this deep at most.
constexpr int MaxSvgNesting = 2;
// An SVG's embedded pictures, over all its levels together.
constexpr int MaxSvgEmbeddedPictures = 64;
constexpr qint64 MaxSvgEmbeddedBytes = 32LL * 1024 * 1024;

struct SvgCheck
{
    SvgFault fault = SvgFault::None;
    // The reference that leads outside (External), as the document has it,
    // cut to its first 80 characters.
    QString reference;
    // What Qt's renderer is given, when there is no fault: the document as its
    // parser reads it (entities resolved, no DTD, comments or instructions),
    // each embedded picture re-encoded from the checked bytes.
    QByteArray document;
    // The size the document declares, as the renderer reads it.
    QSize size;
};

// Decides by what Qt's SVG renderer would do with the document: an <image> is
// drawn only from a data: URI whose bytes are PNG, JPEG, GIF, WebP, or an SVG
// checked the same way (the renderer tells the format by the bytes, never by
// the URI's media type); any other reference must be a #fragment of the
// document. Embedded pictures are counted, and their declared sizes summed
// against the picture pixel limit, without decoding them.
SvgCheck checkSvg(const QByteArray &data);

// No fault.
bool svgIsSelfContained(const QByteArray &data);
