/*
 * Builds a repeatable 12-megapixel photo-like picture and encodes it as JPEG. A vertical
 * sky-to-green gradient is painted, then 60 ellipses with random colour, position and radii, then
 * random noise is added to every pixel. Both generators have fixed seeds (7 and 11), so every call
 * paints the same picture.
 */
#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QSize>

// A phone's photo: 12 megapixels.
inline constexpr QSize PhotoSize(4032, 3024);

// A photo-like picture: soft light, shapes and sensor noise, so that the file
// is as large as a phone's (several megabytes) and as slow to decode.
inline QByteArray photoJpeg()
{
    // RGB32 lets the noise loop treat each scan line as an array of QRgb.
    QImage photo(PhotoSize, QImage::Format_RGB32);
    {
        // The painter lives in its own block so painting ends before the scan lines are written
        // directly.
        QPainter p(&photo);
        QLinearGradient sky(0, 0, 0, PhotoSize.height());
        sky.setColorAt(0, QColor(120, 170, 230));
        sky.setColorAt(1, QColor(60, 120, 40));
        p.fillRect(photo.rect(), sky);
        p.setPen(Qt::NoPen);
        QRandomGenerator shapes(7);
        for (int i = 0; i < 60; ++i) {
            p.setBrush(QColor::fromHsv(shapes.bounded(360), 120 + shapes.bounded(100), 100 + shapes.bounded(150)));
            p.drawEllipse(QPoint(shapes.bounded(PhotoSize.width()), shapes.bounded(PhotoSize.height())),
                          50 + shapes.bounded(600), 50 + shapes.bounded(400));
        }
    }
    QRandomGenerator noise(11);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            // bounded(24) yields 0 to 23, so n runs from -12 to 11.
            const int n = int(noise.bounded(24)) - 12;
            const QRgb c = line[x];
            // Each channel is clamped: a red of 250 plus 11 stays 255, a blue of 5 minus 12
            // becomes 0.
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The save's result is not checked; a failed encode returns an empty array.
    photo.save(&buffer, "JPEG", 92);
    return bytes;
}
