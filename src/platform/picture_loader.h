#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// The picture files the game reads, as a file list's pattern.
constexpr char PicturePattern[] = "*.gif;*.bmp;*.wmf;*.emf";

// The single entry point for loading a picture file (GIF, BMP, WMF, EMF).
// A null image when the file cannot be loaded or its size is beyond the limit.
// The image is ARGB32 premultiplied, its size the picture's size in pixels;
// pixels the picture leaves unpainted (a GIF's transparent colour, a
// metafile's background) are transparent.
QImage loadPicture(const QString &path);

// The same from the file's bytes: the format is told by the content, never by
// the file's name.
QImage decodePicture(const QByteArray &data);

// The raster format the bytes start like ("gif", "bmp"), or empty.
QByteArray rasterFormat(const QByteArray &data);

// Pictures are refused beyond these, before anything is decoded.
constexpr int MaxPictureSide = 8192;
constexpr qint64 MaxPicturePixels = 16LL * 1024 * 1024;
bool pictureSizeAllowed(const QSize &size);
