// Lesson files written from a collection's folders and imported into another
// collection: the same files byte for byte, names in Windows-1252 included;
// an import that cannot finish (a lesson of that name, a read-only collection,
// a full disk) leaves the collection as it was.
#include "collection_files.h"
#include "lesson_archives.h"
#include "ordinary_user.h"
#include "platform/app_info.h"
#include "platform/data_locations.h"
#include "platform/lesson_archive.h"
#include "platform/lesson_entry_rules.h"
#include "platform/user_collection.h"
#include "qt_app.h"
#include "temp_program.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <map>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Files = CollectionFiles::Snapshot;

const QByteArray PictureName1252 = "CITT\xC0-DE.gif";
const QByteArray RecordingName1252 = "CITT\xC0" "DE.wav";
// Smaller than the recording, larger than the picture.
constexpr rlim_t FileSizeLimit = 12 * 1024;
constexpr mode_t OpenToAll = 0755;
constexpr mode_t ReadOnly = 0555;

// Writes through POSIX open and write so the path is used byte for byte, with no conversion of a
// name that is not valid text in the locale. Mode 0644 is reduced by the umask. A failed ASSERT
// here returns only from put, not from the calling test.
void put(const QByteArray &path, const QByteArray &bytes)
{
    // O_TRUNC lets put replace a file that already exists instead of failing or appending.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0) << path.constData();
    ASSERT_EQ(::write(descriptor, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(descriptor);
}


// Builds an 8×8 single-colour PNG in memory, so each colour gives different bytes. The tests use
// this to tell which folder's copy of a word an import kept.
QByteArray pngOf(Qt::GlobalColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each test gets a fresh temporary root with three folders. source holds two words, each a picture
// and its recording, one pair named in Windows-1252 bytes, plus an empty Frutta subfolder. words
// is a collection already holding GAT-TO.gif. out starts empty for lesson files.
class LessonFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt objects such as QImage and the file-name codecs need the application object before
        // the first test uses them.
        ensureApplication();
        ASSERT_TRUE(m_root.isValid());
        // An ordinary user goes through to the folders.
        ::chmod(QFile::encodeName(m_root.path()).constData(), OpenToAll);
        // out is left empty so later tests can count the lesson file as its only entry.
        for (const char *folder : {"source", "source/Frutta", "words", "out"})
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QString::fromLatin1(folder)));
        // Together these give the four files a lesson written from source carries: A-PE.gif with
        // APE.wav, and the two Windows-1252 names.
        put(at("source/A-PE.gif"), LessonArchives::picture());
        put(at("source/APE.wav"), LessonArchives::recording());
        put(at("source/") + PictureName1252, LessonArchives::picture());
        put(at("source/") + RecordingName1252, LessonArchives::recording());
        put(at("words/GAT-TO.gif"), LessonArchives::picture());
    }

    // Removed by the bytes of the names: Qt cannot name a file in Windows-1252.
    void TearDown() override { std::filesystem::remove_all(std::filesystem::path(at("").toStdString())); }

    // Joins the encoded root and a byte path, so a name that is not valid in the locale's encoding
    // passes through unchanged; at("") gives the root with a trailing slash.
    QByteArray at(const char *relative) const { return QFile::encodeName(m_root.path()) + '/' + relative; }
    // The QString form is what the lesson functions take; the bytes come from at, so both forms
    // name the same file.
    QString path(const char *relative) const { return QFile::decodeName(at(relative)); }
    QString lessonFile() const { return path("out/Animali.bolmarindo"); }

    // The temporary root, removed when the fixture is destroyed after TearDown has already emptied
    // it.
    QTemporaryDir m_root;
};

