// Rendering each valid real-world metafile, beside reading a BMP of the same
// pixel size (Qt cannot write GIF; a BMP read is the closest stand-in for the
// other picture path of the loader).
#include "draw/metafile/metafile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
// The metafiles measured, each read from REALFILES_DIR/metafiles; main stops with exit code 1 if
// any one is missing or empty.
const char *const kFiles[] = {
    "wmf_libwmf_ant.wmf", "wmf_libwmf_2doorvan.wmf", "wmf_poi_santa.wmf", "emf_poi_wrench.emf",
    "wmf_libwmf_formula1.wmf", "wmf_libwmf_text.wmf", "wmf_libwmf_cell.wmf", "wmf_libwmf_fulltest.wmf",
    "wmf_poi_60677_shiftjis.wmf", "emf_ea_EA-test-file-001.emf", "emf_gdiplus_test.emf",
    "emf_poi_SimpleEMF_windows.emf", "emf_poi_nested_wmf.emf",
};

// Returns the whole file, or an empty array when it cannot be opened, which main treats the same
// as a missing file.
QByteArray readReal(const char *name)
{
    QFile file(QStringLiteral(REALFILES_DIR "/metafiles/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each iteration renders the whole metafile afresh; only the last render's size is reported, so
// width and height stay 0 if the loop never runs.
void renderFile(benchmark::State &state, QByteArray data)
{
    QSize size;
    for (auto _ : state) {
        const QImage image = renderMetafile(data);
        size = image.size();
        // Touching the pixels through DoNotOptimize keeps the render from being dropped as unused.
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}

void readBitmap(benchmark::State &state, QByteArray bmp)
{
    QSize size;
    for (auto _ : state) {
        // A fresh buffer and reader each iteration make every read start at byte 0 of the
        // in-memory BMP, so no disk access is timed.
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        const QImage image = reader.read();
        // A null image ends the run with an error instead of timing a failed decode.
        if (image.isNull()) {
            state.SkipWithError("the BMP did not load");
            break;
        }
        size = image.size();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
    // The BMP's encoded size is reported so it can be set against the metafile's.
    state.counters["bytes"] = double(bmp.size());
}

// The render itself drawn into an 8-bit indexed BMP, as picture collections store them.
QByteArray bitmapLike(const QImage &picture)
{
    // Drawing over white in RGB32 turns any transparent parts of the render white before the
    // palette conversion.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Conversion to Format_Indexed8 limits the picture to a 256-entry palette; the write's result
    // is not checked, so a failed write leaves bytes empty and readBitmap then reports the load
    // error.
    QImageWriter(&buffer, "bmp").write(flat.convertToFormat(QImage::Format_Indexed8));
    return bytes;
}
} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is made, so rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const char *name : kFiles) {
        const QByteArray data = readReal(name);
        if (data.isEmpty()) {
            std::fprintf(stderr, "missing %s under " REALFILES_DIR "\n", name);
            return 1;
        }
        // Rendered once here, outside any timing, so that the BMP has exactly the render's pixel
        // size.
        const QImage picture = renderMetafile(data);
        // The benchmark names are the metafile names prefixed with "render/" or "bmp_same_size/",
        // so a filter can select one path.
        benchmark::RegisterBenchmark((std::string("render/") + name).c_str(), renderFile, data)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("bmp_same_size/") + name).c_str(), readBitmap, bitmapLike(picture))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
