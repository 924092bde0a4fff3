#pragma once
#include "draw/metafile/work.h"

#include <QByteArray>
#include <QImage>

// Windows Metafiles (with or without the placeable header) and Enhanced
// Metafiles, drawn through QPainter into an image of the picture's size in
// pixels. What the picture leaves unpainted stays transparent.
bool isMetafile(const QByteArray &data);
// A null image when the data is refused.
QImage renderMetafile(const QByteArray &data);
// As above with a smaller cap on the picture's sides (pictures larger are scaled down).
QImage renderMetafile(const QByteArray &data, int maxSide);
// As above, telling what the playing cost (nothing played when refused before it).
QImage renderMetafile(const QByteArray &data, int maxSide, MetafileWork &work);
