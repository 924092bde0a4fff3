// The copy into the user's collection by bytes: which files it takes, how it
// replaces an existing folder, and what it removes of killed copies.
#include "collection_files.h"
#include "ordinary_user.h"
#include "platform/data_locations.h"
#include "platform/folder_copy.h"
#include "platform/staging_folder.h"
#include "platform/user_collection.h"
#include "qt_printers.h"
#include "temp_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <csignal>
#include <cstring>
#include <functional>
#include <filesystem>
#include <map>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Given each entry a folder's listing yields, before the caller sees it.
std::function<void(const char *)> afterListing;
}

// Every listing of this program passes through here, so that a test can change
// an entry between a copy's listing and its opening of the entry.
extern "C" dirent *readdir(DIR *dir)
{
    // Resolved once, on the first listing, to the next `readdir` after this one in symbol lookup
    // order, so each call still lists the real folder and the hook only observes.
    static const auto real = reinterpret_cast<dirent *(*)(DIR *)>(::dlsym(RTLD_NEXT, "readdir"));
    dirent *entry = real(dir);
    // The hook runs after the entry has been read but before the caller gets it. A test can
    // therefore swap the named path in the window between listing and opening.
    if (entry && afterListing)
        afterListing(entry->d_name);
    return entry;
}

namespace {

using Entries = CollectionFiles::Snapshot;
// The name holds a byte that is not valid UTF-8. Only calls that take raw bytes, such as `put` and
// `mkdir` here, can create it.
const QByteArray Name1252("CITT\xC0-DE.gif");
using CollectionFiles::NotAFile;

// Turns a Qt path into the bytes that POSIX calls expect, so the paths built by the fixture can be
// joined with the raw `Name1252`.
QByteArray bytesOf(const QString &path)
{
    return QFile::encodeName(path);
}

// Writes a file whose path is given as bytes, truncating any existing one. An `ASSERT` failure
// returns from this helper only, so the calling test goes on and fails later on the missing
// content.
void put(const QByteArray &path, const QByteArray &bytes)
{
    // A parent named by bytes that are not UTF-8 is made by the caller.
    const QByteArray parent = path.left(path.lastIndexOf('/'));
    // The parent is made through Qt only when it is missing. A parent whose name is not UTF-8 must
    // already exist, because `decodeName` could not round-trip it.
    if (::access(parent.constData(), F_OK) != 0)
        QDir().mkpath(QFile::decodeName(parent));
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(descriptor, 0) << path.constData();
    // A short write counts as a failure, so the file holds exactly these bytes or the test fails.
    ASSERT_EQ(::write(descriptor, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(descriptor);
}


// A words folder's entries and, under its name ("Lezione/A-PE.gif"), every
// entry of each real folder in it.
Entries withLessons(const QByteArray &folder)
{
    // `found` starts as the folder's own snapshot. The loop walks a second, separate snapshot, so
    // adding nested keys to `found` never disturbs the iteration.
    Entries found = CollectionFiles::snapshot(folder);
    for (const auto &[name, bytes] : CollectionFiles::snapshot(folder)) {
        struct stat status;
        // `lstat` does not follow links, so only a real folder is descended into. A link to a
        // folder stays a single entry and its target is never listed.
        if (bytes == NotAFile && ::lstat(folder + '/' + name, &status) == 0 && S_ISDIR(status.st_mode)) {
            for (const auto &[inner, innerBytes] : CollectionFiles::snapshot(folder + '/' + name))
                found[name + '/' + inner] = innerBytes;
        }
    }
    // The result goes exactly one level deep. For example, "Lezione/Vecchie/x" would not appear;
    // only "Lezione/Vecchie" is recorded, as NotAFile.
    return found;
}

// Builds a temporary tree that holds a bundled words folder under prefix/share and XDG homes under
// home/ and etc/. The user's copy lands in home/data/bolmarindo/Parole.
class UserCopy : public ::testing::Test
{
protected:
    // Every test starts with the four bundled files and an existing prefix/bin, which `locations`
    // passes as the program folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const auto &[name, bytes] : m_bundled)
            put(bundledWords() + '/' + name, bytes);
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("prefix/bin"))));
    }

    // Removed by the bytes of the names: Qt cannot name a file in Windows-1252.
    void TearDown() override { std::filesystem::remove_all(at("").constData()); }

    // `at("")` yields the root followed by '/', which is how TearDown removes the whole tree.
    QByteArray at(const char *relative) const { return bytesOf(m_dir.path()) + '/' + relative; }
    QByteArray bundledWords() const { return at("prefix/share/bolmarindo/Parole"); }
    QByteArray userApp() const { return at("home/data/bolmarindo"); }
    QByteArray userWords() const { return at("home/data/bolmarindo/Parole"); }

    // All four XDG folders point inside the temporary directory, so locating the data never
    // touches the real home.
    DataLocations locations() const
    {
        const QString root = m_dir.path();
        const XdgFolders xdg{root + QStringLiteral("/home/data"), {root + QStringLiteral("/system")},
                             root + QStringLiteral("/home/config"), {root + QStringLiteral("/etc")}};
        return locateData(root + QStringLiteral("/prefix/bin"), root + QStringLiteral("/prefix/share/bolmarindo"),
                          xdg, fileSystemProbe());
    }

    QTemporaryDir m_dir;
    // The bundled collection used by every test. It includes a name that is not UTF-8 and the
    // praise recording.
    const Entries m_bundled{
        {"A-PE.gif", TempProgram::tinyGif()},
        {"APE.wav", "RIFF ape"},
        {Name1252, TempProgram::discPicture()},
        {"COMPLIMENTI.WAV", "RIFF bravo"},
    };
};

