#pragma once
#include "platform/svg_check.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <ostream>
#include <vector>

// SVG documents that try to make Qt's renderer read a file, block on one, or
// take more memory and time than a picture may, beside ones it must draw.
namespace HostileSvgs {
struct Case
{
    const char *name;
    QByteArray document;
    // The check's verdict; None means the picture is drawn.
    SvgFault fault;
};

inline void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

// Files a document names lie in outsideFolder: outside.png (a picture),
// outside.svg, and fifo (a named pipe that blocks whoever opens it).
std::vector<Case> cases(const QString &outsideFolder);

// The file names cases() refers to inside outsideFolder.
inline const QString OutsidePicture = QStringLiteral("outside.png");
inline const QString OutsideDocument = QStringLiteral("outside.svg");
inline const QString OutsideFifo = QStringLiteral("fifo");

// A square PNG of one colour.
QByteArray png(int side, QRgb colour);
// bytes in a data: URI with the given media type, base64-encoded.
QByteArray dataUri(const QByteArray &mediaType, const QByteArray &bytes);
// A 10 x 10 document holding body, with the xlink prefix declared.
QByteArray svg(const QByteArray &body);
// An <image> filling a 10 x 10 document, drawn from reference.
QByteArray image(const QByteArray &reference);
// The gzip (svgz) file of bytes.
QByteArray gzipped(const QByteArray &bytes);
}
