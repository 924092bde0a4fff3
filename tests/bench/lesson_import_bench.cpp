// Small lesson files that once froze the teacher's window: the import dialog
// appearing for a lesson of 4,000 tiny GIFs and for one of 20 hostile
// WMFs (a few KB each of records filling a 4096-pixel picture), those WMFs
// drawn as cards and at their full size, and a lesson file of a million
// entries refused. Each reports the process's peak memory while it ran (the
// files are made before it is measured).
#include "peak_memory.h"
#include "platform/lesson_archive.h"
#include "platform/picture_loader.h"
#include "game/card_face.h"
#include "teacher/lesson_import_dialog.h"
#include "teacher/lesson_transfer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {
constexpr int Gifs = 4000;
constexpr int HostileWmfs = 20;
constexpr int HostileFills = 200;
constexpr int HostileSide = 4096;
constexpr int MillionEntries = 1000000;

// GIF89a, 2 x 2, a two-colour table.
const QByteArray TinyGif = QByteArray::fromHex("47494638396102000200800000ff00000000ff2c00000000020002000002028451003b");

// index + 26 in base 26 with A as 0: index 0 gives BA, index 3999 gives 4025, FYV.
QString wordFor(int index)
{
    QString word;
    for (int n = index + 26; n > 0; n /= 26)
        word.prepend(QChar(u'A' + n % 26));
    return word;
}

