// How long a waiting pop holds the board on SDL's disk driver, which plays in
// real time, against the pop's own length. ratio = held time / pop length.
#include "sound/sdl_sound.h"
#include "sound/voice.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double kPopSeconds = 588.0 / 8750.0;

void BM_WaitingPop(benchmark::State &state)
{
    QTemporaryDir folder;
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(folder.filePath(QStringLiteral("device.raw"))));
    qunsetenv("SDL_DISKAUDIODELAY");
    SdlSound sound;
    const QByteArray pop = Voice::PopSound();
    sound.playMemory(pop, true);   // the device opens on first use, outside the timing

    std::chrono::duration<double> held{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sound.playMemory(pop, true);
        held += std::chrono::steady_clock::now() - start;
    }
    const double perPop = held.count() / double(state.iterations());
    state.counters["pop_ms"] = kPopSeconds * 1000;
    state.counters["held_ms"] = perPop * 1000;
    state.counters["ratio"] = perPop / kPopSeconds;
}
BENCHMARK(BM_WaitingPop)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
