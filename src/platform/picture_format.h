#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QSize>

// The format the bytes start like ("gif", "bmp", "png", "jpeg", "webp", "svg"),
// or empty. Metafiles have their own test.
QByteArray pictureFormat(const QByteArray &data);

// A reader of a picture's bytes held in memory by the named format's plugin
// alone: probing would load every image plugin. A photo is turned the way its
// camera recorded.
class MemoryPictureReader
{
public:
    MemoryPictureReader(const QByteArray &data, const QByteArray &format);
    QImageReader &reader() { return m_reader; }
    // The size the header declares; a bottom-up picture's negative height counts as its height.
    QSize declaredSize();

private:
    QBuffer m_buffer;
    QImageReader m_reader;
};

// Pictures are refused beyond these, before anything is decoded.
constexpr int MaxPictureSide = 8192;
constexpr qint64 MaxPicturePixels = 16LL * 1024 * 1024;
bool pictureSizeAllowed(const QSize &size);