QString pictureName(int index, const char *extension)
{
    const QString word = wordFor(index);
    return word.left(1) + u'-' + word.mid(1) + u'.' + QLatin1String(extension);
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

template<typename T>
QByteArray le(T value)
{
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian<T>(value, bytes.data());
    return bytes;
}

// The first field counts the record in 16-bit words: 2 for itself, 1 for the function, one per
// parameter; four parameters make 7 words, 14 bytes.
QByteArray record(quint16 function, std::initializer_list<int> words)
{
    QByteArray bytes = le<quint32>(quint32(3 + words.size())) + le<quint16>(function);
    for (int word : words)
        bytes += le<qint16>(qint16(word));
    return bytes;
}

// A placeable WMF of a 4096-pixel picture: a hatched brush, then rectangles each over the whole of it.
QByteArray hostileWmf()
{
    // The first record is 7 words too: 4 bytes of size, 2 of function, then 2, 4 and 2 bytes of
    // parameters.
    QByteArray body = le<quint32>(7) + le<quint16>(0x02FC) + le<quint16>(2) + QByteArray::fromHex("ff000000") +
                      le<quint16>(0);
    body += record(0x012D, {0});
    // 200 records of 14 bytes: 2,800 bytes of the file.
    for (int i = 0; i < HostileFills; ++i)
        body += record(0x041B, {HostileSide, HostileSide, 0, 0});
    // A three-word record with function 0 closes the list.
    body += le<quint32>(3) + le<quint16>(0);
    // An 18-byte header, 9 words as its second field says; the fields for the file's size and its
    // largest record are left at 0.
    const QByteArray header = le<quint16>(1) + le<quint16>(9) + le<quint16>(0x300) + le<quint32>(0) + le<quint16>(4) +
                              le<quint32>(0) + le<quint16>(0);
    // The placeable header's bounds run from 0, 0 to HostileSide on both axes; the whole file is
    // 22 + 18 + 14 + 8 + 2,800 + 6 = 2,868 bytes.
    return le<quint32>(0x9AC6CDD7) + le<quint16>(0) + le<qint16>(0) + le<qint16>(0) + le<qint16>(HostileSide) +
           le<qint16>(HostileSide) + le<quint16>(96) + le<quint32>(0) + le<quint16>(0) + header + body;
}

// A zip of a million empty stored entries, written by hand: libzip would take long to make it.
void writeMillionEntries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QByteArray directory;
    quint32 offset = 0;
    QByteArray chunk;
    for (int i = 0; i < MillionEntries; ++i) {
        // Names A-0000000.gif to A-0999999.gif, all 13 bytes, so each local header is 30 + 13 = 43
        // bytes.
        const QByteArray name = QStringLiteral("A-%1.gif").arg(i, 7, 10, QChar(u'0')).toLatin1();
        // Fields shared by local and central headers: version 20, no flags, method 0 (stored), no
        // time, and CRC and both sizes 0, as every entry is empty.
        const QByteArray common = le<quint16>(20) + le<quint16>(0) + le<quint16>(0) + le<quint32>(0) +
                                  le<quint32>(0) + le<quint32>(0) + le<quint32>(0) + le<quint16>(quint16(name.size())) +
                                  le<quint16>(0);
        const QByteArray local = QByteArray("PK\x03\x04") + common + name;
        // A central entry adds version-made-by before, and comment, disk, attributes and the local
        // header's offset after: 59 bytes, so the directory, held in memory to the end, reaches
        // 59,000,000 bytes.
        directory += QByteArray("PK\x01\x02") + le<quint16>(20) + common + le<quint16>(0) + le<quint16>(0) +
                     le<quint16>(0) + le<quint32>(0) + le<quint32>(offset) + name;
        chunk += local;
        offset += quint32(local.size());
        // Local headers go out in pieces of just over a megabyte, so only the directory grows
        // whole.
        if (chunk.size() > 1 << 20) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    file.write(directory);
    // After a million 43-byte local headers the directory starts at 43,000,000, within 32 bits,
    // and the zip64 end record follows at 102,000,000.
    const quint64 directoryAt = offset;
    const quint64 zip64At = directoryAt + quint64(directory.size());
    // The zip64 end record carries the entry counts, which the classic record's 16-bit fields
    // cannot hold; 44 is its size after the size field.
    file.write(QByteArray("PK\x06\x06") + le<quint64>(44) + le<quint16>(45) + le<quint16>(45) + le<quint32>(0) +
               le<quint32>(0) + le<quint64>(MillionEntries) + le<quint64>(MillionEntries) +
               le<quint64>(quint64(directory.size())) + le<quint64>(directoryAt));
    file.write(QByteArray("PK\x06\x07") + le<quint32>(0) + le<quint64>(zip64At) + le<quint32>(1));
    // The classic end record's counts are 0xFFFF, the value that sends a zip reader to the zip64
    // record.
    file.write(QByteArray("PK\x05\x06") + le<quint16>(0) + le<quint16>(0) + le<quint16>(0xFFFF) +
               le<quint16>(0xFFFF) + le<quint32>(quint32(directory.size())) + le<quint32>(quint32(directoryAt)) +
               le<quint16>(0));
}

// root comes first because the paths are built from it in declaration order; wmf is made once and
// shared by the lesson file and the decoding benchmarks.
struct Fixture
{
    QTemporaryDir root;
    QString words = root.filePath(QStringLiteral("Parole"));
    QString gifs = root.filePath(QStringLiteral("Gif.bolmarindo"));
    QString wmfs = root.filePath(QStringLiteral("Wmf.bolmarindo"));
    QString million = root.filePath(QStringLiteral("Milione.bolmarindo"));
    QByteArray wmf = hostileWmf();

    Fixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("Parole"));
        QDir(root.path()).mkpath(QStringLiteral("gif"));
        QDir(root.path()).mkpath(QStringLiteral("wmf"));
        for (int i = 0; i < Gifs; ++i)
            put(root.filePath(QStringLiteral("gif/") + pictureName(i, "gif")), TinyGif);
        for (int i = 0; i < HostileWmfs; ++i)
            put(root.filePath(QStringLiteral("wmf/") + pictureName(i, "wmf")), wmf);
        for (const QString &failure :
             {writeLessonFile({root.filePath(QStringLiteral("gif"))}, QStringLiteral("Gif"), gifs),
              writeLessonFile({root.filePath(QStringLiteral("wmf"))}, QStringLiteral("Wmf"), wmfs)})
            if (!failure.isEmpty())
                qWarning("%s", qPrintable(failure));
        writeMillionEntries(million);
    }
};

Fixture &fixture()
{
    // Built on first call; main calls it before the benchmarks, so the files exist before any peak
    // is reset.
    static Fixture made;
    return made;
}

