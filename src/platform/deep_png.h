#pragma once
#include <QByteArray>
#include <QImage>

// A colour PNG of 16 bits a sample without an alpha channel whose tRNS chunk
// names a transparent colour: Qt's reader draws it as noise (its grey
// counterpart it reads right).
bool pngHasDeepKeyColour(const QByteArray &data);

// Such a PNG decoded by libpng itself: 8 bits a sample, the named colour's
// pixels transparent. Null when it does not decode whole or its size is beyond
// the picture limits.
QImage decodeDeepKeyedPng(const QByteArray &data);
