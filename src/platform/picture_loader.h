#pragma once
#include <QImage>
#include <QString>

// The single entry point for loading a picture file (GIF, BMP, WMF, EMF).
// A null image when the file cannot be loaded or its size is beyond the limit.
// The image's size is the picture's size in pixels; pixels the picture leaves
// unpainted (a GIF's transparent colour, a metafile's background) are transparent.
QImage loadPicture(const QString &path);
