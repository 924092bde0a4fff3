/*
 * Tests LoadSettings and SaveSettings through WRini on the Opzioni section of a temporary
 * program's settings file, plus the SettingText conversions. load writes raw settings text and
 * reads it into fresh OptionValues; saveAgain writes values with an Indice and a Talk and returns
 * the file's bytes, so tests can round-trip. Forked children with a file size limit show that a
 * save replaces the file whole or not at all.
 */
#include "settings/settings_io.h"
#include "settings/wrini.h"
#include "qt_printers.h"
#include "temp_program.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class SettingsIo : public ::testing::Test
{
protected:
    // The default locale is reset to C before and after each test, because one test changes it and
    // the decimal separator depends on it.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    OptionValues load(const QByteArray &ini)
    {
        program.writeIni(ini);
        WRini store(program.folder());
        store.setSezione(QStringLiteral("Opzioni"));
        OptionValues values;
        LoadSettings(store, values);
        return values;
    }

    QByteArray saveAgain(const OptionValues &values, int indice = 0, int talk = 0)
    {
        WRini store(program.folder());
        store.setSezione(QStringLiteral("Opzioni"));
        SaveSettings(store, values, indice, talk);
        return program.readIni();
    }

    TempProgram program;
};

TEST_F(SettingsIo, NoFileGivesTheDefaults)
{
    const OptionValues v = load(QByteArray());
    EXPECT_EQ(v.fColor, 16711680);
    EXPECT_EQ(v.fName, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(v.fSize, 12.0f);
    EXPECT_TRUE(v.fBold);
    EXPECT_FALSE(v.fItalic);
    EXPECT_FALSE(v.fUnderline);
    EXPECT_EQ(v.tYpos, 115);
    EXPECT_EQ(v.tSep, QStringLiteral("-"));
    EXPECT_TRUE(v.ImageTop);
    EXPECT_EQ(v.Snap, 5);
}

TEST_F(SettingsIo, BadValuesKeepTheZeroValueAndAreWrittenBackAsSuch)
{
    // fBold=2 reads as true. Values that cannot be read or fall out of range (yes, 40000, abc,
    // 1e20, big) read as zero, and the save writes those zeros back, with booleans as 1 or 0.
    const OptionValues v = load("[Opzioni]\nfBold=2\nfItalic=yes\ntYpos=40000\nSnap=abc\nfColor=1e20\nfSize=big\n");
    EXPECT_TRUE(v.fBold);
    EXPECT_FALSE(v.fItalic);
    EXPECT_EQ(v.tYpos, 0);
    EXPECT_EQ(v.Snap, 0);
    EXPECT_EQ(v.fColor, 0);
    EXPECT_FLOAT_EQ(v.fSize, 0.0f);
    const QByteArray saved = saveAgain(v);
    // Either line ending is accepted here.
    EXPECT_TRUE(saved.contains("fBold=1\r\n") || saved.contains("fBold=1\n"));
    EXPECT_TRUE(saved.contains("tYpos=0"));
    EXPECT_TRUE(saved.contains("fItalic=0"));
}

TEST_F(SettingsIo, WholeNumbersRoundHalfToEven)
{
    // Halves round to even: 17.5 becomes 18 and 486.5 becomes 486. tYpos can hold -32768, but
    // 32768 reads as zero.
    EXPECT_EQ(load("[Opzioni]\ntYpos=17.5\nSnap=486.5\n").tYpos, 18);
    EXPECT_EQ(load("[Opzioni]\nSnap=486.5\n").Snap, 486);
    EXPECT_EQ(load("[Opzioni]\ntYpos=-32768\n").tYpos, -32768);
    EXPECT_EQ(load("[Opzioni]\ntYpos=32768\n").tYpos, 0);
}

TEST_F(SettingsIo, SizeUsesTheLocaleDecimalSeparatorBothWays)
{
    struct Case { QLocale locale; const char *text; };
    // The C locale writes 10.5, while Italian and German write 10,5. A whole value drops its
    // decimals, so 12.0 gives 12, and a saved size reads back equal.
    for (const Case &c : {Case{QLocale::c(), "10.5"}, Case{QLocale(QLocale::Italian, QLocale::Italy), "10,5"},
                          Case{QLocale(QLocale::German, QLocale::Germany), "10,5"}}) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(SettingText::fromSingle(10.5f), QString::fromLatin1(c.text));
        EXPECT_EQ(SettingText::toSingle(QString::fromLatin1(c.text)), 10.5f);
        EXPECT_EQ(SettingText::fromSingle(12.0f), QStringLiteral("12"));
        OptionValues v;
        v.fSize = 10.5f;
        EXPECT_FLOAT_EQ(load(saveAgain(v)).fSize, 10.5f);
    }
}

