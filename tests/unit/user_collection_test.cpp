/*
 * Tests that prepareUserCollection builds a writable copy of the picture-and-sound collection in a
 * temporary home's data folder, taken from whichever collection locateData picks at that moment.
 * The Installed fixture lays out a prefix holding the bundled files, and locations() runs
 * locateData again on each call, so a test can see pictureFolder move to the user folder once the
 * copy exists. Success cases compare the copied bytes, check that the source is unchanged and that
 * nothing else sits beside the user folder. Failure cases use a file blocking a folder, a dangling
 * symlink, or a file size limit standing in for a full disk, and check that a failure is reported
 * with no folder and that what was there before stays as it was.
 */
#include "platform/data_locations.h"
#include "platform/user_collection.h"
#include "qt_printers.h"
#include "temp_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>

namespace {

using Files = std::map<QString, QByteArray>;

// Makes the parent folders first. An ASSERT inside a void helper returns only from this helper,
// not from the calling test.
void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry of a folder, hidden ones included, with the bytes of each file
// (a sub-folder's bytes are empty).
Files contents(const QString &folder)
{
    Files found;
    const QDir dir(folder);
    // Hidden entries are listed too, so hidden leftovers also show up in the comparisons.
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        // A sub-folder, or any entry that cannot be opened, maps to empty bytes, so it is compared
        // by name only.
        found[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return found;
}

// The names come out sorted, because they are the keys of a std::map.
std::vector<QString> names(const QString &folder)
{
    std::vector<QString> found;
    for (const auto &entry : contents(folder))
        found.push_back(entry.first);
    return found;
}

// An installed program in a temporary prefix, with a bundled collection, and
// a home and a system data folder beside it.
class Installed : public ::testing::Test
{
protected:
    // Only the bundled collection and prefix/bin are created. The system and user folders are left
    // for each test to make or leave absent.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const auto &[name, bytes] : m_bundledFiles)
            put(bundledWords() + QLatin1Char('/') + name, bytes);
        ASSERT_TRUE(QDir().mkpath(at("prefix/bin")));
    }

    QString at(const char *relative) const { return m_dir.filePath(QString::fromUtf8(relative)); }
    QString bundledWords() const { return at("prefix/share/bolmarindo/Parole"); }
    QString systemWords() const { return at("system/share/bolmarindo/Parole"); }
    QString userApp() const { return at("home/data/bolmarindo"); }
    QString userWords() const { return at("home/data/bolmarindo/Parole"); }

    // Built fresh on every call, so calling it after prepareUserCollection shows which folder
    // locateData now prefers. The probe looks at the real file system.
    DataLocations locations() const
    {
        const XdgFolders xdg{at("home/data"), {at("system/share")}, at("home/config"), {at("system/etc")}};
        return locateData(at("prefix/bin"), at("prefix/share/bolmarindo"), xdg, fileSystemProbe());
    }

    QTemporaryDir m_dir;
    const Files m_bundledFiles{
        {QStringLiteral("A-PE.gif"), TempProgram::tinyGif()},
        {QStringLiteral("CA-NE.bmp"), TempProgram::discPicture()},
        {QStringLiteral("APE.wav"), QByteArray("RIFF ape recording")},
        {QStringLiteral("COMPLIMENTI.WAV"), QByteArray("RIFF bravo")},
    };
};

TEST_F(Installed, FirstChangeCopiesTheBundledCollectionIntoTheUsersOwn)
{
    // Before any copy exists, pictures are read from the bundled folder. Folders are compared with
    // a trailing slash.
    ASSERT_EQ(locations().pictureFolder, bundledWords() + QLatin1Char('/'));
    const WritableCollection made = prepareUserCollection(locations());
    EXPECT_EQ(made.failure, QString());
    EXPECT_EQ(made.folder, userWords() + QLatin1Char('/'));
    EXPECT_EQ(contents(userWords()), m_bundledFiles);
    // No staging folder left beside it.
    EXPECT_EQ(names(userApp()), std::vector<QString>{QStringLiteral("Parole")});
    // The bundled collection is read, never changed.
    EXPECT_EQ(contents(bundledWords()), m_bundledFiles);
    // Once the user copy exists, locateData chooses it over the bundled one.
    EXPECT_EQ(locations().pictureFolder, userWords() + QLatin1Char('/'));
}

TEST_F(Installed, CopiesAreTheUsersToChangeWhateverTheBundledModes)
{
    // Each bundled file is made readable by others only, with no owner write, so the check below
    // shows the copy grants owner write whatever the source's modes.
    for (const auto &entry : m_bundledFiles)
        ASSERT_TRUE(QFile::setPermissions(bundledWords() + QLatin1Char('/') + entry.first, QFileDevice::ReadOther));
    ASSERT_EQ(prepareUserCollection(locations()).failure, QString());
    for (const auto &entry : m_bundledFiles)
        EXPECT_TRUE(QFileInfo(userWords() + QLatin1Char('/') + entry.first).permissions() & QFileDevice::WriteOwner)
            << entry.first.toStdString();
}

// The expected contents leave out the bundled files: when a system collection is present, it is
// the one copied.
TEST_F(Installed, CopiesTheSystemCollectionWhenThatIsInUse)
{
    const Files school{{QStringLiteral("GAT-TO.gif"), TempProgram::tinyGif()},
                       {QStringLiteral("GATTO.wav"), QByteArray("RIFF miao")}};
    for (const auto &[name, bytes] : school)
        put(systemWords() + QLatin1Char('/') + name, bytes);
    const WritableCollection made = prepareUserCollection(locations());
    EXPECT_EQ(made.folder, userWords() + QLatin1Char('/'));
    EXPECT_EQ(contents(userWords()), school);
}

// The user folder already holds a picture, so prepareUserCollection copies nothing into it.
TEST_F(Installed, ExistingUserCollectionIsLeftUntouched)
{
    const Files mine{{QStringLiteral("GAT-TO.gif"), QByteArray("my picture")}};
    put(userWords() + QStringLiteral("/GAT-TO.gif"), mine.begin()->second);
    const WritableCollection made = prepareUserCollection(locations());
    EXPECT_EQ(made.failure, QString());
    EXPECT_EQ(made.folder, userWords() + QLatin1Char('/'));
    EXPECT_EQ(contents(userWords()), mine);
    EXPECT_EQ(names(userApp()), std::vector<QString>{QStringLiteral("Parole")});
}

// A user folder holding only a sound receives the missing bundled files, and its own APE.wav is
// kept over the bundled one.
TEST_F(Installed, UserFolderWithoutPicturesKeepsItsFilesAndReceivesTheOthers)
{
    put(userWords() + QStringLiteral("/APE.wav"), "my own voice");
    const WritableCollection made = prepareUserCollection(locations());
    EXPECT_EQ(made.failure, QString());
    Files expected = m_bundledFiles;
    expected[QStringLiteral("APE.wav")] = "my own voice";
    EXPECT_EQ(contents(userWords()), expected);
    EXPECT_EQ(names(userApp()), std::vector<QString>{QStringLiteral("Parole")});
}

// A collection beside the program is written in place. No user copy is made and no file is added.
TEST(ProgramFolder, WritesBesideTheProgramAndMakesNothingElse)
{
    const TempProgram program({QStringLiteral("A-PE.gif")});
    const DataLocations here = dataBesideProgram(program.folder());
    const WritableCollection made = prepareUserCollection(here);
    EXPECT_EQ(made.failure, QString());
    EXPECT_EQ(made.folder, program.parole() + QLatin1Char('/'));
    EXPECT_EQ(names(program.parole()), std::vector<QString>{QStringLiteral("A-PE.gif")});
}

// ---- Failures: reported, with nothing half made ----

struct FailureCase
{
    // Used as the test name suffix, both by PrintTo and by the name generator of the
    // instantiation.
    const char *name;
    const char *blocked;  // a file put where a folder should be, under the temporary root
};

void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.name;
}

