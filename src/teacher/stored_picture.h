#pragma once
#include "platform/picture_loader.h"
#include "platform/svg_check.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// A picture as it goes into the collection: the file's bytes and the extension
// (without the dot) of the format they are in.
struct StoredPicture
{
    QByteArray bytes;
    QString extension;
};

// A picture chosen by the teacher, or why it cannot be used (Italian).
struct PictureChoice
{
    std::optional<StoredPicture> picture;
    QString failure;
};

// A file the game reads (told by its content: GIF, BMP, PNG, JPEG, SVG, WebP,
// WMF, EMF) is kept byte for byte with its own format's extension; any other
// image Qt decodes (TIFF…) is stored as PNG. Refused when it is missing or
// unreadable, larger than a collection file may be, not decodable, beyond the
// picture size limits, damaged (it does not hold the whole picture), a phone's
// photo format Qt does not read (named), or an SVG the game would not draw
// (checkSvg), compressed or in UTF-16 included.
PictureChoice pictureFromFile(const QString &path);

// The size a picture taken for the collection has of its own, upright as the
// game draws it: a raster picture's declared size (a photo turned as its
// camera recorded), an SVG's or a metafile's own size.
QSize pictureOwnSize(const StoredPicture &picture);

// A pasted image, stored as PNG; refused when null or beyond the size limits.
PictureChoice pictureFromImage(const QImage &image);

// The picture centred on a square canvas filled with the colour of its
// top-left pixel, stored as PNG. SVG and metafiles are drawn at their own size
// first; a square larger than the game keeps at full size (1024 pixels a side)
// is drawn at that size.
PictureChoice squaredPicture(const StoredPicture &picture);

