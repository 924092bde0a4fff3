/*
 * Times DrawKeyed scaling a 500 x 500 word picture into a 100 x 100 spot on a 130 x 150 card, once
 * with the global UseColourKeyBlit on and once with it off. The picture is white with a blue
 * ellipse and a red square, held in a Surface whose back colour is WorkBoxBack. Each benchmark
 * builds its own source and card before timing starts.
 */
#include "draw/keyed.h"
#include "platform/colour.h"
#include "platform/surface.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
constexpr int PictureSide = 500;
constexpr quint32 WorkBoxBack = 0xFF80FF;
const QRect CardPicture(15, 10, 100, 100);

Surface wordPicture()
{
    QImage picture(PictureSide, PictureSide, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setBrush(QColor(0, 0, 200));
    p.drawEllipse(QRect(50, 80, 400, 300));
    p.fillRect(200, 200, 250, 250, QColor(220, 20, 20));
    p.end();
    Surface box;
    box.setBackColor(WorkBoxBack);
    box.resize(PictureSide, PictureSide);
    box.setPicture(picture);
    return box;
}

void drawWholePicture(benchmark::State &state, bool colourKeyed)
{
    UseColourKeyBlit = colourKeyed;
    const Surface source = wordPicture();
    Surface card;
    card.setBackColor(0xEDEDEC);
    card.resize(130, 150);
    for (auto _ : state) {
        DrawKeyed(card, CardPicture, source, QRect(0, 0, PictureSide, PictureSide));
        benchmark::DoNotOptimize(card.image().constBits());
    }
    // Put back to true after each run, so whatever runs next sees the flag set.
    UseColourKeyBlit = true;
}

void BM_DrawKeyedColourKeyed(benchmark::State &state) { drawWholePicture(state, true); }
void BM_DrawKeyedMasked(benchmark::State &state) { drawWholePicture(state, false); }
}

BENCHMARK(BM_DrawKeyedColourKeyed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawKeyedMasked)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
