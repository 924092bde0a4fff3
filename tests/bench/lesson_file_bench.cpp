// Export and import of a lesson of 50 words, each a phone's photo (a 12
// megapixel JPEG of several megabytes) and a recording. The process's peak
// memory during each is reported (the files are made before it is measured).
#include "bundled_files.h"
#include "peak_memory.h"
#include "phone_photo.h"
#include "platform/lesson_archive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int Words = 50;

// A word of letters alone for a number: BA, BE, … then longer.
QString wordFor(int index)
{
    // Writes index + 26 in base 26 with A as 0: index 0 is 26, BA; index 1 is BB; index 650 is
    // 676, BAA.
    QString word;
    for (int n = index + 26; n > 0; n /= 26)
        word.prepend(QChar(u'A' + n % 26));
    return word;
}

// A file that cannot be opened is left unwritten without a word.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The lesson's folder, a words folder to import into and the lesson file, made once.
struct Fixture
{
    // root must stay the first member: the paths below are built from it, and members are set up
    // in the order declared.
    QTemporaryDir root;
    QString lesson = root.filePath(QStringLiteral("Foto"));
    QString words = root.filePath(QStringLiteral("Parole"));
    QString file = root.filePath(QStringLiteral("Foto.bolmarindo"));
    qint64 bytes = 0;

    Fixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("Foto"));
        QDir(root.path()).mkpath(QStringLiteral("Parole"));
        QFile recordingFile(BundledFiles::named(QStringLiteral("APE.wav")));
        recordingFile.open(QIODevice::ReadOnly);
        const QByteArray recording = recordingFile.readAll();
        QByteArray photo = photoJpeg();
        for (int i = 0; i < Words; ++i) {
            // Each photo its own bytes: a different comment after the start marker.
            QByteArray own = photo;
            // The inserted segment's length of 8 counts its own two length bytes, word and two
            // digits; i / 10 and i % 10 give two digits up to 99, enough for Words.
            own.insert(2, QByteArray("\xFF\xFE\x00\x08word", 8) + char('0' + i / 10) + char('0' + i % 10));
            const QString word = wordFor(i);
            // Index 0 gives picture B-A.jpg and recording BA.wav: the recording's name is the
            // picture's without the hyphen.
            put(lesson + u'/' + word.left(1) + u'-' + word.mid(1) + QStringLiteral(".jpg"), own);
            put(lesson + u'/' + word + QStringLiteral(".wav"), recording);
            bytes += own.size() + recording.size();
        }
        // Written once here, so the reading and importing benchmarks have a file to work on.
        writeLessonFile({lesson}, QStringLiteral("Foto"), file);
    }
};

Fixture &fixture()
{
    // Built on first call; main calls it before the benchmarks start, so making the files is never
    // timed.
    static Fixture made;
    return made;
}

void exportLesson(benchmark::State &state)
{
    Fixture &f = fixture();
    // Each iteration writes the same target again.
    const QString target = f.root.filePath(QStringLiteral("Export.bolmarindo"));
    resetPeak();
    for (auto _ : state) {
        const QString failure = writeLessonFile({f.lesson}, QStringLiteral("Foto"), target);
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toUtf8().constData());
            break;
        }
    }
    state.counters["peak_rss_mb"] = peakMegabytes();
    state.counters["lesson_mb"] = double(f.bytes) / (1024 * 1024);
    state.counters["file_mb"] = double(QFileInfo(target).size()) / (1024 * 1024);
}

void importLesson(benchmark::State &state)
{
    Fixture &f = fixture();
    int imported = 0;
    resetPeak();
    for (auto _ : state) {
        // A new name each iteration, and the imported folder is removed with the timer paused, so
        // only the import is timed.
        const QString name = QStringLiteral("Foto %1").arg(++imported);
        const QString failure = importLessonFile(f.file, f.words, name);
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toUtf8().constData());
            break;
        }
        state.PauseTiming();
        QDir(f.words + u'/' + name).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["peak_rss_mb"] = peakMegabytes();
}

void readLesson(benchmark::State &state)
{
    Fixture &f = fixture();
    resetPeak();
    for (auto _ : state) {
        // Any result other than LessonFileContents counts as a refusal and stops the run.
        if (!std::holds_alternative<LessonFileContents>(readLessonFile(f.file))) {
            state.SkipWithError("the lesson file is refused");
            break;
        }
    }
    state.counters["peak_rss_mb"] = peakMegabytes();
}
}

// Wall-clock time over a fixed three iterations, registered in the order export, read, import.
BENCHMARK(exportLesson)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(readLesson)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(importLesson)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    fixture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
