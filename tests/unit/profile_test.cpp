#include "settings/profile.h"
#include "settings/wrini.h"
#include "temp_program.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const QString Opzioni = QStringLiteral("Opzioni");

struct ReadCase
{
    const char *content;
    const char *section;
    const char *key;
    const char *expected;
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheKeyOrGivesTheDefault)
{
    const ReadCase c = GetParam();
    EXPECT_EQ(Profile::read(QByteArray(c.content), QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                            QStringLiteral("DEF")),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Format, ProfileRead, ::testing::Values(
    ReadCase{"[Opzioni]\r\nfName=Arial\r\n", "Opzioni", "fName", "Arial"},
    ReadCase{"[opzioni]\nFNAME = Comic Sans \n", "OPZIONI", "fname", "Comic Sans"},
    ReadCase{"[Altro]\nfName=X\n[Opzioni]\ntSep=_\n", "Opzioni", "fName", "DEF"},
    ReadCase{"fName=orphan\n[Opzioni]\n", "Opzioni", "fName", "DEF"},
    ReadCase{"[Opzioni]\nfName=\"quoted\"\n", "Opzioni", "fName", "quoted"},
    ReadCase{"[Opzioni]\nfName=\n", "Opzioni", "fName", ""},
    ReadCase{"", "Opzioni", "fName", "DEF"},
    ReadCase{"garbage without structure\n\x01\x02\xff=\n", "Opzioni", "fName", "DEF"},
    ReadCase{"[Opzioni\nSnap=7\n", "Opzioni", "Snap", "7"},
    ReadCase{"[Opzioni]\nSnap=1\nSnap=2\n", "Opzioni", "Snap", "1"}));

TEST(ProfileWrite, CreatesSectionAndKeyAndKeepsEverythingElse)
{
    QByteArray content = Profile::write(QByteArray(), Opzioni, QStringLiteral("fName"), QStringLiteral("Arial"));
    EXPECT_EQ(content, QByteArray("[Opzioni]\r\nfName=Arial\r\n"));

    const QByteArray original("; comment\n[Altro]\nunknown=1\n\n[Opzioni]\nFNAME=Old\nextra=keep\n\n[Tail]\nz=9\n");
    content = Profile::write(original, QStringLiteral("opzioni"), QStringLiteral("fName"), QStringLiteral("New"));
    EXPECT_EQ(content, QByteArray("; comment\n[Altro]\nunknown=1\n\n[Opzioni]\nfName=New\nextra=keep\n\n[Tail]\nz=9\n"));

    content = Profile::write(original, Opzioni, QStringLiteral("Snap"), QStringLiteral("5"));
    EXPECT_EQ(content, QByteArray("; comment\n[Altro]\nunknown=1\n\n[Opzioni]\nFNAME=Old\nextra=keep\nSnap=5\n\n[Tail]\nz=9\n"));
}

TEST(ProfileWrite, AValueCannotBreakTheLineStructure)
{
    const QByteArray content = Profile::write(QByteArray(), Opzioni, QStringLiteral("tSep"), QStringLiteral("a\r\n[Evil]\nx"));
    EXPECT_EQ(Profile::read(content, QStringLiteral("Evil"), QStringLiteral("x"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(content.count('\n'), 2);
}

TEST(ProfileWrite, KeepsBinaryJunkAndLongLinesByteForByte)
{
    QByteArray junk("\x00\x01\xfe\xff garbage\n", 15);
    junk += QByteArray(1024 * 1024, 'x') + "\n";
    const QByteArray content = Profile::write(junk, Opzioni, QStringLiteral("Snap"), QStringLiteral("5"));
    EXPECT_TRUE(content.startsWith(junk));
    EXPECT_EQ(Profile::read(content, Opzioni, QStringLiteral("Snap"), QString()), QStringLiteral("5"));
}

TEST(WRini, PathWinInAnyCaseSelectsWinPath)
{
    WRini ini(QStringLiteral("/opt/giochi"));
    EXPECT_EQ(ini.Path(), QDir::toNativeSeparators(QStringLiteral("/opt/giochi/Bolmarindo.ini")));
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
    EXPECT_EQ(WRini(QStringLiteral("/")).Path(), QStringLiteral("/Bolmarindo.ini"));
}

TEST(WRini, UnsetSectionMeansOptionAndStays)
{
    TempProgram program;
    WRini ini(program.folder());
    EXPECT_EQ(ini.Sezione(), QString());
    EXPECT_TRUE(ini.Scrivi(QStringLiteral("First"), QStringLiteral("0")));
    EXPECT_EQ(ini.Sezione(), QStringLiteral("Option"));
    EXPECT_EQ(program.readIni(), QByteArray("[Option]\r\nFirst=0\r\n"));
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
    EXPECT_EQ(ini.Leggi(QStringLiteral("fName"), QString()), QString(254, QLatin1Char('a')));
}

TEST(WRini, MissingFileReadsDefaultsAndAWriteCreatesIt)
{
    TempProgram program;
    WRini ini(program.folder());
    ini.setSezione(Opzioni);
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
    EXPECT_FALSE(ini.Scrivi(QStringLiteral("Snap"), QStringLiteral("9")));
    EXPECT_EQ(ini.Leggi(QStringLiteral("Snap"), QStringLiteral("5")), QStringLiteral("5"));
}

TEST(WRini, AFileThatCannotBeReadIsNeverReplaced)
{
    TempProgram program;
    // A folder where the file should be: it exists but cannot be read as a file.
    QDir(program.folder()).mkdir(QStringLiteral("Bolmarindo.ini"));
    WRini ini(program.folder());
    EXPECT_FALSE(ini.Scrivi(QStringLiteral("Snap"), QStringLiteral("9")));
    EXPECT_TRUE(QFileInfo(program.ini()).isDir());
}
}