TEST_F(UserCopy, EveryOrdinaryFileIsCopiedByItsNameAsBytes)
{
    // An empty failure string means success. The copy must equal the bundled folder byte for byte,
    // and home/data/bolmarindo must hold nothing but Parole, with no staging folder left behind.
    EXPECT_EQ(prepareUserCollection(locations()).failure, QString());
    EXPECT_EQ(withLessons(userWords()), m_bundled);
    EXPECT_EQ(CollectionFiles::snapshot(userApp()), (Entries{{"Parole", NotAFile}}));
}

TEST_F(UserCopy, LessonsAreCopiedOneLevelDeepByTheirNamesAsBytes)
{
    const Entries lessons{
        {"1 Sillabe", NotAFile},
        {"1 Sillabe/LU-NA.gif", TempProgram::tinyGif()},
        {"1 Sillabe/LUNA.wav", "RIFF luna"},
        {"2 Citt\xE0", NotAFile},
        {"2 Citt\xE0/" + Name1252, TempProgram::discPicture()},
        {"3 Vuota", NotAFile},
    };
    // In name order, a folder before what it holds; by bytes, as the name is not UTF-8.
    for (const auto &[name, bytes] : lessons) {
        // A NotAFile value marks a lesson folder. It is made with `mkdir` on the bytes because the
        // name "2 Citt\xE0" cannot go through Qt.
        if (bytes == NotAFile)
            ASSERT_EQ(::mkdir(bundledWords() + '/' + name, 0755), 0) << name.constData();
        else
            put(bundledWords() + '/' + name, bytes);
    }
    EXPECT_EQ(prepareUserCollection(locations()).failure, QString());
    Entries expected = m_bundled;
    // The expected result is the bundled files plus every lesson entry, including the empty "3
    // Vuota" folder.
    expected.merge(Entries(lessons));
    EXPECT_EQ(withLessons(userWords()), expected);
}

