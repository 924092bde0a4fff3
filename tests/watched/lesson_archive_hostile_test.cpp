// Runs under the open watcher (open_watch.cpp, preloaded by ctest): every
// hostile lesson file is refused with its own message, both when it is read
// and when it is imported; the import opens nothing in the collection but its
// staging folder and nothing in the folder the hostile pictures name, and the
// collection's byte listing is the same before and after.
#include "open_log.h"
#include "crafted_wavs.h"
#include "hostile_pictures.h"
#include "hostile_svgs.h"
#include "le_bytes.h"
#include "lesson_archives.h"
#include "platform/lesson_archive.h"
#include "platform/file_names.h"
#include "platform/lesson_entry_rules.h"
#include "platform/lesson_manifest.h"
#include "qt_app.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
using LessonArchives::Entry;
using LessonArchives::listed;
using LessonArchives::manifest;

// 1024³ = 1,073,741,824 bytes, computed in 64-bit arithmetic so BombBytes stays a qint64.
constexpr qint64 Gigabyte = 1024LL * 1024 * 1024;
// A bomb: this many zeros compress to about a megabyte.
constexpr qint64 BombBytes = Gigabyte;
// What the bomb's entry claims to hold.
constexpr quint32 BombDeclaredBytes = 1000;

// The collection an import goes into, the folder hostile pictures name, the lesson files and the log.
class Watched : public ::testing::Environment
{
public:
    // The order has reasons. The outside folder gets a real picture, an SVG and a fifo at the
    // names HostileSvgs uses, so hostile pictures point at things that exist. The working folder
    // becomes the outside folder, so any relative open lands there. The collection gets a word and
    // a lesson folder, and watching starts last, after these writes.
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_outside.isValid() && m_collection.isValid() && m_files.isValid());
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(m_outside.filePath(HostileSvgs::OutsidePicture)));
        ASSERT_TRUE(LessonArchives::writeBytes(m_outside.filePath(HostileSvgs::OutsideDocument),
                                               HostileSvgs::svg("<rect width=\"10\" height=\"10\"/>")));
        // mkfifo returns 0 on success; the fifo is readable and writable by the owner only.
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_outside.filePath(HostileSvgs::OutsideFifo)).constData(), 0600), 0);
        ASSERT_TRUE(QDir::setCurrent(m_outside.path()));
        // A collection with a word and a lesson of its own.
        ASSERT_TRUE(QDir(m_collection.path()).mkpath(QStringLiteral("Frutta")));
        ASSERT_TRUE(LessonArchives::writeBytes(m_collection.filePath(QStringLiteral("A-PE.gif")),
                                               LessonArchives::picture()));
        ASSERT_TRUE(LessonArchives::writeBytes(m_collection.filePath(QStringLiteral("Frutta/APE.wav")),
                                               LessonArchives::recording()));
        m_log.watch();
    }

    QString outside() const { return m_outside.path(); }
    QString collection() const { return m_collection.path(); }
    // Lesson files live in a third folder, apart from both the collection and the outside folder.
    QString file(const QString &name) const { return m_files.filePath(name); }
    // Starts a new log.
    void clearLog() const { m_log.clear(); }

    QStringList opened() const { return m_log.opened(); }

private:
    QTemporaryDir m_outside;
    QTemporaryDir m_collection;
    QTemporaryDir m_files;
    OpenLog m_log;
};

// gtest takes ownership of the environment and runs its SetUp before the tests. The pointer is
// kept so tests and the case table can reach its folders.
Watched *const watched = static_cast<Watched *>(::testing::AddGlobalTestEnvironment(new Watched));

// Names opened that an import must not open: in the outside folder, relative
// ones (to the working folder), and in the collection anything but the
// collection itself (opened to remove the staging folder) and the import's staging folder.
QStringList forbiddenOpens(const QStringList &opened)
{
    const QString collection = watched->collection();
    const QString staging = collection + QStringLiteral("/.bolmarindo-importazione-");
    QStringList found;
    for (const QString &name : opened)
        if (name.startsWith(watched->outside()) || !name.startsWith(u'/')
            || (name.startsWith(collection + u'/') && name != collection + u'/' && !name.startsWith(staging)))
            found << name;
    return found;
}

