/*
 * Splits a pair's caption across two half-card surfaces. fitCaptions lowers the font size one
 * point at a time until each syllable plus half the separator fits in maxWidth. Scrivi measures on
 * a scratch surface, gives the size it finds to both halves, and prints each half so that the
 * separator is cut at the seam.
 */
#include "game/captions.h"
#include "platform/rounding.h"
#include "platform/surface.h"
#include "settings/option_values.h"

std::optional<CaptionFit> fitCaptions(const TextMeasure &measure, qreal fSize, const QString &a, const QString &b,
                                      const QString &separator, int maxWidth)
{
    for (qreal size = fSize; size >= SmallestCaptionSize; size -= 1.0) {
        const qreal halfSeparator = measure(separator, size) / 2.0;
        const int h = roundHalfEven(halfSeparator);
        const int e = roundHalfEven(measure(a, size) + h);
        const int d = roundHalfEven(measure(b, size) + h);
        if (e <= maxWidth && d <= maxWidth)
            return CaptionFit{size, h, e, d};
    }
    return std::nullopt;
}

void Scrivi(Surface &pic1, Surface &pic2, const QString &a, const QString &b, int W)
{
    const QString s = Settings.tSep;
    const TextMeasure measure = [&pic1](const QString &text, qreal size) {
        Surface probe;
        QFont font = pic1.font();
        font.setPointSizeF(size);
        probe.setFont(font);
        return probe.exactTextWidth(text);
    };
    const auto fit = fitCaptions(measure, Settings.fSize, a, b, s, W);
    if (!fit)
        return;
    for (Surface *pic : {&pic1, &pic2}) {
        QFont font = pic->font();
        font.setPointSizeF(fit->size);
        pic->setFont(font);
    }
    // With e = 45 on a half 100 px wide, a and the separator start at 55, so the separator's
    // second half runs past the right edge; the right half starts at -h, which hides the
    // separator's first half.
    pic1.print(a + s, pic1.width() - fit->e, Settings.tYpos);
    pic2.print(s + b, -fit->h, Settings.tYpos);
}
