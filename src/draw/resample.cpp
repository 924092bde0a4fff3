/*
 * Scales a rectangle of an image into a target rectangle with a separable tent filter and blends
 * it, premultiplied, over the target. For each visible target column and row it computes taps: the
 * first source pixel and a list of normalised weights. Source rows that any target row needs are
 * first narrowed to the visible width with the column taps. Each target pixel then combines
 * narrowed rows with its row taps and is composited over the pixel beneath. Only the part of the
 * target rectangle inside the target image is computed.
 */
#include "draw/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
constexpr int Channels = 4;
using Pixel = std::array<double, Channels>;

// The source pixels that make one target pixel along one axis, with their weights.
struct Taps
{
    int first = 0;
    std::vector<double> weights;
};

// Target pixel i of a run of `length` pixels covers the source from `start` over
// `span` pixels; the source has `extent` pixels along this axis. The centre is
// computed from whole numbers in one division, so a run cut in two gives the
// same doubles as the whole run.
Taps tapsFor(int i, int length, int start, int span, int extent)
{
    // Example: shrinking 4 source pixels to 2 from start 0 gives i = 0 a centre of 4/4 = 1.0 and a
    // radius of 2. Pixels 0 to 3 then weigh 0.75, 0.75, 0.25 and 0, normalised to 3/7, 3/7, 1/7
    // and 0. When enlarging the radius is 1, which interpolates between the nearest pixels.
    const double centre = double(2LL * start * length + (2LL * i + 1) * span) / double(2LL * length);
    const double radius = std::max(double(span) / double(length), 1.0);
    const int low = std::max(int(std::floor(centre - radius)), 0);
    const int high = std::min(int(std::ceil(centre + radius)), extent - 1);
    Taps taps;
    // A centre far beyond the source leaves no taps. Such a column narrows to zeros and such a row
    // writes back the target pixels unchanged.
    if (low > high)
        return taps;
    taps.first = low;
    double total = 0;
    for (int k = low; k <= high; ++k) {
        // Source pixel k's centre lies at k + 0.5, so distance is measured between pixel centres.
        const double distance = std::fabs(double(2 * k + 1) / 2.0 - centre);
        const double w = std::max(1.0 - distance / radius, 0.0);
        taps.weights.push_back(w);
        total += w;
    }
    // Normalising makes the weights sum to 1, so an opaque source stays opaque at its edges; the
    // total is zero only when every weight was clipped to zero.
    if (total > 0)
        for (double &w : taps.weights)
            w /= total;
    return taps;
}

std::vector<Taps> tapsAlong(int visibleFrom, int visibleTo, int length, int start, int span, int extent)
{
    std::vector<Taps> all;
    for (int i = visibleFrom; i < visibleTo; ++i)
        all.push_back(tapsFor(i, length, start, span, extent));
    return all;
}

Pixel unpack(QRgb p)
{
    return {double(qRed(p)), double(qGreen(p)), double(qBlue(p)), double(qAlpha(p))};
}

// Rounds to the nearest value and clamps to 0..255, absorbing small overshoot from the weighted
// sums.
int channel(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}
}

void drawResampled(QImage &target, const QRect &targetRect, const QImage &source, const QRect &sourceRect)
{
    const QRect visible = targetRect.intersected(target.rect());
    if (visible.isEmpty() || sourceRect.isEmpty() || source.isNull())
        return;
    // Converted once, so every source pixel can be read as a premultiplied 32-bit value.
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An RGB32 target keeps no alpha, so its alpha is written as 255.
    const bool opaqueTarget = target.format() == QImage::Format_RGB32;

    const int fromX = visible.left() - targetRect.left();
    const int fromY = visible.top() - targetRect.top();
    const std::vector<Taps> columns = tapsAlong(fromX, fromX + visible.width(), targetRect.width(), sourceRect.x(),
                                                sourceRect.width(), src.width());
    const std::vector<Taps> rows = tapsAlong(fromY, fromY + visible.height(), targetRect.height(), sourceRect.y(),
                                             sourceRect.height(), src.height());

    // Shrink every source row that any target row needs to the target's width first.
    int rowFrom = src.height();
    // rowFrom..rowTo becomes the union of the source rows that any row tap touches; if no row has
    // taps, nothing is drawn.
    int rowTo = 0;
    for (const Taps &t : rows) {
        if (t.weights.empty())
            continue;
        rowFrom = std::min(rowFrom, t.first);
        rowTo = std::max(rowTo, t.first + int(t.weights.size()));
    }
    if (rowFrom >= rowTo)
        return;
    // Holds one Pixel per needed source row and visible target column, so each source row is
    // filtered horizontally only once however many target rows use it.
    std::vector<Pixel> narrowed(size_t(rowTo - rowFrom) * columns.size());
    for (int y = rowFrom; y < rowTo; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        Pixel *out = &narrowed[size_t(y - rowFrom) * columns.size()];
        for (const Taps &t : columns) {
            Pixel sum{};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const Pixel p = unpack(line[t.first + int(k)]);
                for (int c = 0; c < Channels; ++c)
                    sum[size_t(c)] += t.weights[k] * p[size_t(c)];
            }
            *out++ = sum;
        }
    }

    for (size_t j = 0; j < rows.size(); ++j) {
        const Taps &t = rows[j];
        auto *line = reinterpret_cast<QRgb *>(target.scanLine(visible.top() + int(j))) + visible.left();
        for (size_t i = 0; i < columns.size(); ++i) {
            Pixel sum{};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const Pixel &p = narrowed[size_t(t.first - rowFrom + int(k)) * columns.size() + i];
                for (int c = 0; c < Channels; ++c)
                    sum[size_t(c)] += t.weights[k] * p[size_t(c)];
            }
            // Premultiplied source over the target.
            const Pixel under = unpack(line[i]);
            // Source-over for premultiplied colour: result = source + under × (1 − source alpha /
            // 255). Alpha 255 replaces the pixel and alpha 0 leaves it.
            const double keep = 1.0 - sum[3] / 255.0;
            const int alpha = opaqueTarget ? 255 : channel(sum[3] + under[3] * keep);
            line[i] = qRgba(channel(sum[0] + under[0] * keep), channel(sum[1] + under[1] * keep),
                            channel(sum[2] + under[2] * keep), alpha);
        }
    }
}
