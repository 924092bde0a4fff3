// A progressive JPEG's scans each cost a pass over every block of the picture.
// The file that froze the game: 20,000 scans of runs of empty blocks, a
// quarter of a megabyte. Measured here at the largest picture allowed
// (4096 x 4096): the game's loader refusing it, the loader decoding the most
// scans it takes, and Qt's reader alone (as the game used it) on a tenth of
// the scans, which grows with their number.
#include "../support/scan_heavy_jpeg.h"
#include "bench_support.h"
#include "game/card_face.h"
#include "platform/picture_integrity.h"
#include "platform/picture_loader.h"

#include <QBuffer>
#include <QImageReader>
#include <benchmark/benchmark.h>

namespace {
constexpr int Side = 4096;
constexpr int HostileScans = 20000;

void loaderRefusesTheHostileFile(benchmark::State &state)
{
    const QByteArray jpeg = TestPictures::scanHeavyJpeg(Side, HostileScans);
    for (auto _ : state) {
        const Picture picture = decodePicture(jpeg, CardPictureSize);
        if (!picture.isNull())
            state.SkipWithError("the hostile JPEG was decoded");
    }
    state.counters["scans"] = HostileScans;
    state.counters["bytes"] = double(jpeg.size());
}
BENCHMARK(loaderRefusesTheHostileFile)->Unit(benchmark::kMillisecond);

void loaderAtTheScanLimit(benchmark::State &state)
{
    const QByteArray jpeg = TestPictures::scanHeavyJpeg(Side, MaxJpegScans);
    for (auto _ : state) {
        const Picture picture = decodePicture(jpeg, CardPictureSize);
        if (picture.isNull())
            state.SkipWithError("the JPEG at the limit was refused");
    }
    state.counters["scans"] = MaxJpegScans;
}
BENCHMARK(loaderAtTheScanLimit)->Unit(benchmark::kMillisecond);

void qtReaderWithoutALimit(benchmark::State &state)
{
    const int scans = int(state.range(0));
    const QByteArray jpeg = TestPictures::scanHeavyJpeg(Side, scans);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(jpeg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        reader.setScaledSize(CardPictureSize);
        benchmark::DoNotOptimize(reader.read());
    }
    state.counters["scans"] = scans;
}
BENCHMARK(qtReaderWithoutALimit)
    ->Arg(MaxJpegScans)
    ->Arg(HostileScans / 10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