TEST_F(LessonFile, RoundTripGivesTheSameFilesByteForByte)
{
    // Across these tests an empty QString from writeLessonFile or importLessonFile means success;
    // anything else is the message shown to the user.
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    // The result is either a shared opened file or the error text, so the test checks which
    // alternative it holds before using it.
    const auto read = openLessonFile(lessonFile());
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const OpenedLessonFile>>(read))
        << std::get<QString>(read).toStdString();
    const auto &opened = std::get<std::shared_ptr<const OpenedLessonFile>>(read);
    const LessonFileContents &contents = opened->contents();
    EXPECT_EQ(contents.lessonName, QStringLiteral("Animali"));
    EXPECT_EQ(contents.programVersion, appVersionText());
    // Four files: the empty Frutta folder adds nothing.
    ASSERT_EQ(contents.files.size(), 4u);
    bool found1252 = false;
    for (const LessonFileEntry &entry : contents.files) {
        // storedName keeps the bytes of the name as they were on disk, while name is its decoded
        // form, expected here to be CITTÀ-DE.gif.
        if (entry.storedName == PictureName1252) {
            found1252 = true;
            EXPECT_EQ(entry.name, QStringLiteral("CITTÀ-DE.gif"));
        }
        // Every entry read back from the archive must equal the source file with the same stored
        // bytes of name.
        EXPECT_EQ(opened->read(entry), CollectionFiles::snapshot(at("source"))[entry.storedName]);
    }
    EXPECT_TRUE(found1252);

    ASSERT_EQ(importLessonFile(lessonFile(), path("words"), QStringLiteral("Animali")), QString());
    // A snapshot lists the Frutta subfolder too, so it is erased before comparing with the
    // imported lesson, which carries files only.
    Files source = CollectionFiles::snapshot(at("source"));
    source.erase("Frutta");
    EXPECT_EQ(CollectionFiles::snapshot(at("words/Animali")), source);
    // Only the words folder and the new lesson: no staging left.
    EXPECT_EQ(CollectionFiles::snapshot(at("words")).size(), 2u);
}

// Reading an entry checks its bytes against its sha256, so a changed digest or changed file
// content gives an empty array, never unchecked bytes.
TEST_F(LessonFile, AnEntryChangedAfterReadingIsNotGiven)
{
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    const auto read = openLessonFile(lessonFile());
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const OpenedLessonFile>>(read));
    const auto &opened = std::get<std::shared_ptr<const OpenedLessonFile>>(read);
    LessonFileEntry entry = opened->contents().files.front();
    EXPECT_FALSE(opened->read(entry).isEmpty());
    // 64 characters is the length of a SHA-256 digest in hex, so the entry stays well formed while
    // no longer matching the file.
    entry.sha256 = QByteArray(64, '0');
    EXPECT_TRUE(opened->read(entry).isEmpty());
    // Written over where it lies, the file kept open no longer gives the entry checked.
    const LessonFileEntry checked = opened->contents().files.front();
    // Opened without O_TRUNC, so the file stays the same file on disk and the handle held by
    // opened sees the new bytes.
    const int descriptor = ::open(QFile::encodeName(lessonFile()).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const QByteArray zeros(QFileInfo(lessonFile()).size(), '\0');
    // Overwrites every byte with zeros while keeping the size, so only the content, not the
    // length, gives the change away.
    ASSERT_EQ(::pwrite(descriptor, zeros.constData(), size_t(zeros.size()), 0), zeros.size());
    ::close(descriptor);
    EXPECT_TRUE(opened->read(checked).isEmpty());
}

TEST_F(LessonFile, ItsFilesAreReadFromTheArchiveOpenedAndCheckedOnce)
{
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    const auto read = openLessonFile(lessonFile());
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const OpenedLessonFile>>(read));
    const auto &opened = std::get<std::shared_ptr<const OpenedLessonFile>>(read);
    // Nothing is opened by its name again: gone from the folder, the file checked still gives every entry.
    ASSERT_TRUE(QFile::remove(lessonFile()));
    const Files source = CollectionFiles::snapshot(at("source"));
    // source.at throws if a stored name has no source file, which also fails the test.
    for (const LessonFileEntry &entry : opened->contents().files)
        EXPECT_EQ(opened->read(entry), source.at(entry.storedName)) << entry.name.toStdString();
}

