// The prize show's frame: clearing the board, drawing 40 balloons and showing
// the result, beside a plain clear; and the flight's frame period with the real
// clock. Run under Xvfb with tests/bench/run-benchmarks.sh to measure on a real
// X display (QT_QPA_PLATFORM=xcb), or offscreen.
#include "app/form1.h"
#include "bench_support.h"
#include "platform/pacing.h"
#include "platform/surface.h"
#include "prize/prize_show.h"
#include "prize/prize_sprite.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {
// The screen widget and its surface are both sized from these, so one frame covers full HD.
constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int BalloonCount = 40;

// A 72 x 112 picture, the size each Balloon's rect uses below: an antialiased coloured ellipse on
// a light blue-grey ground.
QImage balloonPicture(QRgb colour)
{
    QImage image(72, 112, QImage::Format_RGB32);
    image.fill(qRgb(220, 229, 242));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(colour));
    p.drawEllipse(QRect(4, 4, 64, 84));
    return image;
}

// A top-level window that shows the surface's image on every paint; WA_OpaquePaintEvent tells Qt
// the paint covers the whole widget, so the background is not cleared first.
class Screen : public QWidget
{
public:
    Surface surface;
    Screen()
    {
        setGeometry(0, 0, Width, Height);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The surface matches the widget, so drawing its image at 0,0 fills the window.
        surface.resize(Width, Height);
        surface.setBackColor(Prize::ShowColour);
        // Shown at once, so that repaint() in the benchmarks draws to a visible window.
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, surface.image());
    }
};

// The cost of clearing alone, the baseline for the balloon frame.
void PlainClear(benchmark::State &state)
{
    Screen screen;
    for (auto _ : state) {
        screen.surface.cls();
        // Clearing shares the background; the first write makes the frame's own copy.
        benchmark::DoNotOptimize(screen.surface.image().bits());
    }
}
BENCHMARK(PlainClear)->Unit(benchmark::kMillisecond);

void FrameOf40Balloons(benchmark::State &state)
{
    Screen screen;
    const PrizeSprite sprites[] = {makePrizeSprite(balloonPicture(qRgb(220, 30, 30))),
                                   makePrizeSprite(balloonPicture(qRgb(30, 160, 60)))};
    std::vector<Balloon> balloons;
    // Sprites alternate by index parity, and each balloon sits 40 pixels right and 20 lower than
    // the last: the 40th is at x=1560, y=880, still inside 1920 x 1080.
    for (int i = 0; i < BalloonCount; ++i)
        balloons.push_back(Balloon{qint16(i % 2), QRect(40 * i, 100 + 20 * i, 72, 112), true, -3});
    // Arg(1) times the colour-keyed drawing, Arg(0) the mask drawing; the label names which.
    const bool colourKey = state.range(0) != 0;
    for (auto _ : state) {
        screen.surface.cls();
        for (const Balloon &b : balloons)
            drawBalloon(screen.surface.image(), b, sprites[b.Sprite], colourKey);
        // repaint() paints at once rather than queuing, so each frame's time includes showing it.
        screen.repaint();
    }
    state.SetLabel(colourKey ? "colour-keyed" : "mask");
}
BENCHMARK(FrameOf40Balloons)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The measured period of the flight's frames against its 50 ms pace.
void FlightFramePeriod(benchmark::State &state)
{
    // A temporary program folder holding one word picture in Parole and two prize pictures in
    // premi.
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("Parole"));
    QDir(folder.path()).mkdir(QStringLiteral("premi"));
    balloonPicture(qRgb(1, 2, 3)).save(folder.path() + QStringLiteral("/Parole/A-B.bmp"));
    // Two pictures: one alone would not load.
    for (const char *name : {"/premi/A.bmp", "/premi/B.bmp"})
        balloonPicture(qRgb(220, 30, 30)).save(folder.path() + QLatin1String(name));
    Silence sound;
    // Real pacing here, unlike the other benchmarks, so the flight keeps its own frame pace and
    // the measured period is real.
    RealPacing pacing;
    BoardEnvironment env{folder.path(), {}, QRect(0, 0, Width, Height), &sound, &pacing, {}, {}};
    Form1 board(env);
    if (!board.load()) {
        state.SkipWithError("the board did not load");
        return;
    }
    board.LoadPrizeSprites();
    constexpr int Frames = 40;
    for (auto _ : state) {
        // The balloons are rebuilt each iteration because assign takes them by move.
        std::vector<Balloon> balloons;
        for (int i = 0; i < BalloonCount; ++i)
            balloons.push_back(Balloon{0, QRect(45 * i, 2 * Frames + 1, 72, 112), true, -2});
        board.flight().assign(std::move(balloons));
        board.surface().setAutoRedraw(true);
        const qint64 start = pacing.now();
        board.prizeShow().AnimateBalloons();
        const double period = double(pacing.now() - start) / (Frames + 2);
        // SetIterationTime takes seconds, so the period, in pacing's units, is divided by 1000.
        state.SetIterationTime(period / 1000.0);
    }
    board.close();
}
// Manual time makes the reported figure the frame period rather than the whole flight's length.
BENCHMARK(FlightFramePeriod)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