// One refused lesson file; name becomes the test's name.
struct Case
{
    std::string name;
    // Makes the lesson file at the path.
    std::function<bool(const QString &)> make;
    // A part of the message that refuses it,
    QString message;
    // and another, when the message must say more.
    QString reason = {};
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

std::function<bool(const QString &)> archive(std::vector<Entry> entries)
{
    // Captures the entries by value, so the lambda still holds them when gtest calls it later.
    return [entries](const QString &path) { return LessonArchives::write(path, entries); };
}

// The whole lesson, and an entry of the given name and bytes beside it in archive and manifest.
std::function<bool(const QString &)> withListed(const QByteArray &name, const QByteArray &bytes,
                                                unsigned mode = 0100644)
{
    // The manifest lists both entries, so the added entry is the lesson's only fault. Mode uses
    // Unix st_mode bits: 0100644 is a regular file, and cases pass 0120777 for a symbolic link,
    // 0020644 and 0060644 for devices, and 0010644 for a fifo.
    std::vector<Entry> entries{Entry{"A-PE.gif", LessonArchives::picture()}, Entry{name, bytes, mode}};
    entries.push_back(manifest({listed(QStringLiteral("A-PE.gif"), LessonArchives::picture()),
                                listed(QString::fromUtf8(name), bytes)}));
    return archive(entries);
}

// Bytes changed after the archive was made.
std::function<bool(const QString &)> rewritten(std::vector<Entry> entries,
                                               std::function<QByteArray(QByteArray)> change)
{
    // Writes a valid archive, then overwrites it with changed bytes; && skips the rewrite if the
    // first write failed.
    return [entries, change](const QString &path) {
        return LessonArchives::write(path, entries)
               && LessonArchives::writeBytes(path, change(LessonArchives::bytesOf(path)));
    };
}

// Names count in base 26 with the lowest digit first: 0 gives A-A, 1 gives A-B, 26 gives A-AB, and
// 27 gives A-BB. Every index therefore has its own name. The size check makes index 0 still add
// one letter.
std::vector<Entry> manyEntries(int count)
{
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        QByteArray name = "A-";
        for (int n = i; n > 0 || name.size() == 2; n /= 26)
            name += char('A' + n % 26);
        entries.push_back(Entry{name + ".gif", "GIF89a", 0100644, false});
    }
    return entries;
}

// A case's name as a test's: its words run together, each capitalised.
std::string testName(const char *words)
{
    // Example: "too many bytes" becomes TooManyBytes. Each run of non-alphanumerics is dropped and
    // capitalises the next character. The uchar casts keep negative chars away from isalnum and
    // toupper.
    std::string name;
    bool capital = true;
    for (const char *c = words; *c; ++c) {
        if (!std::isalnum(uchar(*c))) {
            capital = true;
            continue;
        }
        name += capital ? char(std::toupper(uchar(*c))) : *c;
        capital = false;
    }
    return name;
}

// The words of a refusal that give a recording's reason.
QString recordingReason(RecordingFault fault)
{
    // Each refusal reason maps to a fragment its message must contain. Rate uses " Hz" so any
    // stated rate matches. None breaks out of the switch to the fallback text below.
    switch (fault) {
    case RecordingFault::None:
        break;
    case RecordingFault::TooLarge:
        return QStringLiteral("è troppo grande");
    case RecordingFault::NotWave:
        return QStringLiteral("non è un file WAVE");
    case RecordingFault::Damaged:
        return QStringLiteral("danneggiata");
    case RecordingFault::Encoding:
        return QStringLiteral("codifica");
    case RecordingFault::Rate:
        return QStringLiteral(" Hz");
    case RecordingFault::Channels:
        return QStringLiteral("canali");
    case RecordingFault::TooLong:
        return QStringLiteral("dura più di 10 secondi");
    case RecordingFault::Silent:
        return QStringLiteral("non contiene suoni");
    }
    return QStringLiteral("(accettata)");
}

// Damaged and TooManyScans share one fragment. None maps to the text for a picture that would draw
// nothing. Any value outside the switch gives an empty fragment.
QString pictureReason(PictureFault fault)
{
    switch (fault) {
    case PictureFault::None:
        return QStringLiteral("non ne disegnerebbe niente");
    case PictureFault::LargeMetadata:
        return QStringLiteral("troppe note");
    case PictureFault::Damaged:
    case PictureFault::TooManyScans:
        return QStringLiteral("danneggiata");
    }
    return {};
}

