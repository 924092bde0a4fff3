#pragma once
#include <QImage>
#include <QRect>

// Draws the source rectangle of an image over the target rectangle, scaled
// smoothly (a tent filter that widens to average every covered pixel when
// shrinking), with the image's own alpha. Samples near the rectangle's edge are
// taken from the whole image, so two halves drawn side by side meet exactly as
// the whole drawn at once. The target must be 32 bits per pixel (RGB32 or
// ARGB32 premultiplied); the source is read as ARGB32 premultiplied.
void drawResampled(QImage &target, const QRect &targetRect, const QImage &source, const QRect &sourceRect);