TEST_F(SettingsIo, SaveWritesEveryKeyInItsOrderAndKeepsUnknownKeys)
{
    // Keys already in the section, such as mystery and First, stay where they were. The keys
    // SaveSettings writes follow in a fixed order, and the other section is untouched; the LF line
    // endings of the file read are kept.
    OptionValues v = load("[Other]\nkeep=me\n[Opzioni]\nmystery=42\nFirst=0\n");
    v.fName = QStringLiteral("Comic Sans MS");
    const QByteArray saved = saveAgain(v, 2, 1);
    EXPECT_EQ(saved,
              QByteArray("[Other]\nkeep=me\n[Opzioni]\nmystery=42\nFirst=0\nfColor=16711680\nfName=Comic Sans MS\n"
                         "fBold=1\nfSize=12\nfItalic=0\nfUnderline=0\ntSep=-\ntYpos=115\nIndice=2\nTalk=1\n"
                         "ImageTop=1\nSnap=5\n"));
}

// Saves in a child process that the system kills when the file it writes would
// grow beyond the limit: the kill lands where that many bytes have been written.
// Whether the child finished its save.
bool saveInChildLimitedTo(const QString &folder, const OptionValues &values, rlim_t limit)
{
    // The child sets its core dump limit to zero and caps file size at limit bytes. Writing past
    // the cap kills it with a signal before it reaches _exit(0), and _exit keeps the child from
    // running the test program's exit handlers.
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit none{0, 0};
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_CORE, &none);
        ::setrlimit(RLIMIT_FSIZE, &size);
        WRini store(folder);
        store.setSezione(QStringLiteral("Opzioni"));
        SaveSettings(store, values, 12, 1);
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    // Returns true only for a normal exit with status 0; a child killed by a signal gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SettingsIo, ASaveCutShortAtAnyPointLeavesTheWholeOldOrTheWholeNewFile)
{
    // Every new value is longer than the old one, so that a save that replaced
    // the file key by key would leave files of every size in between.
    const QByteArray old("; kept\r\n[Opzioni]\r\nmystery=42\r\nfColor=1\r\nfName=A\r\nfBold=0\r\nfSize=9\r\n"
                         "fItalic=0\r\nfUnderline=0\r\ntSep=-\r\ntYpos=9\r\nIndice=0\r\nTalk=0\r\n"
                         "ImageTop=0\r\nSnap=1\r\n[Tail]\r\nz=9\r\n");
    const QByteArray saved("; kept\r\n[Opzioni]\r\nmystery=42\r\nfColor=255\r\nfName=Comic Sans MS\r\n"
                           "fBold=1\r\nfSize=10.5\r\nfItalic=1\r\nfUnderline=1\r\ntSep=_\r\ntYpos=120\r\n"
                           "Indice=12\r\nTalk=1\r\nImageTop=1\r\nSnap=15\r\n[Tail]\r\nz=9\r\n");
    OptionValues values;
    values.fColor = 255;
    values.fName = QStringLiteral("Comic Sans MS");
    values.fBold = values.fItalic = values.fUnderline = values.ImageTop = true;
    values.fSize = 10.5f;
    values.tSep = QStringLiteral("_");
    values.tYpos = 120;
    values.Snap = 15;

    // Limits run from 0 up to the new file's size N, inclusive. Each of the N limits below N must
    // cut the save and leave the old bytes, including the comment line and the Tail section. Only
    // limit N lets the save finish with the new bytes, so cut ends at N, which means the new text
    // is written in full before it takes the old file's place.
    int cut = 0;
    for (rlim_t limit = 0; limit <= rlim_t(saved.size()); ++limit) {
        program.writeIni(old);
        const bool finished = saveInChildLimitedTo(program.folder(), values, limit);
        const QByteArray after = program.readIni();
        if (finished) {
            EXPECT_EQ(after, saved) << "limit " << limit;
        } else {
            ++cut;
            EXPECT_EQ(after, old) << "limit " << limit;
        }
    }
    EXPECT_EQ(cut, saved.size()) << "every save short of the whole file was cut";
}

TEST(SettingText, Conversions)
{
    // -1 reads as true and surrounding spaces are trimmed, while empty text has no value. toLong
    // stops at 2147483647, toInteger rejects trailing letters, and toSingle rejects infinity and
    // 1e300, which no float can hold.
    EXPECT_EQ(SettingText::toBoolean(QStringLiteral("-1")), true);
    EXPECT_EQ(SettingText::toBoolean(QStringLiteral(" 0 ")), false);
    EXPECT_EQ(SettingText::toBoolean(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(SettingText::toLong(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(SettingText::toLong(QStringLiteral("2147483648")), std::nullopt);
    EXPECT_EQ(SettingText::toInteger(QStringLiteral("12abc")), std::nullopt);
    EXPECT_EQ(SettingText::toSingle(QStringLiteral("inf")), std::nullopt);
    EXPECT_EQ(SettingText::toSingle(QStringLiteral("1e300")), std::nullopt);
}
}