// Builds every refused case: the fixed table, then generated ones from the crafted recordings, the
// hidden hostile pictures and the faulty SVGs. The shared fragments are named once so the cases
// that must say the same thing use one string.
std::vector<Case> cases()
{
    const QByteArray picture = LessonArchives::picture();
    const QByteArray recording = LessonArchives::recording();
    const LessonFileEntry pictureListed = listed(QStringLiteral("A-PE.gif"), picture);
    const LessonFileEntry recordingListed = listed(QStringLiteral("APE.wav"), recording);
    const QString notAFile = QStringLiteral("che non è un file");
    const QString outsideFolder = QStringLiteral("punta fuori dalla sua cartella");
    const QString badName = QStringLiteral("nome non ammesso");
    const QString damaged = QStringLiteral("danneggiato, incompleto");
    // Most cases start from the whole lesson plus one bad entry, made by withListed. Others build
    // or rewrite an archive so that one rule alone is broken.
    std::vector<Case> all{
        {"ParentFolder", withListed("../A-PO.gif", picture), outsideFolder},
        {"ParentFolderDeeper", withListed("X/../../A-PO.gif", picture), outsideFolder},
        {"AbsolutePath", withListed("/tmp/A-PO.gif", picture), outsideFolder},
        {"BackslashParent", withListed("..\\A-PO.gif", picture), outsideFolder},
        {"SymbolicLink", withListed("A-PO.gif", "/etc/passwd", 0120777), notAFile},
        {"CharacterDevice", withListed("A-PO.gif", "", 0020644), notAFile},
        {"BlockDevice", withListed("A-PO.gif", "", 0060644), notAFile},
        {"Fifo", withListed("A-PO.gif", "", 0010644), notAFile},
        {"Folder", archive({Entry{"A-PE.gif", picture}, Entry{"Cartella/", {}}, manifest({pictureListed})}),
         notAFile},
        {"InASubfolder", withListed("Cartella/A-PO.gif", picture), badName},
        {"HiddenName", withListed(".A-PO.gif", picture), badName},
        {"ProgramName", withListed("A-PO.exe", picture), badName},
        {"DoubleExtension", withListed("A-PO.gif.sh", picture), badName},
        {"DigitsAndSpaces", withListed("A PO 2.gif", picture), badName},
        {"TwoSeparators", withListed("A-P-O.gif", picture), badName},
        {"NotUtf8", withListed("CITT\xC0-DE.gif", picture), badName},
        {"StoredNameAPath",
         archive({Entry{"A-PE.gif", picture},
                  manifest({listed(QStringLiteral("A-PE.gif"), picture, "../../A-PE.gif")})}),
         badName},
        {"DeclaredTooLarge",
         rewritten(LessonArchives::wholeLesson(),
                   [](QByteArray bytes) { return LessonArchives::withDeclaredSize(bytes, "APE.wav", 0xFFFFFFF0u); }),
         QStringLiteral("troppo grande per la raccolta")},
        {"RealSizeTooLarge", [](const QString &path) {
             // One byte over the collection limit, with the manifest declaring the same size. Only
             // the size limit can then refuse it; the 64 '0's stand in for a checksum.
             const std::vector<Entry> entries{
                 Entry{"ZE-RO.gif", {}, 0100644, true, kMaxCollectionFileBytes + 1},
                 manifest({LessonFileEntry{QStringLiteral("ZE-RO.gif"), "ZE-RO.gif", kMaxCollectionFileBytes + 1,
                                           QByteArray(64, '0')}})};
             return LessonArchives::write(path, entries);
         }, QStringLiteral("troppo grande per la raccolta")},
        {"ZipBomb", [](const QString &path) {
             // A gigabyte of zeros that claims to be a small picture, in archive and manifest alike.
             const std::vector<Entry> entries{
                 Entry{"ZE-RO.gif", {}, 0100644, true, BombBytes},
                 manifest({LessonFileEntry{QStringLiteral("ZE-RO.gif"), "ZE-RO.gif", BombDeclaredBytes,
                                           QByteArray(64, '0')}})};
             // The entry is written honestly, then its declared size is patched down to 1000. The
             // archive and the manifest now both claim 1000 bytes while the data inflates to a
             // gigabyte.
             return LessonArchives::write(path, entries)
                    && LessonArchives::writeBytes(path, LessonArchives::withDeclaredSize(
                                                            LessonArchives::bytesOf(path), "ZE-RO.gif",
                                                            BombDeclaredBytes));
         }, QStringLiteral("si espande oltre la misura dichiarata")},
        {"TenThousandEntries", archive(manyEntries(10000)), QStringLiteral("troppi file")},
        // Refused by the count its end declares, before the directory is read: libzip would find it damaged.
        {"DeclaresSixtyThousandEntries", rewritten(LessonArchives::wholeLesson(), [](QByteArray bytes) {
             // lastIndexOf finds the last end-of-directory signature. The two 16-bit entry counts
             // start 8 bytes in, after the 4-byte signature and two 16-bit disk numbers, and 60000
             // overwrites both.
             const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
             return bytes.replace(end + 8, 4, le16(60000) + le16(60000));
         }), QStringLiteral("troppi file")},
        {"ChecksumMismatch",
         archive({Entry{"A-PE.gif", picture},
                  manifest({LessonFileEntry{QStringLiteral("A-PE.gif"), "A-PE.gif", picture.size(),
                                            QByteArray(64, 'a')}})}),
         QStringLiteral("non corrisponde a quanto registrato")},
        {"SizeMismatch",
         archive({Entry{"A-PE.gif", picture},
                  manifest({LessonFileEntry{QStringLiteral("A-PE.gif"), "A-PE.gif", picture.size() - 1,
                                            pictureListed.sha256}})}),
         QStringLiteral("non corrisponde a quanto registrato")},
        {"FileNotListed", archive({Entry{"A-PE.gif", picture}, Entry{"APE.wav", recording}, manifest({pictureListed})}),
         QStringLiteral("che il suo elenco non nomina")},
        {"ListedFileMissing", archive({Entry{"A-PE.gif", picture}, manifest({pictureListed, recordingListed})}),
         QStringLiteral("manca il file APE.wav")},
        // libzip itself refuses an archive whose directory names an entry twice.
        {"DuplicateName",
         rewritten({Entry{"A-PE.gif", picture, 0100644, false}, Entry{"A-PX.gif", picture, 0100644, false},
                    manifest({pictureListed})},
                   [](QByteArray bytes) { return bytes.replace("A-PX.gif", "A-PE.gif"); }),
         damaged},
        {"NamesDifferingInCase", withListed("a-pe.gif", picture), QStringLiteral("due volte")},
        {"Truncated",
         rewritten(LessonArchives::wholeLesson(), [](QByteArray bytes) { return bytes.left(bytes.size() / 2); }),
         damaged},
        {"CorruptData", rewritten(LessonArchives::wholeLesson(), [](QByteArray bytes) {
             // The recording is deflated: its compressed bytes, changed, no longer inflate to it.
             const qsizetype at = bytes.indexOf("APE.wav") + 7 + 1000;
             // Starts 1000 bytes past the end of the first "APE.wav" name (7 characters), then
             // XORs 64 bytes with 0x5A to flip bits in the compressed data.
             for (qsizetype i = at; i < at + 64; ++i)
                 bytes[i] = char(bytes[i] ^ 0x5A);
             return bytes;
         }), damaged},
        {"NotAnArchive",
         [](const QString &path) { return LessonArchives::writeBytes(path, "Cara collega, ecco la lezione.\n"); },
         QStringLiteral("non è un file di lezione di Bolmarindo")},
        {"Empty", [](const QString &path) { return LessonArchives::writeBytes(path, {}); },
         QStringLiteral("Il file è vuoto: la copia forse non è finita")},
        // Named as no lesson's file: told apart as no lesson at all, not as a name refused.
        {"HolidayPhotos",
         archive({Entry{"IMG_20240812_101500.jpg", picture}, Entry{"IMG_20240812_101732.jpg", picture}}),
         QStringLiteral("non è un file di lezione di Bolmarindo. È un archivio zip")},
        {"ManifestMissing", archive({Entry{"A-PE.gif", picture}}), QStringLiteral("manca l'elenco dei file")},
        {"ManifestNotJson", archive({Entry{"A-PE.gif", picture}, Entry{ManifestName, "{\"formato\": 1, \"file\": ["}}),
         QStringLiteral("elenco dei file contenuto nella lezione è danneggiato")},
        {"ManifestWrongTypes",
         archive({Entry{"A-PE.gif", picture},
                  Entry{ManifestName,
                        "{\"formato\":1,\"lezione\":\"A\",\"programma\":\"1.0\",\"file\":[{\"nome\":3}]}"}}),
         QStringLiteral("elenco dei file contenuto nella lezione è danneggiato")},
        {"ManifestTooLarge",
         archive({Entry{"A-PE.gif", picture}, Entry{ManifestName, QByteArray(MaxManifestBytes + 1, ' ')}}),
         QStringLiteral("elenco dei file della lezione è troppo grande")},
        {"ManifestOfANewerProgram",
         archive({Entry{"A-PE.gif", picture},
                  Entry{ManifestName, "{\"formato\":2,\"lezione\":\"A\",\"programma\":\"9.0\",\"file\":[]}"}}),
         QStringLiteral("versione più recente")},
        {"LessonNameAPath",
         archive({Entry{"A-PE.gif", picture}, manifest({pictureListed}, QStringLiteral("../Parole"))}),
         QStringLiteral("nome della lezione non è ammesso")},
        {"DamagedPicture", withListed("A-PO.gif", picture.left(picture.size() / 2)),
         QStringLiteral("danneggiata")},
        {"NotAPicture", withListed("A-PO.gif", "MZ\x90\x00 a program"), QStringLiteral("non è un'immagine")},
        {"RecordingNotWave", withListed("APO.wav", "#!/bin/sh\nrm -rf ~\n"), QStringLiteral("non è un file WAVE")},
    };
    // Each refused recording becomes a case named "Recording" plus its name in CamelCase. The
    // message must hold the fixed prefix and the reason fragment for its fault.
    for (const CraftedWavs::Case &wav : CraftedWavs::refusedRecordings())
        all.push_back(Case{"Recording" + testName(wav.name), withListed("APO.wav", wav.bytes),
                           QStringLiteral("La registrazione APO.wav "), recordingReason(wav.fault)});
    // Only pictures marked as not shown are refused; the shown ones are imported by the near-miss
    // test instead.
    for (const HostilePictures::Case &picture : HostilePictures::cases())
        if (!picture.shown)
            all.push_back(Case{std::string("Picture") + picture.name, withListed(picture.fileName, picture.bytes),
                               QStringLiteral("L'immagine %1 ").arg(QString::fromLatin1(picture.fileName)),
                               pictureReason(picture.fault)});
    // SVGs without a fault are skipped. The rest leave reason empty, so only "Il disegno SVG" is
    // required.
    for (const HostileSvgs::Case &svg : HostileSvgs::cases(watched->outside())) {
        if (svg.fault == SvgFault::None)
            continue;
        all.push_back(Case{std::string("Svg") + svg.name, withListed("SVG-OSTILE.svg", svg.document),
                           QStringLiteral("Il disegno SVG")});
    }
    return all;
}

