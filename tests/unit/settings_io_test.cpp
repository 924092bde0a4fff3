#include "settings/settings_io.h"
#include "settings/wrini.h"
#include "temp_program.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
class SettingsIo : public ::testing::Test
{
protected:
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
    const OptionValues v = load("[Opzioni]\nfBold=2\nfItalic=yes\ntYpos=40000\nSnap=abc\nfColor=1e20\nfSize=big\n");
    EXPECT_TRUE(v.fBold);
    EXPECT_FALSE(v.fItalic);
    EXPECT_EQ(v.tYpos, 0);
    EXPECT_EQ(v.Snap, 0);
    EXPECT_EQ(v.fColor, 0);
    EXPECT_FLOAT_EQ(v.fSize, 0.0f);
    const QByteArray saved = saveAgain(v);
    EXPECT_TRUE(saved.contains("fBold=1\r\n") || saved.contains("fBold=1\n"));
    EXPECT_TRUE(saved.contains("tYpos=0"));
    EXPECT_TRUE(saved.contains("fItalic=0"));
}

TEST_F(SettingsIo, WholeNumbersRoundHalfToEven)
{
    EXPECT_EQ(load("[Opzioni]\ntYpos=17.5\nSnap=486.5\n").tYpos, 18);
    EXPECT_EQ(load("[Opzioni]\nSnap=486.5\n").Snap, 486);
    EXPECT_EQ(load("[Opzioni]\ntYpos=-32768\n").tYpos, -32768);
    EXPECT_EQ(load("[Opzioni]\ntYpos=32768\n").tYpos, 0);
}

TEST_F(SettingsIo, SizeUsesTheLocaleDecimalSeparatorBothWays)
{
    struct Case { QLocale locale; const char *text; };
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
    OptionValues v = load("[Other]\nkeep=me\n[Opzioni]\nmystery=42\nFirst=0\n");
    v.fName = QStringLiteral("Comic Sans MS");
    const QByteArray saved = saveAgain(v, 2, 1);
    EXPECT_EQ(saved,
              QByteArray("[Other]\nkeep=me\n[Opzioni]\nmystery=42\nFirst=0\nfColor=16711680\nfName=Comic Sans MS\n"
                         "fBold=1\nfSize=12\nfItalic=0\nfUnderline=0\ntSep=-\ntYpos=115\nIndice=2\nTalk=1\n"
                         "ImageTop=1\nSnap=5\n"));
}

TEST(SettingText, Conversions)
{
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
