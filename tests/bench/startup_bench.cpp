// The time from the start of main to the board's first paint, with 10 and with
// 2,000 pictures in Parole, beside an empty Qt window's first paint. Each start
// runs in a fresh child process (this program run with --probe), as a user's would.
#include "app/form1.h"
#include "platform/pacing.h"
#include "sound/sdl_sound.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
// Started first thing in main, in the parent and in each probe child alike, so a child's printed
// time counts from its own main.
QElapsedTimer sinceMain;

// Quits with the elapsed time once the watched window has painted.
class FirstPaint : public QObject
{
public:
    // Installed on the application, so it sees every object's events; the first paint of a
    // top-level widget prints the microseconds since main. It returns false so the paint goes
    // ahead.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            std::printf("%lld\n", static_cast<long long>(sinceMain.nsecsElapsed() / 1000));
            std::fflush(stdout);
            // The quit is queued with zero delay so the paint under way finishes before the event
            // loop ends.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

// Runs in the child: "empty" shows a bare window the size of the primary screen, any other mode
// loads the board from folder and returns 1, printing nothing, if the load fails.
int probe(int argc, char **argv, const QString &mode, const QString &folder)
{
    QApplication app(argc, argv);
    FirstPaint watcher;
    app.installEventFilter(&watcher);
    if (mode == QLatin1String("empty")) {
        QWidget window;
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        window.show();
        return app.exec();
    }
    SdlSound sound;
    RealPacing pacing;
    Form1 board(BoardEnvironment{folder, {}, QGuiApplication::primaryScreen()->geometry(), &sound, &pacing, {}, {}});
    if (!board.load())
        return 1;
    return app.exec();
}

QString programFolder(QTemporaryDir &dir, int pictures)
{
    QDir(dir.path()).mkdir(QStringLiteral("Parole"));
    const QByteArray gif = QByteArray::fromHex("4749463839610200020080000000ff00000000ff2c00000000020002000002028451003b");
    for (int i = 0; i < pictures; ++i) {
        // The pictures are named W0-X.gif up to W1999-X.gif for the largest case, all holding the
        // same bytes.
        QFile f(dir.path() + QStringLiteral("/Parole/W%1-X.gif").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(gif);
    }
    QFile ini(dir.path() + QStringLiteral("/Bolmarindo.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Opzioni]\nFirst=0\n");
    return dir.path();
}

void Start(benchmark::State &state, const QString &mode, int pictures)
{
    QTemporaryDir dir;
    const QString folder = programFolder(dir, pictures);
    for (auto _ : state) {
        QProcess child;
        // The child is this same program with --probe, mode and folder, which is the four-argument
        // form main checks for.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe"), mode, folder});
        // Waits at most 30 s; the time comes from the child's output, so a child that prints
        // nothing gives 0.
        child.waitForFinished(30000);
        const double micros = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble();
        // The child's microseconds become seconds for manual time, so only main-to-first-paint is
        // counted, not the launch of the process.
        state.SetIterationTime(micros / 1e6);
    }
}

void EmptyWindow(benchmark::State &state) { Start(state, QStringLiteral("empty"), 0); }
void BoardWith10(benchmark::State &state) { Start(state, QStringLiteral("board"), 10); }
void BoardWith2000(benchmark::State &state) { Start(state, QStringLiteral("board"), 2000); }
BENCHMARK(EmptyWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardWith10)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardWith2000)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    sinceMain.start();
    // The probe's QApplication is given argc 1, so it sees only the program's name.
    if (argc == 4 && QByteArray(argv[1]) == "--probe")
        return probe(1, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