class HostileLessonFile : public ::testing::TestWithParam<Case> {};

TEST_P(HostileLessonFile, IsRefusedWithItsMessageAndLeavesTheCollectionAsItWas)
{
    // Order matters. The collection is listed before the log is cleared, because listing opens its
    // files and those opens would count as forbidden. The log is read before the final listing for
    // the same reason.
    const Case &c = GetParam();
    const QString path = watched->file(QString::fromStdString(c.name) + QStringLiteral(".bolmarindo"));
    ASSERT_TRUE(c.make(path));
    const QString before = LessonArchives::byteListing(watched->collection());
    watched->clearLog();

    const auto read = readLessonFile(path);
    // A QString alternative is the refusal text; any other alternative means the file was
    // accepted.
    ASSERT_TRUE(std::holds_alternative<QString>(read)) << "accepted";
    EXPECT_TRUE(std::get<QString>(read).contains(c.message)) << std::get<QString>(read).toStdString();
    EXPECT_TRUE(std::get<QString>(read).contains(c.reason)) << std::get<QString>(read).toStdString();

    const QString refusal = importLessonFile(path, watched->collection(), QStringLiteral("Ricevuta"));
    EXPECT_TRUE(refusal.contains(c.message)) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(c.reason)) << refusal.toStdString();
    const QStringList opened = watched->opened();
    // An empty log would make the forbidden-open check pass trivially, so the lesson file itself
    // must appear in it.
    EXPECT_TRUE(opened.contains(path)) << "the watcher saw nothing";
    EXPECT_TRUE(forbiddenOpens(opened).isEmpty()) << forbiddenOpens(opened).join(u' ').toStdString();
    EXPECT_EQ(LessonArchives::byteListing(watched->collection()), before);
}

