// How long the record button takes to start the microphone and, after the
// word, to stop it: VoiceRecorder::start() and stop() on SDL's disk driver.
#include "teacher/voice_recorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Points SDL's disk driver at files, microphone input from /dev/zero and speaker output into the
// temporary folder; it must run before a recorder first opens SDL.
void useDiskMicrophone(const QTemporaryDir &folder)
{
    qputenv("SDL_AUDIODRIVER", "disk");
    // The microphone hears silence.
    qputenv("SDL_DISKAUDIOFILEIN", "/dev/zero");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(folder.filePath(QStringLiteral("speakers.raw"))));
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    // The elapsed steady-clock time as fractional milliseconds.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The first start of the program's life also loads SDL.
void BM_FirstRecordingStart(benchmark::State &state)
{
    QTemporaryDir folder;
    useDiskMicrophone(folder);
    double firstMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A new recorder each time; with Iterations(1) the single sample is the start that first
        // loads SDL.
        VoiceRecorder recorder;
        const bool started = recorder.start();
        firstMs = millisecondsSince(start);
        // A failed start marks the run as errored but does not leave the loop, so stop() still
        // runs.
        if (!started)
            state.SkipWithError(qPrintable(recorder.failure()));
        recorder.stop();
    }
    state.counters["start_ms"] = firstMs;
}
BENCHMARK(BM_FirstRecordingStart)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RecordingStart(benchmark::State &state)
{
    QTemporaryDir folder;
    useDiskMicrophone(folder);
    // One recorder is reused, each start paired with a stop, so later starts run on SDL already
    // loaded.
    VoiceRecorder recorder;
    double startMs = 0;
    double worstMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!recorder.start())
            state.SkipWithError(qPrintable(recorder.failure()));
        const double ms = millisecondsSince(start);
        startMs += ms;
        // The slowest single start is kept beside the mean, which would hide a rare slow start.
        worstMs = std::max(worstMs, ms);
        recorder.stop();
    }
    state.counters["start_ms"] = startMs / double(state.iterations());
    state.counters["worst_start_ms"] = worstMs;
}
BENCHMARK(BM_RecordingStart)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The application object exists before any benchmark makes a recorder.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