TEST_F(LessonFile, TheWholeCollectionTakesTheFirstFoldersCopyOfAWord)
{
    // A-PE now exists as source/A-PE.gif and as Frutta/A-PE.png. source comes first in the list of
    // folders, so its gif must win and the red png be dropped.
    put(at("source/Frutta/A-PE.png"), pngOf(Qt::red));
    put(at("source/Frutta/PE-RA.png"), pngOf(Qt::green));
    // The praise and a voice of no picture are no part of a lesson.
    put(at("source/COMPLIMENTI.WAV"), LessonArchives::recording());
    put(at("source/Frutta/ZEBRA.wav"), LessonArchives::recording());
    ASSERT_EQ(writeLessonFile({path("source"), path("source/Frutta")}, QStringLiteral("Tutte le parole"),
                              lessonFile()),
              QString());
    // The lesson is added under the name given here, not the one written into the file.
    ASSERT_EQ(importLessonFile(lessonFile(), path("words"), QStringLiteral("Tutte")), QString());
    const Files imported = CollectionFiles::snapshot(at("words/Tutte"));
    EXPECT_EQ(imported.count("A-PE.png"), 0u);
    EXPECT_EQ(imported.at("A-PE.gif"), LessonArchives::picture());
    EXPECT_EQ(imported.at("PE-RA.png"), pngOf(Qt::green));
    // Five files: A-PE.gif, APE.wav, PE-RA.png and the Windows-1252 pair. COMPLIMENTI.WAV,
    // ZEBRA.wav and the red A-PE.png are left out.
    EXPECT_EQ(imported.size(), 5u);
}

TEST_F(LessonFile, SkippedWordsAreLeftOutWithTheirRecordings)
{
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    // The word is named with its hyphens, and its recording APE.wav is left out with the picture,
    // so only the Windows-1252 pair remains.
    ASSERT_EQ(importLessonFile(lessonFile(), path("words"), QStringLiteral("Animali"), {QStringLiteral("A-PE")}),
              QString());
    EXPECT_EQ(CollectionFiles::snapshot(at("words/Animali")),
              (Files{{PictureName1252, LessonArchives::picture()}, {RecordingName1252, LessonArchives::recording()}}));
    // Skipping every word leaves nothing to add, which is refused, and no Ancora folder is made.
    EXPECT_FALSE(importLessonFile(lessonFile(), path("words"), QStringLiteral("Ancora"),
                                  {QStringLiteral("A-PE"), QStringLiteral("CITTÀ-DE")})
                     .isEmpty());
    EXPECT_EQ(CollectionFiles::snapshot(at("words")).count("Ancora"), 0u);
}

// A lesson file of count tiny pictures named by letters: A-A.gif, A-B.gif, ... A-BA.gif ...
std::vector<LessonArchives::Entry> lessonOfPictures(int count)
{
    // Every entry shares the same tiny picture, so only the count of files grows.
    const QByteArray picture = TempProgram::tinyGif();
    std::vector<LessonArchives::Entry> entries;
    std::vector<LessonFileEntry> files;
    for (int i = 0; i < count; ++i) {
        QByteArray name = "A-";
        // Appends the base-26 digits of i, lowest first, with A for 0. The size test makes i = 0
        // give A-A. For example, i = 26 gives A then B, so A-AB. Every i gets a distinct name.
        for (int n = i; n > 0 || name.size() == 2; n /= 26)
            name += char('A' + n % 26);
        name += ".gif";
        // 0100644 is a regular-file mode with permissions 0644.
        entries.push_back(LessonArchives::Entry{name, picture, 0100644, false});
        files.push_back(LessonArchives::listed(QString::fromLatin1(name), picture));
    }
    // The manifest goes last, so the archive holds count + 1 entries.
    entries.push_back(LessonArchives::manifest(files));
    return entries;
}

TEST_F(LessonFile, AsManyFilesAsTheCapAreReadAndOneMoreIsRefused)
{
    // The manifest comes on top of the files.
    for (const int files : {MaxLessonFiles, MaxLessonFiles + 1}) {
        SCOPED_TRACE(files);
        // Each pass overwrites the same lesson file with a new archive.
        ASSERT_TRUE(LessonArchives::write(lessonFile(), lessonOfPictures(files)));
        // readLessonFile gives the contents or the error text, as openLessonFile does.
        const auto read = readLessonFile(lessonFile());
        if (files <= MaxLessonFiles) {
            ASSERT_TRUE(std::holds_alternative<LessonFileContents>(read)) << std::get<QString>(read).toStdString();
            // The manifest is not counted among the lesson's files.
            EXPECT_EQ(std::get<LessonFileContents>(read).files.size(), size_t(files));
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(read));
            EXPECT_TRUE(std::get<QString>(read).contains(QStringLiteral("troppi file")))
                << std::get<QString>(read).toStdString();
        }
    }
}