// Test names come from Case::name. The fixed names are CamelCase and recording names pass through
// testName, while picture and SVG names are used as given.
INSTANTIATE_TEST_SUITE_P(Archives, HostileLessonFile, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return info.param.name; });

// The table's whole lesson is accepted and imported, through the staging folder the watcher allows.
TEST(HostileLessonFile, TheWholeLessonOfTheTableIsImported)
{
    // An empty string from importLessonFile is taken as success. The recording must then be in the
    // new lesson folder and must have been opened inside a staging folder.
    const QString path = watched->file(QStringLiteral("Whole.bolmarindo"));
    ASSERT_TRUE(LessonArchives::write(path, LessonArchives::wholeLesson()));
    watched->clearLog();
    EXPECT_EQ(importLessonFile(path, watched->collection(), QStringLiteral("Intera")), QString());
    const QStringList opened = watched->opened();
    EXPECT_EQ(LessonArchives::bytesOf(watched->collection() + QStringLiteral("/Intera/APE.wav")),
              LessonArchives::recording());
    EXPECT_TRUE(std::any_of(opened.cbegin(), opened.cend(), [](const QString &name) {
        return name.contains(QStringLiteral("/.bolmarindo-importazione-")) && name.endsWith(QStringLiteral("/APE.wav"));
    })) << opened.join(u' ').toStdString();
    EXPECT_TRUE(forbiddenOpens(opened).isEmpty()) << forbiddenOpens(opened).join(u' ').toStdString();
    // Removing the imported lesson brings the collection back to its contents from before the
    // test.
    QDir(watched->collection() + QStringLiteral("/Intera")).removeRecursively();
}

