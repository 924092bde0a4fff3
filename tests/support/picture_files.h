#pragma once
#include <QByteArray>
#include <QImage>
#include <QRgb>

// Pictures in the formats the game reads, made in memory for tests.
namespace TestPictures {
constexpr QRgb Red = qRgb(220, 20, 20);
constexpr QRgb Blue = qRgb(20, 40, 200);
constexpr QRgb White = qRgb(255, 255, 255);

// The file's bytes of an image in a format Qt writes ("PNG", "JPEG", "WEBP",
// "BMP"); quality 100 for the lossy ones.
QByteArray encoded(const QImage &image, const char *format);

// A picture with real transparency, side x side: transparent everywhere but
// an opaque white square in the top-left corner (side / 5 wide) and a red disc
// of radius 3/10 of the side around the middle. Drawn by the key-colour rule
// the white corner would vanish; drawn with its own alpha it shows.
QImage transparentPicture(int side);
// The same picture as an SVG document with a 10 x 10 view box.
QByteArray transparentSvg();

// The first 40 bytes of a 100 x 100 GIF: its header, colour table (blue,
// white, black) and frame descriptor whole, its pixels cut after three bytes.
// Qt's reader draws it, mostly black.
QByteArray cutGif();

// An opaque picture for the key-colour rule: white, with a blue square from
// side / 5 to 4 side / 5 on both axes.
QImage keyedPicture(int side);
}
