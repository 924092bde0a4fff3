#pragma once
#include "sound/sound.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// No sound at all, for benchmarks of drawing and dealing.
class Silence : public Sound
{
public:
    int outputDeviceCount() override { return 0; }
    void playFile(const QString &, bool) override {}
    void playMemory(const QByteArray &, bool) override {}
};

// Runs the registered benchmarks inside a QApplication.
inline int runWidgetBenchmarks(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