// Milliseconds from asking to import the lesson file to its dialog shown; it is then closed.
double dialogAppears(const QString &path)
{
    QWidget window;
    QElapsedTimer clock;
    double appeared = -1;
    struct Watcher : QObject
    {
        QElapsedTimer *clock;
        double *appeared;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            // Every object's events pass through this application-wide filter; only a
            // LessonImportDialog's Show starts the timing.
            auto *dialog = qobject_cast<LessonImportDialog *>(object);
            if (dialog && event->type() == QEvent::Show) {
                // Timed once what showing it brings (its layout and first paint) has been handled.
                QTimer::singleShot(0, dialog, [this, dialog] {
                    *appeared = double(clock->nsecsElapsed()) / 1e6;
                    dialog->reject();
                });
            }
            return false;
        }
    } watcher;
    // The local struct has no constructor, so its pointers are set before the filter is installed.
    watcher.clock = &clock;
    watcher.appeared = &appeared;
    qApp->installEventFilter(&watcher);
    // The clock starts with the filter in place, so the time covers offerLessonImport's work up to
    // the shown dialog.
    clock.start();
    offerLessonImport(&window, LessonFileOps(), path, fixture().words, QStringLiteral("-"), [] { return QString(); });
    // Removed before returning, since the watcher is a local that dies with this call; appeared
    // stays -1 if no dialog was shown.
    qApp->removeEventFilter(&watcher);
    return appeared;
}

void dialogFor(benchmark::State &state, const QString &path)
{
    // A refusal would wait on its message.
    if (const auto read = openLessonFile(path); const QString *refusal = std::get_if<QString>(&read)) {
        state.SkipWithError(refusal->toUtf8().constData());
        return;
    }
    // The peak is reset only once the file is known to open, and covers every iteration.
    resetPeak();
    double worst = 0;
    for (auto _ : state) {
        const double appeared = dialogAppears(path);
        if (appeared < 0) {
            state.SkipWithError("the dialog did not appear");
            break;
        }
        worst = std::max(worst, appeared);
        // With UseManualTime the reported time is this, in seconds: 250 ms gives 0.25.
        state.SetIterationTime(appeared / 1000);
    }
    state.counters["worst_ms"] = worst;
    state.counters["peak_rss_mb"] = peakMegabytes();
    state.counters["file_kb"] = double(QFileInfo(path).size()) / 1024;
}

void dialogOfGifs(benchmark::State &state)
{
    dialogFor(state, fixture().gifs);
}

void dialogOfHostileWmfs(benchmark::State &state)
{
    dialogFor(state, fixture().wmfs);
}

// What the cards' threads do for the 20 WMFs.
void hostileWmfsAsCards(benchmark::State &state)
{
    resetPeak();
    for (auto _ : state)
        for (int i = 0; i < HostileWmfs; ++i)
            benchmark::DoNotOptimize(decodePicture(fixture().wmf, CardPictureSize));
    state.counters["wmf_bytes"] = double(fixture().wmf.size());
    state.counters["peak_rss_mb"] = peakMegabytes();
}

// One of them drawn at its full 4096 pixels, as the picture's own size.
void hostileWmfAtFullSize(benchmark::State &state)
{
    resetPeak();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodePicture(fixture().wmf, QSize()));
    state.counters["peak_rss_mb"] = peakMegabytes();
}

void millionEntriesRefused(benchmark::State &state)
{
    resetPeak();
    for (auto _ : state) {
        // Only a QString result, a refusal, passes; any other result ends the run as accepted.
        if (!std::holds_alternative<QString>(openLessonFile(fixture().million))) {
            state.SkipWithError("accepted");
            break;
        }
    }
    state.counters["file_mb"] = double(QFileInfo(fixture().million).size()) / (1024 * 1024);
    state.counters["peak_rss_mb"] = peakMegabytes();
}
}

// The dialog benchmarks report the manual times set in dialogFor; the rest report wall-clock time,
// each over three iterations.
BENCHMARK(dialogOfGifs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(dialogOfHostileWmfs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(hostileWmfsAsCards)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(hostileWmfAtFullSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(millionEntriesRefused)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    // Offscreen, so the dialogs can be shown without a display; set before QApplication, which
    // reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fixture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
