// Deals of ten pairs of large pictures: phone photos (12 megapixel JPEGs) and
// tiny GIFs that declare a 4096 x 4096 canvas. Each pop holds the deal for its
// 67 ms as the real one does; the deal's time beyond its pops is what loading
// and drawing add. The process's peak memory during the deals is reported (the
// pictures are made before it is measured).
#include "peak_memory.h"
#include "phone_photo.h"
#include "app/form1.h"
#include "bench_support.h"
#include "game/card_face.h"
#include "platform/pacing.h"
#include "platform/picture_loader.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {
constexpr int PairsDealt = 10;
constexpr double PopMs = 588.0 / 8750.0 * 1000.0;

// A sound card whose pops last as long as the real pop: a waited pop holds
// the deal as the real one does, so that loading ahead can use that time.
class PoppingSound : public Sound
{
public:
    int outputDeviceCount() override { return 1; }
    void playFile(const QString &, bool) override {}
    void playMemory(const QByteArray &, bool wait) override
    {
        if (wait)
            QThread::usleep(qulonglong(PopMs * 1000));
    }
};

class NoWait : public Pacing
{
public:
    void sleep(int) override {}
    void yield() override { QCoreApplication::processEvents(); }
    qint64 now() override { return 0; }
};


// GIF89a: a 4096 x 4096 screen holding one 2 x 2 frame.
QByteArray hugeCanvasGif()
{
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 0x00, 0x10, 0x00, 0x10, 0x80, 0, 0,
        0xFF, 0, 0, 0, 0, 0xFF,
        0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0,
        2, 2, 0x84, 0x51, 0,
        0x3B};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof(bytes));
}

// A program folder whose ten word pictures all hold the same bytes.
std::unique_ptr<QTemporaryDir> programWith(const QByteArray &picture, const char *extension)
{
    auto folder = std::make_unique<QTemporaryDir>();
    QDir(folder->path()).mkdir(QStringLiteral("Parole"));
    for (int i = 0; i < PairsDealt; ++i) {
        QFile file(folder->path() + QStringLiteral("/Parole/F%1-TO.").arg(i) + QLatin1String(extension));
        if (file.open(QIODevice::WriteOnly))
            file.write(picture);
    }
    QFile ini(folder->path() + QStringLiteral("/Bolmarindo.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Opzioni]\nFirst=0\n");
    return folder;
}

// Processor time of the calling thread (the board's), in milliseconds.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void dealTenPairs(benchmark::State &state, const QByteArray &picture, const char *extension)
{
    const auto folder = programWith(picture, extension);
    PoppingSound sound;
    NoWait pacing;
    Form1 board(BoardEnvironment{folder->path(), {}, QRect(0, 0, 1280, 800), &sound, &pacing, {}, {}});
    if (!board.load()) {
        state.SkipWithError("the board did not load");
        return;
    }
    board.Combo1->setCurrentIndex(board.Combo1->findText(QString::number(PairsDealt)));
    resetPeak();
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    double boardCpuMs = 0;
    int deals = 0;
    for (auto _ : state) {
        const double cpuBefore = threadCpuMs();
        clock.start();
        board.Command1_Click();
        nanoseconds += clock.nsecsElapsed();
        boardCpuMs += threadCpuMs() - cpuBefore;
        ++deals;
    }
    // The deal's time beyond its pops is what loading and drawing add; on a
    // busy machine it grows with the wait for a processor, so the board's own
    // processor time (pops take none) is given as well.
    const double popsMs = PairsDealt * PopMs;
    const double beyondMs = double(nanoseconds) / 1e6 / deals - popsMs;
    state.counters["pops_ms"] = popsMs;
    state.counters["beyond_pops_ms"] = beyondMs;
    state.counters["share_of_pops"] = beyondMs / popsMs;
    state.counters["board_cpu_ms"] = boardCpuMs / deals;
    state.counters["board_cpu_share_of_pops"] = boardCpuMs / deals / popsMs;
    state.counters["picture_kb"] = picture.size() / 1024.0;
    state.counters["peak_rss_mb"] = peakMegabytes();
    board.close();
}

void DealOfTenPhotos(benchmark::State &state)
{
    static const QByteArray photo = photoJpeg();
    dealTenPairs(state, photo, "jpg");
}

void DealOfTenHugeCanvasGifs(benchmark::State &state)
{
    dealTenPairs(state, hugeCanvasGif(), "gif");
}

// The share of a deal's pair that loading one picture takes.
void LoadPhotoAtCardSize(benchmark::State &state)
{
    static const QByteArray photo = photoJpeg();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodePicture(photo, CardPictureSize));
}

void LoadHugeCanvasGifAtCardSize(benchmark::State &state)
{
    const QByteArray gif = hugeCanvasGif();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodePicture(gif, CardPictureSize));
}

BENCHMARK(LoadPhotoAtCardSize)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadHugeCanvasGifAtCardSize)->Unit(benchmark::kMillisecond);
BENCHMARK(DealOfTenPhotos)->Unit(benchmark::kMillisecond);
BENCHMARK(DealOfTenHugeCanvasGifs)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