class Unwritable : public Installed, public ::testing::WithParamInterface<FailureCase> {};

// The parent's entries are listed before and after the call, so anything staged beside the
// blocking file would show up.
TEST_P(Unwritable, FailureIsReportedAndNothingIsLeft)
{
    const QString blocked = at(GetParam().blocked);
    put(blocked, "not a folder");
    const QString parent = QFileInfo(blocked).absolutePath();
    const std::vector<QString> before = names(parent);
    const WritableCollection made = prepareUserCollection(locations());
    EXPECT_EQ(made.folder, QString());
    EXPECT_TRUE(made.failure.contains(userWords())) << made.failure.toStdString();
    EXPECT_EQ(names(parent), before);
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a folder"));
    // With the copy failed, pictures are still read from the bundled folder.
    EXPECT_EQ(locations().pictureFolder, bundledWords() + QLatin1Char('/'));
}

// The blocking file sits at three successive depths of the user folder's path.
INSTANTIATE_TEST_SUITE_P(Cases, Unwritable, ::testing::Values(
    FailureCase{"FileWhereTheUserFolderShouldBe", "home/data/bolmarindo/Parole"},
    FailureCase{"FileWhereTheAppFolderShouldBe", "home/data/bolmarindo"},
    FailureCase{"FileWhereTheDataHomeShouldBe", "home/data"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Installed, AMoveThatFailsPartWayLeavesTheUserFolderAsItWas)
{
    put(userWords() + QStringLiteral("/APE.wav"), "my own voice");
    // A link to a place that cannot be made: the file it names is not there, so it is
    // staged, but the rename cannot replace the link nor a copy write through it. It
    // comes last of the staged files, after A-PE.gif and CA-NE.bmp have moved in.
    const QString blocked = userWords() + QStringLiteral("/COMPLIMENTI.WAV");
    const QString nowhere = at("missing/COMPLIMENTI.WAV");
    // Makes a symbolic link at blocked that points to nowhere, which does not exist.
    ASSERT_TRUE(QFile::link(nowhere, blocked));
    const Files before = contents(userWords());
    ASSERT_EQ(before, (Files{{QStringLiteral("APE.wav"), QByteArray("my own voice")}}));

    const WritableCollection made = prepareUserCollection(locations());
    EXPECT_EQ(made.folder, QString());
    EXPECT_TRUE(made.failure.contains(userWords())) << made.failure.toStdString();
    EXPECT_EQ(names(userWords()), std::vector<QString>{QStringLiteral("APE.wav")});
    EXPECT_EQ(contents(userWords()), before);
    // The link is checked through its target: it still names nowhere, and nowhere was not created
    // through it.
    EXPECT_EQ(QFileInfo(blocked).symLinkTarget(), nowhere);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(names(userApp()), std::vector<QString>{QStringLiteral("Parole")});
    EXPECT_EQ(locations().pictureFolder, bundledWords() + QLatin1Char('/'));
}

// A full disk, made real by the file size limit: a write past it fails as on a full disk.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
    // test process. Only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit before the handler, undoing the steps in the reverse order of the
    // constructor.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// 4096 bytes; the picture added below is 3 × 4096 = 12288 bytes, so copying it fails partway.
constexpr rlim_t SmallLimit = 4096;

TEST_F(Installed, FullDiskLeavesNoUserCollection)
{
    put(bundledWords() + QStringLiteral("/ZE-BRA.gif"), QByteArray(3 * SmallLimit, 'z'));
    WritableCollection made;
    {
        // The limit is lifted at the end of this block, before the checks run and before later
        // tests.
        const FileSizeLimit full(SmallLimit);
        made = prepareUserCollection(locations());
    }
    EXPECT_EQ(made.folder, QString());
    EXPECT_FALSE(made.failure.isEmpty());
    // Empty whether the app folder was never made or was removed.
    EXPECT_TRUE(names(userApp()).empty());
    EXPECT_EQ(locations().pictureFolder, bundledWords() + QLatin1Char('/'));
}

// A user folder with no pictures is left holding only its own sound after the copy fails.
TEST_F(Installed, FullDiskLeavesAUserFolderWithoutPicturesAsItWas)
{
    put(bundledWords() + QStringLiteral("/ZE-BRA.gif"), QByteArray(3 * SmallLimit, 'z'));
    const Files mine{{QStringLiteral("GATTO.wav"), QByteArray("my own voice")}};
    put(userWords() + QStringLiteral("/GATTO.wav"), mine.begin()->second);
    WritableCollection made;
    {
        const FileSizeLimit full(SmallLimit);
        made = prepareUserCollection(locations());
    }
    EXPECT_EQ(made.folder, QString());
    EXPECT_EQ(contents(userWords()), mine);
    EXPECT_EQ(names(userApp()), std::vector<QString>{QStringLiteral("Parole")});
}

}