TEST_F(UserCopy, LinksPipesDevicesHiddenAndDeeperFoldersAreSkippedUnread)
{
    // A target outside the bundled tree. If it showed up in the copy, that would mean a folder
    // link had been followed.
    put(at("outside/SE-GRE-TO.gif"), "beyond a link");
    for (const QByteArray &folder : {bundledWords(), bundledWords() + "/1 Sillabe"}) {
        put(folder + "/LU-NA.gif", "luna");
        // A link to a device. If it were read, the copy would get the device's bytes.
        ASSERT_EQ(::symlink("/dev/zero", folder + "/ZE-RO.gif"), 0);
        // A link even to an ordinary sibling is skipped, so only LU-NA.gif itself is expected.
        ASSERT_EQ(::symlink((folder + "/LU-NA.gif").constData(), folder + "/LU-NA-2.gif"), 0);
        // Opened blocking, the pipe would hold the copy for good.
        ASSERT_EQ(::mkfifo(folder + "/TU-BO.gif", 0644), 0);
        ASSERT_EQ(::symlink(at("outside").constData(), folder + "/Fuori"), 0);
        // A hidden folder holding a file. Neither is expected at either level.
        put(folder + "/.nascosta/NA-SCO-STA.gif", "hidden");
    }
    // A folder inside a lesson is one level too deep to be copied.
    put(bundledWords() + "/1 Sillabe/Vecchie/VEC-CHIA.gif", "too deep");
    EXPECT_EQ(prepareUserCollection(locations()).failure, QString());
    Entries expected = m_bundled;
    // Only the plain LU-NA.gif survives, both at the top and inside the lesson. The lesson folder
    // itself is kept.
    expected.merge(Entries{{"LU-NA.gif", "luna"}, {"1 Sillabe", NotAFile}, {"1 Sillabe/LU-NA.gif", "luna"}});
    EXPECT_EQ(withLessons(userWords()), expected);
}

TEST_F(UserCopy, AFileTurnedIntoAnythingElseOnceListedIsSkippedUnread)
{
    put(bundledWords() + "/1 Sillabe/LU-NA.gif", "luna");
    put(at("outside/SE-GRE-TO.gif"), "beyond a link");
    // Each kind makes a different sort of entry at "swapped". After the exchange, that entry
    // replaces TU-BO.gif.
    const struct
    {
        const char *kind;
        std::function<int(const QByteArray &)> make;
    } kinds[] = {
        {"a pipe", [](const QByteArray &path) { return ::mkfifo(path, 0644); }},
        {"a link", [this](const QByteArray &path) { return ::symlink(at("outside/SE-GRE-TO.gif"), path); }},
        {"a folder", [](const QByteArray &path) { return ::mkdir(path, 0755); }},
    };
    for (const QByteArray &folder : {bundledWords(), bundledWords() + "/1 Sillabe"}) {
        for (const auto &kind : kinds) {
            SCOPED_TRACE(std::string(kind.kind) + " in " + folder.constData());
            const QByteArray listed = folder + "/TU-BO.gif";
            put(listed, "a picture when listed");
            ASSERT_EQ(kind.make(at("swapped")), 0);
            QTemporaryDir copy;
            // The destination is passed to `copyWordsFolder` as an open folder descriptor rather
            // than as a path.
            const int into = ::open(QFile::encodeName(copy.path()).constData(), O_RDONLY | O_DIRECTORY);
            ASSERT_GE(into, 0);
            // Listed as an ordinary file, then exchanged for the other kind before it is opened.
            bool exchanged = false;
            // The exchange happens at most once, at the first listing of TU-BO.gif in either
            // folder level. RENAME_EXCHANGE swaps the two paths atomically, so TU-BO.gif is an
            // ordinary file when listed but the other kind when opened.
            afterListing = [&](const char *name) {
                if (!exchanged && std::strcmp(name, "TU-BO.gif") == 0)
                    exchanged = ::renameat2(AT_FDCWD, at("swapped"), AT_FDCWD, listed, RENAME_EXCHANGE) == 0;
            };
            const bool copied = copyWordsFolder(QFile::decodeName(bundledWords()), into);
            // The hook is cleared before `withLessons` lists anything, so the test's own snapshots
            // see the folders unchanged.
            afterListing = nullptr;
            ::close(into);
            EXPECT_TRUE(exchanged);
            // The copy still reports success. The swapped entry is simply left out, as the
            // expected names show.
            EXPECT_TRUE(copied);
            const Entries made = withLessons(QFile::encodeName(copy.path()));
            std::vector<QByteArray> names;
            for (const auto &[name, bytes] : made)
                names.push_back(name);
            // TU-BO.gif is absent, whichever kind it was turned into and whichever level it was
            // in.
            EXPECT_EQ(names, (std::vector<QByteArray>{"1 Sillabe", "1 Sillabe/LU-NA.gif", "A-PE.gif", "APE.wav",
                                                      Name1252, "COMPLIMENTI.WAV"}));
            std::filesystem::remove_all(QFile::encodeName(copy.path()).constData());
            // After the exchange, `listed` holds the other kind and "swapped" holds the old
            // picture. Both are removed so that the next iteration's `put` and `make` start from
            // nothing, since `mkfifo`, `symlink` and `mkdir` fail on an existing path.
            std::filesystem::remove_all(listed.constData());
            std::filesystem::remove_all(at("swapped").constData());
        }
    }
}

