/*
 * Tests how the program finds its data and settings folders. XDG base-directory variables are
 * parsed into XdgFolders with defaults for unset, empty or relative values. locateData picks
 * picture and prize folders, first over a file system described by two sets through an injected
 * FolderProbe, then over a real temporary tree through fileSystemProbe. WRini is checked to read
 * keys from system INI files while writing only the user's own.
 */
#include "platform/data_locations.h"
#include "settings/wrini.h"
#include "temp_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <functional>
#include <set>
#include <string>

namespace {

// ---- The XDG base directories from the environment ----

struct XdgCase
{
    const char *name;
    // Inserted into an otherwise empty environment, so any variable not listed here is unset.
    std::vector<std::pair<const char *, const char *>> variables;
    XdgFolders expected;
};

// Printed as its name, so that test names stay the same from run to run.
void PrintTo(const XdgCase &c, std::ostream *out)
{
    *out << c.name;
}

class XdgFromEnvironment : public ::testing::TestWithParam<XdgCase> {};

TEST_P(XdgFromEnvironment, FollowsTheBaseDirectoryRules)
{
    // Starts empty, so the real process environment cannot leak into the cases.
    QProcessEnvironment environment;
    for (const auto &[name, value] : GetParam().variables)
        environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    // The home folder is passed in, so the defaults are derived from /home/anna whatever the
    // machine.
    const XdgFolders found = xdgFolders(environment, QStringLiteral("/home/anna"));
    const XdgFolders &expected = GetParam().expected;
    EXPECT_EQ(found.dataHome, expected.dataHome);
    EXPECT_EQ(found.dataDirs, expected.dataDirs);
    EXPECT_EQ(found.configHome, expected.configHome);
    EXPECT_EQ(found.configDirs, expected.configDirs);
}

// Used when nothing usable is set: data under home/.local/share, with /usr/local/share and
// /usr/share; config under home/.config, with /etc/xdg.
const XdgFolders Defaults{"/home/anna/.local/share", {"/usr/local/share", "/usr/share"}, "/home/anna/.config",
                          {"/etc/xdg"}};

// An empty value counts as unset, and a relative home is ignored. A trailing slash is dropped
// ("/d/home/" gives "/d/home"). Lists are split on ':', empty and relative entries are dropped,
// and a list left empty falls back to its default.
INSTANTIATE_TEST_SUITE_P(Cases, XdgFromEnvironment, ::testing::Values(
    XdgCase{"NothingSet", {}, Defaults},
    XdgCase{"EmptyValuesAreUnset",
            {{"XDG_DATA_HOME", ""}, {"XDG_DATA_DIRS", ""}, {"XDG_CONFIG_HOME", ""}, {"XDG_CONFIG_DIRS", ""}}, Defaults},
    XdgCase{"RelativeHomesAreIgnored", {{"XDG_DATA_HOME", "dati"}, {"XDG_CONFIG_HOME", "./conf"}}, Defaults},
    XdgCase{"EverythingSet",
            {{"XDG_DATA_HOME", "/d/home/"}, {"XDG_DATA_DIRS", "/scuola/share:/usr/share"},
             {"XDG_CONFIG_HOME", "/c/home"}, {"XDG_CONFIG_DIRS", "/etc/scuola:/etc/xdg"}},
            XdgFolders{"/d/home", {"/scuola/share", "/usr/share"}, "/c/home", {"/etc/scuola", "/etc/xdg"}}},
    XdgCase{"RelativeAndEmptyListEntriesAreDropped",
            {{"XDG_DATA_DIRS", "rel/share::/opt/share"}, {"XDG_CONFIG_DIRS", "conf:/etc/classe"}},
            XdgFolders{"/home/anna/.local/share", {"/opt/share"}, "/home/anna/.config", {"/etc/classe"}}},
    XdgCase{"OnlyRelativeListEntriesGiveTheDefault",
            {{"XDG_DATA_DIRS", "a:b"}, {"XDG_CONFIG_DIRS", "c"}}, Defaults}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The decision, over a file system described by two sets ----

const XdgFolders Xdg{"/home/anna/.local/share", {"/usr/local/share", "/usr/share"}, "/home/anna/.config",
                     {"/etc/scuola", "/etc/xdg"}};
// The program's own folder; a Parole folder here means the program is not installed.
const QString Program = QStringLiteral("/opt/bolm/bin");
const QString Bundled = QStringLiteral("/opt/bolm/share/bolmarindo");

// One layout for locateData, and the picture and prize folders it must choose, each ending in '/'.
struct DecisionCase
{
    const char *name;
    std::set<std::string> folders;        // what exists as a folder
    std::set<std::string> withPictures;   // the folders that hold a picture
    const char *pictureFolder;
    const char *prizeFolder;
};

// Printed as its name, so that test names stay the same from run to run.
void PrintTo(const DecisionCase &c, std::ostream *out)
{
    *out << c.name;
}

class Decision : public ::testing::TestWithParam<DecisionCase> {};

// The first callable answers from folders, and the other two answer from withPictures. Because c
// is captured by value, the probe does not depend on the case object outliving it.
FolderProbe probeOf(const DecisionCase &c)
{
    return FolderProbe{
        [c](const QString &path) { return c.folders.count(path.toStdString()) > 0; },
        [c](const QString &folder) { return c.withPictures.count(folder.toStdString()) > 0; },
        [c](const QString &folder) { return c.withPictures.count(folder.toStdString()) > 0; },
    };
}

TEST_P(Decision, PicksTheFirstCollectionThatHoldsAPicture)
{
    // Copied, so that the probe's lambdas capture a stable case.
    const DecisionCase c = GetParam();
    const DataLocations found = locateData(Program, Bundled, Xdg, probeOf(c));
    EXPECT_EQ(found.pictureFolder, QString::fromUtf8(c.pictureFolder));
    EXPECT_EQ(found.prizeFolder, QString::fromUtf8(c.prizeFolder));
}

// A Parole folder beside the program wins even when it is empty, and prizes then sit beside it
// even though no premi folder exists. Otherwise pictures and prizes are each taken from the first
// of user data, system data folders in order, then the bundled folder, that holds a picture; if
// none does, the bundled folder is named. For example, an empty user Parole gives
// /usr/local/share/bolmarindo/Parole/, while prizes found nowhere give the bundled premi.
INSTANTIATE_TEST_SUITE_P(Cases, Decision, ::testing::Values(
    DecisionCase{"ProgramFolderKeepsEverythingBesideTheProgram",
                 {"/opt/bolm/bin/Parole", "/home/anna/.local/share/bolmarindo/Parole"},
                 {"/home/anna/.local/share/bolmarindo/Parole"},
                 "/opt/bolm/bin/Parole/", "/opt/bolm/bin/premi/"},
    DecisionCase{"EmptyProgramFolderCollectionStillWins",
                 {"/opt/bolm/bin/Parole"}, {"/opt/bolm/share/bolmarindo/Parole"},
                 "/opt/bolm/bin/Parole/", "/opt/bolm/bin/premi/"},
    DecisionCase{"InstalledWithNothingElseUsesTheBundled",
                 {}, {"/opt/bolm/share/bolmarindo/Parole", "/opt/bolm/share/bolmarindo/premi"},
                 "/opt/bolm/share/bolmarindo/Parole/", "/opt/bolm/share/bolmarindo/premi/"},
    DecisionCase{"UserCollectionWithAPictureWins",
                 {}, {"/home/anna/.local/share/bolmarindo/Parole", "/usr/share/bolmarindo/Parole",
                      "/opt/bolm/share/bolmarindo/Parole", "/opt/bolm/share/bolmarindo/premi"},
                 "/home/anna/.local/share/bolmarindo/Parole/", "/opt/bolm/share/bolmarindo/premi/"},
    DecisionCase{"EmptyUserFolderFallsToTheFirstSystemFolder",
                 {"/home/anna/.local/share/bolmarindo/Parole"},
                 {"/usr/local/share/bolmarindo/Parole", "/usr/share/bolmarindo/Parole",
                  "/opt/bolm/share/bolmarindo/Parole"},
                 "/usr/local/share/bolmarindo/Parole/", "/opt/bolm/share/bolmarindo/premi/"},
    DecisionCase{"LaterSystemFolderBeforeTheBundled",
                 {}, {"/usr/share/bolmarindo/Parole", "/usr/share/bolmarindo/premi",
                      "/opt/bolm/share/bolmarindo/Parole", "/opt/bolm/share/bolmarindo/premi"},
                 "/usr/share/bolmarindo/Parole/", "/usr/share/bolmarindo/premi/"},
    DecisionCase{"UserBalloonsWithoutUserWords",
                 {}, {"/home/anna/.local/share/bolmarindo/premi", "/opt/bolm/share/bolmarindo/Parole"},
                 "/opt/bolm/share/bolmarindo/Parole/", "/home/anna/.local/share/bolmarindo/premi/"},
    DecisionCase{"NoPictureAnywhereNamesTheBundledFolder",
                 {"/home/anna/.local/share/bolmarindo/Parole"}, {},
                 "/opt/bolm/share/bolmarindo/Parole/", "/opt/bolm/share/bolmarindo/premi/"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DecisionFolders, InstalledSettingsAndTeacherFoldersFollowTheUsersHome)
{
    // An empty case means that nothing exists, so the program counts as installed.
    const DataLocations found = locateData(Program, Bundled, Xdg, probeOf(DecisionCase{}));
    EXPECT_TRUE(found.installed);
    EXPECT_EQ(found.iniFolder, QStringLiteral("/home/anna/.config/bolmarindo"));
    // One default INI per config directory, in the XDG order.
    EXPECT_EQ(found.defaultIniFiles, QStringList({QStringLiteral("/etc/scuola/bolmarindo/Bolmarindo.ini"),
                                                  QStringLiteral("/etc/xdg/bolmarindo/Bolmarindo.ini")}));
    // User folders are named under the data home even though they do not exist.
    EXPECT_EQ(found.userPictureFolder, QStringLiteral("/home/anna/.local/share/bolmarindo/Parole/"));
    EXPECT_EQ(found.userPrizeFolder, QStringLiteral("/home/anna/.local/share/bolmarindo/premi/"));
}

// Only a Parole beside the program exists, so settings are kept there and no system INI defaults
// are used.
TEST(DecisionFolders, ProgramFolderSettingsStayBesideTheProgramWithoutSystemDefaults)
{
    DecisionCase beside{};
    beside.folders = {"/opt/bolm/bin/Parole"};
    const DataLocations found = locateData(Program, Bundled, Xdg, probeOf(beside));
    EXPECT_FALSE(found.installed);
    EXPECT_EQ(found.iniFolder, Program);
    EXPECT_TRUE(found.defaultIniFiles.isEmpty());
    EXPECT_EQ(found.userPictureFolder, QStringLiteral("/opt/bolm/bin/Parole/"));
}

// The data home comes first, then each data directory, then the bundled folder. Here the bundled
// folder equals the second data directory plus bolmarindo, so it is listed only once.
TEST(DecisionFolders, CandidatesInSearchOrderWithoutRepeats)
{
    const XdgFolders xdg{"/h", {"/usr/local/share", "/opt/bolm/share"}, "/c", {}};
    EXPECT_EQ(installedCandidates(QStringLiteral("Parole"), Bundled, xdg),
              QStringList({QStringLiteral("/h/bolmarindo/Parole"), QStringLiteral("/usr/local/share/bolmarindo/Parole"),
                           QStringLiteral("/opt/bolm/share/bolmarindo/Parole")}));
}

// /usr/bin gives its parent folder, followed by share/bolmarindo.
TEST(DecisionFolders, BundledFolderIsTheInstalledDataFolderBesideBin)
{
    EXPECT_EQ(bundledDataFolder(QStringLiteral("/usr/bin")), QStringLiteral("/usr/share/bolmarindo"));
}

// ---- The real file system: what counts as a collection ----

struct FolderCase
{
    const char *name;
    // Builds the case's files under the temporary root before locateData runs.
    std::function<void(const QDir &root)> arrange;
    const char *expected; // relative to the temporary root
};

// Printed as its name, so that test names stay the same from run to run.
void PrintTo(const FolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class RealFolders : public ::testing::TestWithParam<FolderCase> {};

// Creates every missing parent folder of the relative path, then writes the bytes.
void put(const QDir &root, const QString &relative, const QByteArray &bytes)
{
    ASSERT_TRUE(root.mkpath(QFileInfo(relative).path()));
    QFile file(root.filePath(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Relative to the root; home/data is the XDG data home in these cases.
const QString UserWords = QStringLiteral("home/data/bolmarindo/Parole");

// The bundled collection always holds one GIF, and prefix/bin exists without a Parole folder, so
// each case counts as installed and falls back to the bundled collection unless the user or system
// folder qualifies.
TEST_P(RealFolders, FallBackPastWhatIsNoCollection)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    put(root, QStringLiteral("prefix/share/bolmarindo/Parole/A-PE.gif"), TempProgram::tinyGif());
    ASSERT_TRUE(root.mkpath(QStringLiteral("prefix/bin")));
    GetParam().arrange(root);
    const XdgFolders xdg{root.filePath(QStringLiteral("home/data")), {root.filePath(QStringLiteral("system/share"))},
                         root.filePath(QStringLiteral("home/config")), {root.filePath(QStringLiteral("system/etc"))}};
    const DataLocations found = locateData(root.filePath(QStringLiteral("prefix/bin")),
                                           root.filePath(QStringLiteral("prefix/share/bolmarindo")), xdg,
                                           fileSystemProbe());
    EXPECT_TRUE(found.installed);
    EXPECT_EQ(found.pictureFolder, root.filePath(QString::fromUtf8(GetParam().expected)) + QLatin1Char('/'));
}

// Only a real folder holding a picture file counts as a collection, whatever the case of its
// extension. Recordings alone, a folder named like a picture, a file in place of a folder, and a
// link loop all fall through.
INSTANTIATE_TEST_SUITE_P(Cases, RealFolders, ::testing::Values(
    FolderCase{"UserFolderWithOnePicture",
               [](const QDir &r) { put(r, UserWords + QStringLiteral("/GAT-TO.gif"), TempProgram::tinyGif()); },
               "home/data/bolmarindo/Parole"},
    FolderCase{"UpperCaseExtensionCounts",
               [](const QDir &r) { put(r, UserWords + QStringLiteral("/GAT-TO.GIF"), TempProgram::tinyGif()); },
               "home/data/bolmarindo/Parole"},
    FolderCase{"EmptyUserFolder", [](const QDir &r) { r.mkpath(UserWords); }, "prefix/share/bolmarindo/Parole"},
    FolderCase{"UserFolderWithRecordingsOnly",
               [](const QDir &r) { put(r, UserWords + QStringLiteral("/GATTO.wav"), "RIFF"); },
               "prefix/share/bolmarindo/Parole"},
    FolderCase{"FolderNamedLikeAPicture", [](const QDir &r) { r.mkpath(UserWords + QStringLiteral("/GAT-TO.gif")); },
               "prefix/share/bolmarindo/Parole"},
    FolderCase{"FileWhereTheUserFolderShouldBe", [](const QDir &r) { put(r, UserWords, "not a folder"); },
               "prefix/share/bolmarindo/Parole"},
    FolderCase{"FileWhereTheAppFolderShouldBe",
               [](const QDir &r) { put(r, QStringLiteral("home/data/bolmarindo"), "not a folder"); },
               "prefix/share/bolmarindo/Parole"},
    FolderCase{"UserFolderIsALinkToItself",
               [](const QDir &r) {
                   r.mkpath(QStringLiteral("home/data/bolmarindo"));
                   // Links the path to itself, so following it never reaches a folder.
                   QFile::link(r.filePath(UserWords), r.filePath(UserWords));
               },
               "prefix/share/bolmarindo/Parole"},
    FolderCase{"EmptyUserFolderFallsToTheSystemCollection",
               [](const QDir &r) {
                   r.mkpath(UserWords);
                   // The system collection comes after the empty user folder and before the
                   // bundled one.
                   put(r, QStringLiteral("system/share/bolmarindo/Parole/CA-NE.bmp"), TempProgram::discPicture());
               },
               "system/share/bolmarindo/Parole"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProgramFolder, WithParoleIsNotInstalled)
{
    TempProgram program({QStringLiteral("GAT-TO.gif")});
    // With only the program folder given, a Parole folder holding a picture keeps both pictures
    // and settings beside the program.
    const DataLocations found = locateData(program.folder());
    EXPECT_FALSE(found.installed);
    EXPECT_EQ(found.pictureFolder, program.parole() + QLatin1Char('/'));
    EXPECT_EQ(found.iniFolder, program.folder());
}

// ---- Settings: the system's INI gives defaults and is never written ----

class IniDefaults : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Absolute path of a file inside the temporary folder.
    QString file(const char *relative) const { return QDir(dir.path()).filePath(QString::fromLatin1(relative)); }

    void write(const char *relative, const QByteArray &content) const
    {
        put(QDir(dir.path()), QString::fromLatin1(relative), content);
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // A marker for a missing file, so that an absent file never compares equal to real
        // content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The user's settings live in config/bolmarindo. The system defaults are searched in order,
    // scuola first and then xdg, and reads and writes use the Opzioni section.
    WRini userIni() const
    {
        WRini ini(file("config/bolmarindo"));
        ini.setDefaultFiles({file("scuola/bolmarindo/Bolmarindo.ini"), file("xdg/bolmarindo/Bolmarindo.ini")});
        ini.setSezione(QStringLiteral("Opzioni"));
        return ini;
    }

    QTemporaryDir dir;
};

TEST_F(IniDefaults, KeyTakenFromTheFirstSystemFileThatHasIt)
{
    // fName is set in both files, so the first one's value wins; Snap appears only in the second;
    // tYpos appears in neither and yields the caller's fallback.
    write("scuola/bolmarindo/Bolmarindo.ini", "[Opzioni]\r\nfName=Comic Sans MS\r\n");
    write("xdg/bolmarindo/Bolmarindo.ini", "[Opzioni]\r\nfName=Tahoma\r\nSnap=9\r\n");
    WRini ini = userIni();
    EXPECT_EQ(ini.Leggi(QStringLiteral("fName"), QStringLiteral("Arial")), QStringLiteral("Comic Sans MS"));
    EXPECT_EQ(ini.Leggi(QStringLiteral("Snap"), QStringLiteral("5")), QStringLiteral("9"));
    EXPECT_EQ(ini.Leggi(QStringLiteral("tYpos"), QStringLiteral("115")), QStringLiteral("115"));
}

// The user's own Snap beats the system value. A write appends to the user's file in CRLF form and
// leaves the system file unchanged, and no file is created for the unused default location.
TEST_F(IniDefaults, UsersOwnKeyWinsAndOnlyTheUsersFileIsWritten)
{
    const QByteArray system("[Opzioni]\r\nfName=Comic Sans MS\r\nSnap=9\r\n");
    write("xdg/bolmarindo/Bolmarindo.ini", system);
    write("config/bolmarindo/Bolmarindo.ini", "[Opzioni]\r\nSnap=3\r\n");
    WRini ini = userIni();
    EXPECT_EQ(ini.Leggi(QStringLiteral("Snap"), QStringLiteral("5")), QStringLiteral("3"));
    EXPECT_TRUE(ini.Scrivi(QStringLiteral("fName"), QStringLiteral("Tahoma")));
    EXPECT_EQ(read(file("xdg/bolmarindo/Bolmarindo.ini")), system);
    EXPECT_EQ(read(file("config/bolmarindo/Bolmarindo.ini")), QByteArray("[Opzioni]\r\nSnap=3\r\nfName=Tahoma\r\n"));
    EXPECT_FALSE(QFileInfo::exists(file("scuola/bolmarindo/Bolmarindo.ini")));
}

// No user folder exists beforehand; the write must create it and the file, with the section header
// first.
TEST_F(IniDefaults, FirstWriteCreatesTheConfigurationFolder)
{
    WRini ini = userIni();
    EXPECT_TRUE(ini.Scrivi(QStringLiteral("First"), QStringLiteral("0")));
    EXPECT_EQ(read(file("config/bolmarindo/Bolmarindo.ini")), QByteArray("[Opzioni]\r\nFirst=0\r\n"));
}

TEST_F(IniDefaults, UncreatableConfigurationFolderFailsTheWriteAndReadsDefaults)
{
    // A plain file named config stops the configuration folder from being made.
    write("config", "a file where the folder should be");
    write("xdg/bolmarindo/Bolmarindo.ini", "[Opzioni]\r\nSnap=9\r\n");
    WRini ini = userIni();
    EXPECT_FALSE(ini.Scrivi(QStringLiteral("Snap"), QStringLiteral("4")));
    // A failed write still leaves reads falling back to the system value.
    EXPECT_EQ(ini.Leggi(QStringLiteral("Snap"), QStringLiteral("5")), QStringLiteral("9"));
    // The blocking file must be left untouched.
    EXPECT_EQ(read(file("config")), QByteArray("a file where the folder should be"));
}

} // namespace