// An imported lesson is made as a lesson made in the window is: open to the
// other accounts as far as the umask allows, not private as its staging was.
TEST_F(LessonFile, AnImportedLessonHasTheModeOfALessonMadeInTheWindow)
{
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    // The expected mode is 0777 with the umask's bits cleared. For example, umask 027 gives 0750.
    const struct
    {
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0755}, {027, 0750}, {077, 0700}};
    // umask returns the mask it replaces; setting 022 here only serves to read the old mask, which
    // is put back after the loop.
    const mode_t before = ::umask(022);
    for (const auto &c : cases) {
        ::umask(c.umask);
        // The umask as three octal digits, as in "Animali 027", gives each case a folder of its
        // own so no import meets an existing lesson.
        const QString lesson = QStringLiteral("Animali %1").arg(c.umask, 3, 8, QChar(u'0'));
        EXPECT_EQ(importLessonFile(lessonFile(), path("words"), lesson), QString());
        struct stat status;
        ASSERT_EQ(::stat(QFile::encodeName(path("words") + u'/' + lesson).constData(), &status), 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
        EXPECT_EQ(status.st_mode & 07777, c.mode) << "umask " << std::oct << c.umask;
    }
    ::umask(before);
}

// The words folder moved away and a link put in its place after it was held:
// nothing is written where the link leads, nor left in the folder held.
TEST_F(LessonFile, AWordsFolderReplacedByALinkWhileHeldIsRefused)
{
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    // The import below is given this held folder, not a path, so the swap happens after it was
    // taken.
    const HeldFolder words(path("words"));
    ASSERT_TRUE(words.stillAtItsPath());
    ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("elsewhere")));
    // The real folder, with GAT-TO.gif, moves to words.old, and words becomes a symbolic link to
    // the empty elsewhere.
    ASSERT_EQ(::rename(at("words").constData(), at("words.old").constData()), 0);
    ASSERT_EQ(::symlink(at("elsewhere").constData(), at("words").constData()), 0);
    EXPECT_FALSE(words.stillAtItsPath());
    const QString refusal = importLessonFile(lessonFile(), words, QStringLiteral("Animali"));
    EXPECT_TRUE(refusal.contains(QStringLiteral("è stata spostata o sostituita"))) << qPrintable(refusal);
    EXPECT_TRUE(CollectionFiles::snapshot(at("elsewhere")).empty());
    // The folder held still has only its own picture: the refused import left no lesson or staging
    // in it.
    EXPECT_EQ(CollectionFiles::snapshot(at("words.old")), (Files{{"GAT-TO.gif", LessonArchives::picture()}}));
}

// The files a lesson keeps from the collection arrive with it; a file of the lesson's own of that name wins.
TEST_F(LessonFile, KeptFilesComeWithTheLessonAndTheLessonsOwnWin)
{
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    const HeldFolder words(path("words"));
    // The fifth argument lists kept files by name and bytes, after an empty list of skipped words.
    // GATTO.wav is not in the lesson and arrives; APE.wav is, so the lesson's recording replaces
    // "RIFF altra".
    ASSERT_EQ(importLessonFile(lessonFile(), words, QStringLiteral("Animali"), {}, {{"GATTO.wav", "RIFF gatto"},
                                                                                    {"APE.wav", "RIFF altra"}}),
              QString());
    const Files imported = CollectionFiles::snapshot(at("words/Animali"));
    EXPECT_EQ(imported.at("GATTO.wav"), QByteArray("RIFF gatto"));
    EXPECT_EQ(imported.at("APE.wav"), LessonArchives::recording());
    // Five: the lesson's four files plus GATTO.wav.
    EXPECT_EQ(imported.size(), 5u);
}

TEST_F(LessonFile, AnExistingLessonOrAnUnsafeNameIsRefused)
{
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    // An existing lesson of the same name, holding a word of its own that must survive the refused
    // import.
    ASSERT_TRUE(QDir(path("words")).mkdir(QStringLiteral("Animali")));
    put(at("words/Animali/MI-O.gif"), LessonArchives::picture());
    const Files before = CollectionFiles::snapshot(at("words"));
    EXPECT_TRUE(importLessonFile(lessonFile(), path("words"), QStringLiteral("Animali")).contains(
        QStringLiteral("C'è già una lezione di nome Animali")));
    EXPECT_EQ(CollectionFiles::snapshot(at("words/Animali")), (Files{{"MI-O.gif", LessonArchives::picture()}}));
    // Covered here: path separators, a leading dot, an empty or blank name, the parent folder, and
    // a line break.
    for (const char *name : {"../Animali", "a/b", ".nascosta", "", " ", "..", "due\nrighe"})
        EXPECT_TRUE(importLessonFile(lessonFile(), path("words"), QString::fromUtf8(name))
                        .contains(QStringLiteral("nome della lezione non è ammesso")))
            << name;
    // No refused name made anything, not even a staging folder.
    EXPECT_EQ(CollectionFiles::snapshot(at("words")), before);
    // The root still holds only source, words and out, so nothing escaped upward through
    // "../Animali".
    EXPECT_EQ(CollectionFiles::snapshot(at("")).size(), 3u);
}

