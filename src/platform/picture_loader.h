#pragma once
#include "platform/picture_format.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The picture files the game reads, as a file list's pattern.
constexpr char PicturePattern[] = "*.gif;*.bmp;*.wmf;*.emf;*.png;*.jpg;*.jpeg;*.svg;*.webp";

// A decoded picture, ARGB32 premultiplied, and how it is drawn.
class Picture : public QImage
{
public:
    Picture() = default;
    Picture(const QImage &image, bool ownAlpha) : QImage(image), m_ownAlpha(ownAlpha) {}

    // Drawn as it is, with its own alpha and no key colour: the file has pixels
    // that are transparent of their own (an alpha channel, a GIF's transparent
    // colour), or the key colour was taken out when the picture was reduced.
    // Otherwise the colour of its top-left pixel is drawn transparent.
    bool ownAlpha() const { return m_ownAlpha; }

private:
    bool m_ownAlpha = false;
};

// The single entry point for loading a picture file (GIF, BMP, WMF, EMF, PNG,
// JPEG, SVG, WebP). A null picture when the file cannot be loaded or its size is
// beyond the limits. drawnSize, when valid, is the size the picture is drawn at:
// an SVG is rendered at that size, and a large raster picture is decoded (JPEG)
// or reduced to it, so that no full-size copy outlives the loading. Without it
// the picture keeps its own size. Pixels the picture leaves unpainted (a GIF's
// transparent colour, a metafile's background) are transparent.
Picture loadPicture(const QString &path, const QSize &drawnSize = {});

// The same from the file's bytes: the format is told by the content, never by
// the file's name.
Picture decodePicture(const QByteArray &data, const QSize &drawnSize = {});

// Raster pictures with more pixels than this are reduced to the size they are
// drawn at when loaded; smaller ones are kept exactly as the file has them.
constexpr qint64 LargePicturePixels = 1024LL * 1024;

// Pictures are decoded this small when only their readability and their
// corners and middle matter, never their detail.
inline const QSize PictureProbeSize(100, 100);

// Whether the game would draw anything of the file: it decodes, at the probe
// size where its format allows, to a picture with a pixel that is not wholly
// transparent. A metafile of nothing but its header draws nothing.
bool pictureDraws(const QByteArray &data);
