/*
 * Tests the settings file code at two levels: Profile::read and Profile::write, which work on a
 * file's bytes held in memory, and WRini, which reads and writes keys of a chosen section in the
 * Bolmarindo.ini file of a program folder. Parameterised suites cover the text format, files that
 * exist but cannot be read and must be left exactly as they were, and a leading UTF-8 byte-order
 * mark. TempProgram gives each test its own folder. One suite forks a child that gives up root
 * rights, so that file permissions apply to its write.
 */
#include "settings/profile.h"
#include "settings/wrini.h"
#include "qt_printers.h"
#include "temp_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Section name shared by most tests.
const QString Opzioni = QStringLiteral("Opzioni");

// One read case: the file content, the section and key asked for, and the expected result, with
// DEF as the default.
struct ReadCase
{
    const char *name;
    const char *content;
    const char *section;
    const char *key;
    const char *expected;
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheKeyOrGivesTheDefault)
{
    const ReadCase c = GetParam();
    // DEF marks the cases where nothing matched; EmptyValue shows that a key present with nothing
    // after = gives an empty string, not DEF.
    EXPECT_EQ(Profile::read(QByteArray(c.content), QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                            QStringLiteral("DEF")),
              QString::fromUtf8(c.expected));
}

// Names and sections match in any case, and values are trimmed and unquoted. A header without its
// closing bracket still opens its section, keys before any header belong to none, and of two equal
// keys the first wins.
INSTANTIATE_TEST_SUITE_P(Format, ProfileRead, ::testing::Values(
    ReadCase{"CrLfLines", "[Opzioni]\r\nfName=Arial\r\n", "Opzioni", "fName", "Arial"},
    ReadCase{"NamesInAnyCaseAndValueTrimmed", "[opzioni]\nFNAME = Comic Sans \n", "OPZIONI", "fname", "Comic Sans"},
    ReadCase{"KeyOnlyInAnotherSection", "[Altro]\nfName=X\n[Opzioni]\ntSep=_\n", "Opzioni", "fName", "DEF"},
    ReadCase{"KeyBeforeAnySection", "fName=orphan\n[Opzioni]\n", "Opzioni", "fName", "DEF"},
    ReadCase{"QuotesRemoved", "[Opzioni]\nfName=\"quoted\"\n", "Opzioni", "fName", "quoted"},
    ReadCase{"EmptyValue", "[Opzioni]\nfName=\n", "Opzioni", "fName", ""},
    ReadCase{"EmptyFile", "", "Opzioni", "fName", "DEF"},
    ReadCase{"Garbage", "garbage without structure\n\x01\x02\xff=\n", "Opzioni", "fName", "DEF"},
    ReadCase{"SectionWithoutClosingBracket", "[Opzioni\nSnap=7\n", "Opzioni", "Snap", "7"},
    ReadCase{"FirstOfTwoKeys", "[Opzioni]\nSnap=1\nSnap=2\n", "Opzioni", "Snap", "1"}),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// An empty file gets the section and the key, with CRLF endings.
TEST(ProfileWrite, CreatesSectionAndKeyAndKeepsEverythingElse)
{
    QByteArray content = Profile::write(QByteArray(), Opzioni, QStringLiteral("fName"), QStringLiteral("Arial"));
    EXPECT_EQ(content, QByteArray("[Opzioni]\r\nfName=Arial\r\n"));

    // In an existing file the section is found in any case and kept as spelled. The key line is
    // replaced using the caller's spelling and the file's own LF endings, while comments, other
    // sections and blank lines stay untouched.
    const QByteArray original("; comment\n[Altro]\nunknown=1\n\n[Opzioni]\nFNAME=Old\nextra=keep\n\n[Tail]\nz=9\n");
    content = Profile::write(original, QStringLiteral("opzioni"), QStringLiteral("fName"), QStringLiteral("New"));
    EXPECT_EQ(content, QByteArray("; comment\n[Altro]\nunknown=1\n\n[Opzioni]\nfName=New\nextra=keep\n\n[Tail]\nz=9\n"));

    // A new key goes after the section's last key, before the blank line that leads to the next
    // section.
    content = Profile::write(original, Opzioni, QStringLiteral("Snap"), QStringLiteral("5"));
    EXPECT_EQ(content, QByteArray("; comment\n[Altro]\nunknown=1\n\n[Opzioni]\nFNAME=Old\nextra=keep\nSnap=5\n\n[Tail]\nz=9\n"));
}

TEST(ProfileWrite, AValueCannotBreakTheLineStructure)
{
    // Whatever line breaks the value holds, the result has only the header and key lines, and no
    // Evil section can be read back.
    const QByteArray content = Profile::write(QByteArray(), Opzioni, QStringLiteral("tSep"), QStringLiteral("a\r\n[Evil]\nx"));
    EXPECT_EQ(Profile::read(content, QStringLiteral("Evil"), QStringLiteral("x"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(content.count('\n'), 2);
}

TEST(ProfileWrite, KeepsBinaryJunkAndLongLinesByteForByte)
{
    // The length is given because the data starts with a NUL byte, which would end a plain C
    // string: four bytes, a space, seven letters and a newline make 13.
    QByteArray junk("\x00\x01\xfe\xff garbage\n", 13);
    // Adds a one-megabyte line of x.
    junk += QByteArray(1024 * 1024, 'x') + "\n";
    const QByteArray content = Profile::write(junk, Opzioni, QStringLiteral("Snap"), QStringLiteral("5"));
    // The write leaves all of that in front of the new section, byte for byte.
    EXPECT_TRUE(content.startsWith(junk));
    EXPECT_EQ(Profile::read(content, Opzioni, QStringLiteral("Snap"), QString()), QStringLiteral("5"));
}

TEST(WRini, PathWinInAnyCaseSelectsWinPath)
{
    // Path joins the folder and Bolmarindo.ini with native separators.
    WRini ini(QStringLiteral("/opt/giochi"));
    EXPECT_EQ(ini.Path(), QDir::toNativeSeparators(QStringLiteral("/opt/giochi/Bolmarindo.ini")));
    // win in any letter case switches to WinPath, while a longer name such as win.ini is used as
    // given.
    for (const char *win : {"win", "WIN", "Win", "wIn"}) {
        ini.setPath(QString::fromLatin1(win));
        EXPECT_EQ(ini.Path(), ini.WinPath()) << win;
    }
    EXPECT_TRUE(ini.WinPath().endsWith(QStringLiteral("Bolmarindo.ini")));
    ini.setPath(QStringLiteral("win.ini"));
    EXPECT_EQ(ini.Path(), QStringLiteral("win.ini"));
}

TEST(WRini, ProgramFolderAtTheRootGivesOneSeparator)
{
    // A root folder must not give a doubled separator.
    EXPECT_EQ(WRini(QStringLiteral("/")).Path(), QStringLiteral("/Bolmarindo.ini"));
}

TEST(WRini, UnsetSectionMeansOptionAndStays)
{
    TempProgram program;
    WRini ini(program.folder());
    // Sezione is empty until the first write, which uses Option and keeps it; the file then holds
    // that section with CRLF lines.
    EXPECT_EQ(ini.Sezione(), QString());
    EXPECT_TRUE(ini.Scrivi(QStringLiteral("First"), QStringLiteral("0")));
    EXPECT_EQ(ini.Sezione(), QStringLiteral("Option"));
    EXPECT_EQ(program.readIni(), QByteArray("[Option]\r\nFirst=0\r\n"));
    // A fresh WRini on the same folder finds the key under a different letter case and also ends
    // with the Option section.
    WRini fresh(program.folder());
    EXPECT_EQ(fresh.Leggi(QStringLiteral("first"), QStringLiteral("1")), QStringLiteral("0"));
    EXPECT_EQ(fresh.Sezione(), QStringLiteral("Option"));
}

TEST(WRini, LongValuesAreCutTo254Characters)
{
    TempProgram program;
    program.writeIni("[Opzioni]\nfName=" + QByteArray(300, 'a') + "\n");
    WRini ini(program.folder());
    ini.setSezione(Opzioni);
    // 300 characters in the file read back as the first 254.
    EXPECT_EQ(ini.Leggi(QStringLiteral("fName"), QString()), QString(254, QLatin1Char('a')));
}

TEST(WRini, MissingFileReadsDefaultsAndAWriteCreatesIt)
{
    TempProgram program;
    WRini ini(program.folder());
    ini.setSezione(Opzioni);
    // Reading a missing file gives the default and does not create the file; the write does.
    EXPECT_EQ(ini.Leggi(QStringLiteral("Snap"), QStringLiteral("5")), QStringLiteral("5"));
    EXPECT_FALSE(QFile::exists(program.ini()));
    EXPECT_TRUE(ini.Scrivi(QStringLiteral("Snap"), QStringLiteral("9")));
    EXPECT_EQ(ini.Leggi(QStringLiteral("Snap"), QStringLiteral("5")), QStringLiteral("9"));
}

TEST(WRini, AWriteIntoAFolderThatRefusesFilesFailsQuietly)
{
    // Nobody, root included, can create files in /proc.
    WRini ini(QStringLiteral("/proc"));
    ini.setSezione(Opzioni);
    // The failed write returns false, and reads still give the default.
    EXPECT_FALSE(ini.Scrivi(QStringLiteral("Snap"), QStringLiteral("9")));
    EXPECT_EQ(ini.Leggi(QStringLiteral("Snap"), QStringLiteral("5")), QStringLiteral("5"));
}

// A way a file can be present and still not be readable as a settings file.
struct Unreadable
{
    const char *name;
    // Builds the file's state at the settings path and returns whether that succeeded.
    std::function<bool(const QString &path)> lay;
    // Whether the write runs in a child process that has given up root's right
    // to read any file, so that permissions bind it.
    bool withoutRoot = false;
};

void PrintTo(const Unreadable &c, std::ostream *out)
{
    *out << c.name;
}

// The start of an ordinary file, as far as this process may read it.
QByteArray firstBytes(const QString &path)
{
    QFile file(path);
    // The regular-file check runs first, so a pipe or folder is never opened; anything that is not
    // readable gives empty bytes.
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
}

class NeverReplaced : public ::testing::TestWithParam<Unreadable> {};

// Writes one key as a user without root's rights; the write's result, or nothing
// when the child could not run.
std::optional<bool> writeWithoutRoot(const QString &folder)
{
    // The user and group id the child takes when it runs as root.
    constexpr uid_t Nobody = 65534;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        // setgid comes before setuid because once the user id is dropped, the group can no longer
        // be changed; failing to drop either exits with 2.
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(2);
        // The child reports the write through its exit code, 1 for written and 0 for refused. It
        // uses _exit so the handlers copied from the parent do not run in the child.
        WRini ini(folder);
        ini.setSezione(Opzioni);
        ::_exit(ini.Scrivi(QStringLiteral("Snap"), QStringLiteral("9")) ? 1 : 0);
    }
    int status = 0;
    // A failed wait, a child killed by a signal, or exit code 2 gives no answer.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 1;
}

TEST_P(NeverReplaced, AFileThatCannotBeReadIsNeverReplaced)
{
    TempProgram program;
    // Lays the unreadable file, then snapshots its size, type, permissions and first bytes.
    ASSERT_TRUE(GetParam().lay(program.ini()));
    // Read now: a QFileInfo fetches lazily, and a later first query would describe the file after the write.
    QFileInfo before(program.ini());
    before.stat();
    const QByteArray head = firstBytes(program.ini());
    if (GetParam().withoutRoot) {
        // The folder stays writable to that user: only the file's own state may stop the write.
        ASSERT_TRUE(QFile::setPermissions(program.folder(), QFileDevice::ReadOther | QFileDevice::WriteOther
                                                                | QFileDevice::ExeOther | QFileDevice::ReadOwner
                                                                | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // The child's write must have run and failed; a child that could not run gives nullopt,
        // which fails this check.
        EXPECT_EQ(writeWithoutRoot(program.folder()), false);
    } else {
        // Without the child, this process writes directly.
        WRini ini(program.folder());
        ini.setSezione(Opzioni);
        EXPECT_FALSE(ini.Scrivi(QStringLiteral("Snap"), QStringLiteral("9")));
    }

    QFileInfo after(program.ini());
    after.refresh();
    // Every snapshot value must be unchanged, so the file was neither replaced nor rewritten.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.isFile(), before.isFile());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.permissions(), before.permissions());
    EXPECT_EQ(firstBytes(program.ini()), head);
}

// Content that the laying functions write before changing the file.
const QByteArray Stored("[Opzioni]\r\nSnap=7\r\n");

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, NeverReplaced,
    ::testing::Values(
        Unreadable{"OverTheSizeLimit",
                   [](const QString &path) {
                       // Sparse: only the size counts.
                       QFile file(path);
                       // One byte over 16 MiB.
                       return writeBytes(path, Stored) && file.resize(16 * 1024 * 1024 + 1);
                   }},
        Unreadable{"NoReadPermission",
                   [](const QString &path) {
                       // Clearing every permission bit leaves the owner unable to read; only the
                       // child without root is bound by that.
                       return writeBytes(path, Stored) && QFile::setPermissions(path, QFileDevice::Permissions());
                   },
                   true},
        Unreadable{"WritableButNotReadable",
                   [](const QString &path) {
                       // Only a user that permissions bind is refused the read; the write alone would
                       // succeed, and the keys it did not set would be lost.
                       return writeBytes(path, "[Opzioni]\r\nfName=Verdana\r\nSnap=7\r\n")
                              && QFile::setPermissions(path, QFileDevice::WriteOwner | QFileDevice::WriteGroup
                                                                 | QFileDevice::WriteOther);
                   },
                   true},
        Unreadable{"Pipe",
                   [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }},
        Unreadable{"Folder", [](const QString &path) { return QDir().mkdir(path); }}),
    [](const ::testing::TestParamInfo<Unreadable> &info) { return std::string(info.param.name); });

// The first bytes of a settings file: some editors start it with a UTF-8 byte-order mark.
struct FirstBytes
{
    const char *name;
    QByteArray start;
};

void PrintTo(const FirstBytes &c, std::ostream *out)
{
    *out << c.name;
}

class ByteOrderMark : public ::testing::TestWithParam<FirstBytes> {};

TEST_P(ByteOrderMark, IsReadAsIfAbsentAndKeptOnWriting)
{
    // The start is either empty or the mark, and both must read and write alike.
    const QByteArray start = GetParam().start;
    const QByteArray content = start + "[Opzioni]\r\nfName=Verdana\r\nSnap=7\r\n";
    // Reads skip the start bytes, so the first section header is still found.
    EXPECT_EQ(Profile::read(content, Opzioni, QStringLiteral("Snap"), QStringLiteral("5")), QStringLiteral("7"));
    EXPECT_EQ(Profile::read(content, Opzioni, QStringLiteral("fName"), QString()), QStringLiteral("Verdana"));

    // Writes keep the start in front in three cases: replacing a key, appending a key, and adding
    // the section after a file that holds only the start.
    EXPECT_EQ(Profile::write(content, Opzioni, QStringLiteral("Snap"), QStringLiteral("9")),
              start + "[Opzioni]\r\nfName=Verdana\r\nSnap=9\r\n");
    EXPECT_EQ(Profile::write(content, Opzioni, QStringLiteral("Talk"), QStringLiteral("1")),
              start + "[Opzioni]\r\nfName=Verdana\r\nSnap=7\r\nTalk=1\r\n");
    EXPECT_EQ(Profile::write(start, Opzioni, QStringLiteral("Snap"), QStringLiteral("9")),
              start + "[Opzioni]\r\nSnap=9\r\n");

    TempProgram program;
    program.writeIni(content);
    WRini ini(program.folder());
    ini.setSezione(Opzioni);
    EXPECT_EQ(ini.Leggi(QStringLiteral("snap"), QStringLiteral("5")), QStringLiteral("7"));
    // Entries writes several keys at once: Snap is replaced in place, First is appended, and the
    // mark is kept.
    EXPECT_TRUE(ini.Scrivi(WRini::Entries{{QStringLiteral("Snap"), QStringLiteral("3")},
                                          {QStringLiteral("First"), QStringLiteral("0")}}));
    EXPECT_EQ(program.readIni(), start + "[Opzioni]\r\nfName=Verdana\r\nSnap=3\r\nFirst=0\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ByteOrderMark,
    ::testing::Values(FirstBytes{"NoMark", QByteArray()}, FirstBytes{"Utf8Mark", QByteArray("\xEF\xBB\xBF")}),
    [](const ::testing::TestParamInfo<FirstBytes> &info) { return std::string(info.param.name); });
}
