#pragma once
#include <QString>
#include <functional>
#include <optional>

class Surface;

// How the two captions of a pair fit: the font size both halves take and the
// rounded widths (h: half the separator; e: left syllable and h; d: right
// syllable and h).
struct CaptionFit
{
    qreal size;
    int h;
    int e;
    int d;
};

// The text width in pixels at a font size in points.
using TextMeasure = std::function<qreal(const QString &text, qreal pointSize)>;

// The largest size of fSize, fSize - 1, ... at which each syllable with half the
// separator is at most maxWidth pixels wide; none when no size down to the
// smallest font size fits.
std::optional<CaptionFit> fitCaptions(const TextMeasure &measure, qreal fSize, const QString &a, const QString &b,
                                      const QString &separator, int maxWidth);

// Writes the captions of a pair: a and the separator on the left half, cut at
// its right edge; the separator and b on the right half, cut at its left edge.
void Scrivi(Surface &pic1, Surface &pic2, const QString &a, const QString &b, int W);

// The smallest font size a caption shrinks to, in points.
constexpr qreal SmallestCaptionSize = 1.0;