TEST_F(LessonFile, AReadOnlyCollectionIsToldAndLeftAsItWas)
{
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    ::chmod(at("out").constData(), OpenToAll);
    ::chmod(QFile::encodeName(lessonFile()).constData(), 0644);
    ::chmod(at("words").constData(), ReadOnly);
    const Files before = CollectionFiles::snapshot(at("words"));
    const QString words = path("words");
    const QString file = lessonFile();
    // Permission bits do not bind the superuser, so the import is run through asOrdinaryUser for
    // the read-only folder to matter.
    const QString refusal = asOrdinaryUser([&] { return importLessonFile(file, words, QStringLiteral("Animali")); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("Non si può scrivere nella cartella"))) << refusal.toStdString();
    EXPECT_EQ(CollectionFiles::snapshot(at("words")), before);
    // Nor is a lesson file written into a folder that cannot be written.
    ::chmod(at("out").constData(), ReadOnly);
    const QString source = path("source");
    const QString target = path("out/Altra.bolmarindo");
    const QString exportRefusal =
        asOrdinaryUser([&] { return writeLessonFile({source}, QStringLiteral("Altra"), target); });
    EXPECT_TRUE(exportRefusal.contains(QStringLiteral("Non si può scrivere nella cartella")))
        << exportRefusal.toStdString();
    // out still holds only Animali.bolmarindo.
    EXPECT_EQ(CollectionFiles::snapshot(at("out")).size(), 1u);
}

// What run gives back in a child whose files cannot grow past FileSizeLimit, as on a full disk.
QByteArray onAFullDisk(const std::function<QString()> &run)
{
    // The child sends its message back through the pipe, since what run does in the child cannot
    // return to the parent directly.
    int ends[2];
    if (::pipe(ends) != 0)
        return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit are 12 KiB, so run cannot raise them again.
        const rlimit limit{FileSizeLimit, FileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray refusal = run().toUtf8();
        // The exit status only records whether the whole message was sent; _exit skips destructors
        // and exit handlers copied from the test process.
        const bool sent = ::write(ends[1], refusal.constData(), size_t(refusal.size())) == refusal.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(ends[1]);
    QByteArray refusal;
    char buffer[512];
    // The parent closed its copy of the write end first, so read reaches end of file once the
    // child exits. If fork failed, no child exists, end of file comes at once and the message is
    // empty.
    for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        refusal.append(buffer, count);
    ::close(ends[0]);
    // waitpid only reaps the child; its status is not examined.
    int status = 0;
    ::waitpid(child, &status, 0);
    return refusal;
}

TEST_F(LessonFile, AFullDiskIsToldAndLeavesNothing)
{
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    const Files before = CollectionFiles::snapshot(at("words"));
    // The import runs in the child, where the recording cannot be written in full under the limit.
    const QByteArray refusal =
        onAFullDisk([this] { return importLessonFile(lessonFile(), path("words"), QStringLiteral("Animali")); });
    EXPECT_TRUE(refusal.contains("Il disco è pieno: la lezione non è stata aggiunta")) << refusal.constData();
    // Whatever the child wrote to disk stays after it ends, so this checks that the failed import
    // removed its own staging.
    EXPECT_EQ(CollectionFiles::snapshot(at("words")), before);

    const QByteArray exportRefusal = onAFullDisk(
        [this] { return writeLessonFile({path("source")}, QStringLiteral("Altra"), path("out/Altra.bolmarindo")); });
    EXPECT_TRUE(exportRefusal.contains("Il disco è pieno: la lezione non è stata esportata"))
        << exportRefusal.constData();
    // The limit is reached while the lesson file is written, and the half-written file must be
    // gone.
    EXPECT_EQ(CollectionFiles::snapshot(at("out")).size(), 1u) << "only the lesson file made before";
}

TEST_F(LessonFile, AFileCutShortAfterReadingIsRefusedAtImport)
{
    ASSERT_EQ(writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile()), QString());
    // The whole file reads correctly here, so the later refusal can only come from the import
    // reading it again.
    ASSERT_TRUE(std::holds_alternative<LessonFileContents>(readLessonFile(lessonFile())));
    // As a USB stick pulled out while the teacher looks at the cards.
    ASSERT_EQ(::truncate(QFile::encodeName(lessonFile()).constData(), QFileInfo(lessonFile()).size() / 2), 0);
    const Files before = CollectionFiles::snapshot(at("words"));
    const QString refusal = importLessonFile(lessonFile(), path("words"), QStringLiteral("Animali"));
    EXPECT_TRUE(refusal.contains(QStringLiteral("danneggiato, incompleto o non più leggibile")))
        << refusal.toStdString();
    EXPECT_EQ(CollectionFiles::snapshot(at("words")), before);
    // With the file gone, the import gives another message and still changes nothing.
    QFile::remove(lessonFile());
    EXPECT_TRUE(importLessonFile(lessonFile(), path("words"), QStringLiteral("Animali"))
                    .contains(QStringLiteral("non c'è o non si può leggere")));
    EXPECT_EQ(CollectionFiles::snapshot(at("words")), before);
}

