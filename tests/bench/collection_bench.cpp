// The teacher's window lists a collection with every remark: 500 words made
// of the bundled pictures and recordings, and a collection of phone photos
// (12 megapixel JPEGs), read whole by readCollection.
#include "bench_support.h"
#include "bundled_files.h"
#include "teacher/collection_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int WordsListed = 500;
constexpr int PhotosListed = 20;
constexpr QSize PhotoSize(4032, 3024);

// QFile::copy does not overwrite an existing file, so any earlier copy at the target is removed
// first; a failed copy goes unreported.
void copyInto(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile::copy(from, to);
}

// WordsListed words: the bundled pictures and their recordings again and
// again under new names, and the praise.
void makeBundledCollection(const QString &folder)
{
    const QStringList pictures = BundledFiles::all({QStringLiteral("*.gif")});
    // Pictures are reused in turn and tag counts the rounds: with 40 pictures, word 45 is picture
    // 5 again with tag 1, so every file name stays new.
    for (int i = 0; i < WordsListed; ++i) {
        const QString picture = pictures.at(i % pictures.size());
        const QString stem = QFileInfo(picture).completeBaseName();
        const QString tag = QString::number(i / pictures.size());
        // The recording's name is the picture's stem without its hyphens, and both get the same Z
        // and tag ending: stem A-PE with tag 1 gives A-PEZ1.gif and APEZ1.wav.
        const QString recording = QString(stem).remove(QLatin1Char('-'));
        copyInto(picture, folder + QLatin1Char('/') + stem + QStringLiteral("Z") + tag + QStringLiteral(".gif"));
        copyInto(BundledFiles::named(recording + QStringLiteral(".wav")),
                 folder + QLatin1Char('/') + recording + QStringLiteral("Z") + tag + QStringLiteral(".wav"));
    }
    copyInto(BundledFiles::named(QStringLiteral("COMPLIMENTI.WAV")), folder + QStringLiteral("/COMPLIMENTI.WAV"));
}

void makePhotoCollection(const QString &folder)
{
    // Forty rectangles of different hues at scattered places (the second at 97, 61) keep the photo
    // from being one flat colour; the same image is then saved PhotosListed times at quality 90.
    QImage photo(PhotoSize, QImage::Format_RGB32);
    photo.fill(QColor(120, 150, 190));
    QPainter painter(&photo);
    for (int i = 0; i < 40; ++i)
        painter.fillRect(i * 97 % 3800, i * 61 % 2900, 300, 200, QColor::fromHsv(i * 37 % 360, 160, 200));
    painter.end();
    for (int i = 0; i < PhotosListed; ++i)
        photo.save(folder + QStringLiteral("/FO-TO%1.jpg").arg(i), "JPEG", 90);
}

void BM_ReadCollectionOfBundledWords(benchmark::State &state)
{
    QTemporaryDir dir;
    makeBundledCollection(dir.path());
    // The folder is made once before timing; each iteration reads it whole, and a card count other
    // than WordsListed marks the run as failed.
    for (auto _ : state) {
        const CollectionReport report = readCollection(dir.path(), QStringLiteral("-"));
        if (report.cards.size() != WordsListed)
            state.SkipWithError("not every word was listed");
        benchmark::DoNotOptimize(report);
    }
    state.counters["words"] = WordsListed;
}
BENCHMARK(BM_ReadCollectionOfBundledWords)->Unit(benchmark::kMillisecond);

void BM_ReadCollectionOfPhonePhotos(benchmark::State &state)
{
    QTemporaryDir dir;
    makePhotoCollection(dir.path());
    for (auto _ : state) {
        const CollectionReport report = readCollection(dir.path(), QStringLiteral("-"));
        if (report.cards.size() != PhotosListed)
            state.SkipWithError("not every photo was listed");
        benchmark::DoNotOptimize(report);
    }
    state.counters["photos"] = PhotosListed;
}
BENCHMARK(BM_ReadCollectionOfPhonePhotos)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
