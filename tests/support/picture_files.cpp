/*
 * Makes test pictures in memory: encodes QImages through a QBuffer, draws transparent and
 * key-coloured pictures, and supplies matching SVG and cut GIF bytes.
 */
#include "picture_files.h"

#include <QBuffer>
#include <QPainter>

namespace TestPictures {
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A format Qt cannot write leaves bytes empty.
    image.save(&buffer, format, 100);
    return bytes;
}

QImage transparentPicture(int side)
{
    // Filling ARGB32 with transparent keeps every pixel outside the square and the disc at alpha
    // 0; with side 50 the square is 10 wide and the disc has radius 15 around (25, 25).
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(0, 0, side / 5, side / 5, QColor(White));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Red));
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.3, side * 0.3);
    return image;
}

QByteArray transparentSvg()
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\n"
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
                             "<rect x=\"0\" y=\"0\" width=\"2\" height=\"2\" fill=\"#ffffff\"/>"
                             "<circle cx=\"5\" cy=\"5\" r=\"3\" fill=\"#dc1414\"/></svg>\n");
}

QByteArray cutGif()
{
    QByteArray gif("GIF89a\x64\x00\x64\x00\x81\x00\x00", 13);
    gif += QByteArray("\x00\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x00\x00\x00", 12);
    gif += QByteArray(",\x00\x00\x00\x00\x64\x00\x64\x00\x00", 10);
    gif += QByteArray("\x02\xFF\x84\x8F\xA9", 5);
    return gif;
}

QImage keyedPicture(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(White);
    // With side 50 the square covers 10 to 40 on both axes; the temporary painter finishes before
    // the image is returned.
    QPainter(&image).fillRect(side / 5, side / 5, side * 3 / 5, side * 3 / 5, QColor(Blue));
    return image;
}
}