// One case for a user words folder that already exists when the collection is prepared.
struct ExistingFolder
{
    const char *name;
    Entries before;  // what the user's folder holds; NotAFile makes a sub-folder
    // True when preparation must succeed and the folder be rebuilt. False when it must fail and
    // leave the folder as it was.
    bool replaced;
    // The user's files win over bundled files of the same name, as APE.wav "my voice" shows in
    // OwnRecordings.
    Entries after;  // the user's own files in the result, besides the bundled ones
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const ExistingFolder &c, std::ostream *out)
{
    *out << c.name;
}

class ExistingUserFolder : public UserCopy, public ::testing::WithParamInterface<ExistingFolder> {};

TEST_P(ExistingUserFolder, IsReplacedWholeOrLeftAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(userWords())));
    // In name order, a folder before what it holds.
    for (const auto &[name, bytes] : GetParam().before) {
        if (bytes == NotAFile)
            ASSERT_TRUE(QDir().mkpath(QFile::decodeName(userWords() + '/' + name)));
        else
            put(userWords() + '/' + name, bytes);
    }
    const WritableCollection made = prepareUserCollection(locations());
    // Success and replacement go together: an empty failure is expected exactly when `replaced` is
    // set.
    EXPECT_EQ(made.failure.isEmpty(), GetParam().replaced) << made.failure.toStdString();
    Entries expected = GetParam().before;
    // On replacement, the expected content is the bundled files with the case's own files
    // overlaid. Otherwise it is the untouched `before`.
    if (GetParam().replaced) {
        expected = m_bundled;
        for (const auto &[name, bytes] : GetParam().after)
            expected[name] = bytes;
    }
    EXPECT_EQ(withLessons(userWords()), expected);
    // Whether the folder was replaced or not, no staging sibling may remain beside it.
    EXPECT_EQ(CollectionFiles::snapshot(userApp()), (Entries{{"Parole", NotAFile}}));
}

