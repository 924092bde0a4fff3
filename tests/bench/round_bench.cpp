// A deal of ten pairs from the bundled collection with the sound off: loading,
// keyed drawing and captions, set beside the 67 ms pop that paces each pair.
#include "app/form1.h"
#include "bench_support.h"
#include "bundled_files.h"
#include "platform/pacing.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Pacing that never sleeps and always reports time 0, so a deal runs without waits while yield
// still handles pending events.
class NoWait : public Pacing
{
public:
    void sleep(int) override {}
    void yield() override { QCoreApplication::processEvents(); }
    qint64 now() override { return 0; }
};

void DealOfTenPairs(benchmark::State &state)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("Parole"));
    // Every bundled GIF is copied into Parole as the board's pictures.
    for (const QString &picture : BundledFiles::all({QStringLiteral("*.gif")}))
        QFile::copy(picture, folder.path() + QStringLiteral("/Parole/") + QFileInfo(picture).fileName());
    QFile ini(folder.path() + QStringLiteral("/Bolmarindo.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Opzioni]\nFirst=0\n");
    // Closed before the board is made, so its contents are written before the board reads them.
    ini.close();
    Silence sound;
    NoWait pacing;
    Form1 board(BoardEnvironment{folder.path(), {}, QRect(0, 0, 1280, 800), &sound, &pacing, {}, {}});
    if (!board.load()) {
        state.SkipWithError("the board did not load");
        return;
    }
    // Selecting the entry "10" makes each click deal ten pairs.
    board.Combo1->setCurrentIndex(board.Combo1->findText(QStringLiteral("10")));
    for (auto _ : state)
        board.Command1_Click();
    // Reported only for comparison: 588 / 8750 s is about 67.2 ms.
    state.counters["pop_ms"] = 588.0 / 8750.0 * 1000.0;
    board.close();
}
BENCHMARK(DealOfTenPairs)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