// A file the import would refuse stops the export, named, while the teacher can still mend it.
TEST_F(LessonFile, AFileTheImportWouldRefuseStopsTheExport)
{
    const QByteArray picture = LessonArchives::picture();
    // itsPicture names a picture that is put next to a recording, so the recording belongs to a
    // word and is checked; a recording of no picture is left out of a lesson and would not stop
    // the export.
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *message;
        const char *itsPicture;
    } cases[] = {
        {"foto 1.jpg", picture, "Il file foto 1.jpg ha un nome che una lezione non può contenere", nullptr},
        {"ME-TA.gif", picture.left(picture.size() / 2), "L'immagine ME-TA.gif è danneggiata", nullptr},
        {"VOCE.wav", "not a recording", "La registrazione VOCE.wav non è un file WAVE", "VO-CE.gif"},
    };
    for (const auto &c : cases) {
        // Only one bad file is present at a time, so each message can be matched to its own cause.
        put(at("source/") + c.name, c.bytes);
        if (c.itsPicture)
            put(at("source/") + c.itsPicture, picture);
        const QString refusal = writeLessonFile({path("source")}, QStringLiteral("Animali"), lessonFile());
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.message))) << refusal.toStdString();
        // A refused export leaves no lesson file, not even a partial one.
        EXPECT_TRUE(CollectionFiles::snapshot(at("out")).empty()) << c.name;
        ::unlink(at("source/") + c.name);
        if (c.itsPicture)
            ::unlink(at("source/") + c.itsPicture);
    }
}

TEST_F(LessonFile, StaleImportStagingIsRemovedAtTheNextStart)
{
    put(at("words/.bolmarindo-importazione-abc123"), "");
    ::unlink(at("words/.bolmarindo-importazione-abc123").constData());
    // A staging folder with a half-written file, left by an import that did not finish.
    ASSERT_TRUE(QDir(path("words")).mkpath(QStringLiteral(".bolmarindo-importazione-abc123")));
    put(at("words/.bolmarindo-importazione-abc123/A-PE.gif"), "half");
    // A second staging folder under an exclusive flock stands for an import still running;
    // removeStaleUserCopies must leave it.
    ASSERT_TRUE(QDir(path("words")).mkpath(QStringLiteral(".bolmarindo-importazione-held12")));
    const int held = ::open(at("words/.bolmarindo-importazione-held12").constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    DataLocations locations;
    // Only the picture folder is set; it is the folder the staging lies in, with a trailing slash.
    locations.pictureFolder = path("words") + u'/';
    removeStaleUserCopies(locations);
    ::close(held);
    const Files left = CollectionFiles::snapshot(at("words"));
    EXPECT_EQ(left.count(".bolmarindo-importazione-abc123"), 0u);
    EXPECT_EQ(left.count(".bolmarindo-importazione-held12"), 1u) << "an import running meanwhile is kept";
    // The collection's own picture is not touched by the clean-up.
    EXPECT_EQ(left.count("GAT-TO.gif"), 1u);
}
}