// The two cases holding a folder that is not one level deep and visible, one nested inside a
// lesson and one hidden, are the ones left alone.
INSTANTIATE_TEST_SUITE_P(Cases, ExistingUserFolder, ::testing::Values(
    ExistingFolder{"Empty", {}, true, {}},
    ExistingFolder{"OwnRecordings", {{"APE.wav", "my voice"}, {"NOTE.txt", "mine"}}, true,
                   {{"APE.wav", "my voice"}, {"NOTE.txt", "mine"}}},
    ExistingFolder{"OwnHiddenFile", {{".directory", "mine"}}, true, {{".directory", "mine"}}},
    ExistingFolder{"AnEmptyLesson", {{"Lezione", NotAFile}}, true, {{"Lezione", NotAFile}}},
    ExistingFolder{"ALessonOfOwnFiles", {{"1 Sillabe", NotAFile}, {"1 Sillabe/APE.wav", "my voice"}}, true,
                   {{"1 Sillabe", NotAFile}, {"1 Sillabe/APE.wav", "my voice"}}},
    ExistingFolder{"AFolderWithinALesson", {{"Lezione", NotAFile}, {"Lezione/Vecchie", NotAFile}}, false, {}},
    ExistingFolder{"AHiddenFolder", {{".cache", NotAFile}}, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

class MadeMeanwhile : public UserCopy, public ::testing::WithParamInterface<const char *> {};

TEST_P(MadeMeanwhile, IsTakenAsItIs)
{
    // The locations are taken while the user folder does not yet exist. The picture is then made
    // before preparation runs, as if another program had built the folder in the meantime.
    const DataLocations before = locations();
    const QByteArray picture = GetParam();
    put(userWords() + '/' + picture, "made by bolmarindo-parole");
    const WritableCollection made = prepareUserCollection(before);
    EXPECT_EQ(made.failure, QString());
    // The returned folder is the user's words folder, with a trailing slash.
    EXPECT_EQ(made.folder, QFile::decodeName(userWords()) + QLatin1Char('/'));
    Entries expected{{picture, "made by bolmarindo-parole"}};
    // For "2 Doppie/GAT-TO.gif", the lesson folder is also expected, as NotAFile.
    if (picture.contains('/'))
        expected[picture.left(picture.indexOf('/'))] = NotAFile;
    EXPECT_EQ(withLessons(userWords()), expected);
}

// A collection whose pictures are all in lessons is one too.
INSTANTIATE_TEST_SUITE_P(Cases, MadeMeanwhile, ::testing::Values("GAT-TO.gif", "2 Doppie/GAT-TO.gif"),
                         [](const auto &info) { return std::string(info.index == 0 ? "InItself" : "InALesson"); });

// ---- What killed copies leave beside the user's folder ----

// A file size limit fails a write as a full disk does: the small bundled files
// fit under it, the large recording does not, so the copy fails part-way.
constexpr rlim_t FileSizeLimit = 16 * 1024;
// Four times the limit, so writing this recording fails while the smaller bundled files fit.
constexpr int LargeRecordingBytes = 64 * 1024;

class FullDisk : public UserCopy, public ::testing::WithParamInterface<const char *> {};

TEST_P(FullDisk, ACopyThatRunsOutOfRoomLeavesTheUserFolderAsItWas)
{
    // Named to sort after the bundled files, so the copy has already written some of them when it
    // fails.
    put(bundledWords() + "/ZEBRA.wav", QByteArray(LargeRecordingBytes, 'z'));
    const QByteArray state = GetParam();
    if (state != "Missing")
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(userWords())));
    if (state == "OwnRecording")
        put(userWords() + "/APE.wav", "my voice");
    const Entries app = CollectionFiles::snapshot(userApp());
    const Entries words = withLessons(userWords());
    // The file size limit is set only in a forked child, so the test process itself can still
    // write.
    const pid_t child = ::fork();
    // SIGXFSZ is ignored so that an oversized write returns an error instead of killing the child.
    // The exit code then reports whether preparation saw a failure.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{FileSizeLimit, FileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(prepareUserCollection(locations()).failure.isEmpty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal would not have exercised the failure path. This requires it to
    // have exited normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the failure is reported";
    // No staging beside the folder, and the folder itself untouched.
    EXPECT_EQ(CollectionFiles::snapshot(userApp()), app);
    EXPECT_EQ(withLessons(userWords()), words);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDisk, ::testing::Values("Missing", "Empty", "OwnRecording"),
                         [](const auto &info) { return std::string(info.param); });

// The cases outline the rule that the shown code bears out: a leading dot, the folder name with
// its exact case, a '-', then exactly six ASCII letters or digits.
TEST(StagingName, OnlyTheHiddenSiblingsPattern)
{
    const struct
    {
        const char *entry;
        bool staging;
    } cases[] = {
        {".Parole-a1B2c3", true},  {".Parole-XXXXXX", true}, {".Parole-a1B2c", false},
        {".Parole-a1B2c3d", false}, {".Parole-a1B2_3", false}, {"Parole-a1B2c3", false},
        {".parole-a1B2c3", false}, {".premi-a1B2c3", false}, {".Parole-\xC0" "1B2c3", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isStagingName(QByteArray(c.entry), "Parole"), c.staging) << c.entry;
    // With an empty folder name, even a six-character suffix is not staging.
    EXPECT_FALSE(isStagingName(".-a1B2c3", ""));
}

TEST_F(UserCopy, OnlyAbandonedStagingFoldersOfThisUserAreRemoved)
{
    // The pattern-matching staging folders, including nested files and a name that is not UTF-8,
    // are expected to be removed.
    put(userApp() + "/.Parole-abc123/A-PE.gif", "half");
    put(userApp() + "/.Parole-abc123/sub/x", "half");
    put(userApp() + "/.Parole-qw3rty/" + Name1252, "half");
    // Five characters after the dash, so this does not match the pattern and must be kept.
    put(userApp() + "/.Parole-abc12/keep", "not the pattern");
    put(userApp() + "/.Parole-file12", "a file, not a folder");
    put(userApp() + "/Parole/A-PE.gif", "mine");
    put(at("outside/keep"), "beyond a link");
    // A matching link to a folder is kept, and its target's contents stay as they were.
    ASSERT_EQ(::symlink(at("outside").constData(), userApp() + "/.Parole-link12"), 0);
    put(userApp() + "/.Parole-held12/keep", "a running copy's");
    // An exclusive lock held on this folder stands for a copy that is still running. The folder
    // must survive the cleanup while the lock is held.
    const int held = ::open(userApp() + "/.Parole-held12", O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    removeStaleUserCopies(locations());
    ::close(held);
    Entries left = CollectionFiles::snapshot(userApp());
    EXPECT_EQ(left.count(".Parole-abc123"), 0u);
    EXPECT_EQ(left.count(".Parole-qw3rty"), 0u);
    for (const char *kept : {".Parole-abc12", ".Parole-file12", ".Parole-link12", ".Parole-held12", "Parole"})
        EXPECT_EQ(left.count(kept), 1u) << kept;
    EXPECT_EQ(CollectionFiles::snapshot(at("outside")), (Entries{{"keep", "beyond a link"}}));
    EXPECT_EQ(withLessons(userWords()), (Entries{{"A-PE.gif", "mine"}}));
}

// A folder shared by accounts (a program folder on a school's disk): one
// account's start leaves another's staging alone, even where it could remove it.
TEST_F(UserCopy, AnotherAccountsStagingFolderIsLeftAlone)
{
    // `chown` to another account needs root, so the test is skipped for ordinary runs.
    if (::geteuid() != 0)
        GTEST_SKIP() << "a staging folder of another account needs root to be made";
    constexpr mode_t OpenToAll = 0777;
    const QByteArray theirs = userApp() + "/.Parole-thrs12";
    const QByteArray mine = userApp() + "/.Parole-mine12";
    put(theirs + "/A-PE.gif", "another account's copy");
    put(mine + "/A-PE.gif", "half");
    // Everyone may write everywhere: only the owner check stands between the cleanup and another's folder.
    for (const QByteArray &path : {at(""), at("home"), at("home/data"), userApp(), theirs, theirs + "/A-PE.gif"})
        ASSERT_EQ(::chmod(path.constData(), OpenToAll), 0) << path.constData();
    // Only `mine` is handed to the ordinary user. `theirs` stays owned by root while being
    // writable by all.
    for (const QByteArray &path : {mine, mine + "/A-PE.gif"})
        ASSERT_EQ(::chown(path.constData(), OrdinaryUserId, OrdinaryUserId), 0) << path.constData();
    EXPECT_EQ(asOrdinaryUser([this] {
                  // The cleanup runs as the ordinary user, so only the owner check can keep it
                  // from removing the other account's folder.
                  removeStaleStaging(QFile::decodeName(userWords()));
                  return QString();
              }),
              QString());
    const Entries left = CollectionFiles::snapshot(userApp());
    EXPECT_EQ(left.count(".Parole-mine12"), 0u) << "the account's own abandoned staging is removed";
    EXPECT_EQ(CollectionFiles::snapshot(theirs), (Entries{{"A-PE.gif", "another account's copy"}}));
}

TEST_F(UserCopy, AFirstChangeRemovesAKilledCopysStaging)
{
    put(userApp() + "/.Parole-abc123/A-PE.gif", "half");
    EXPECT_EQ(prepareUserCollection(locations()).failure, QString());
    // The killed copy's staging is gone, and Parole is the only entry left.
    EXPECT_EQ(CollectionFiles::snapshot(userApp()), (Entries{{"Parole", NotAFile}}));
}

TEST(ProgramFolderStart, RemovesNothing)
{
    // The data lives beside the program here, not in a user collection.
    const TempProgram program({QStringLiteral("A-PE.gif")});
    const QByteArray beside = QFile::encodeName(program.folder()) + "/.Parole-abc123";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(beside)));
    removeStaleUserCopies(dataBesideProgram(program.folder()));
    // Even a pattern-matching staging folder beside the program folder is kept.
    EXPECT_TRUE(QFileInfo(QFile::decodeName(beside)).isDir());
}

}