// Recordings and pictures just within the limits are imported as they are.
TEST(HostileLessonFile, TheNearMissesOfTheTablesAreImported)
{
    std::vector<Entry> entries;
    std::vector<LessonFileEntry> files;
    // Keeps entries and files in step, so the same index names the same file in both.
    const auto add = [&](const QByteArray &name, const QByteArray &bytes) {
        entries.push_back(Entry{name, bytes});
        files.push_back(listed(QString::fromLatin1(name), bytes));
    };
    char letter = 'A';
    for (const CraftedWavs::Case &wav : CraftedWavs::acceptedRecordings()) {
        // Each accepted recording gets a picture whose name, without its "-", is the recording's
        // stem: PA-RA.gif goes with PARA.wav.
        add(QByteArray("PA-R") + letter + ".gif", LessonArchives::picture());
        add(QByteArray("PAR") + letter + ".wav", wav.bytes);
        ++letter;
    }
    for (const HostilePictures::Case &picture : HostilePictures::cases())
        if (picture.shown)
            add(picture.fileName, picture.bytes);
    entries.push_back(manifest(files));
    const QString path = watched->file(QStringLiteral("NearMisses.bolmarindo"));
    ASSERT_TRUE(LessonArchives::write(path, entries));

    EXPECT_EQ(importLessonFile(path, watched->collection(), QStringLiteral("Quasi")), QString());
    for (const LessonFileEntry &file : files)
        EXPECT_EQ(LessonArchives::bytesOf(watched->collection() + QStringLiteral("/Quasi/") + file.name),
                  entries.at(&file - files.data()).bytes)
            << file.name.toStdString();
    QDir(watched->collection() + QStringLiteral("/Quasi")).removeRecursively();
}
}
