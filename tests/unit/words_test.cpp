/*
 * Tests the word helpers. splitWord cuts a text into left and right at a separator, and WordPart
 * recovers a word from a picture path using the global Settings.tSep. toDisplayCase upper-cases
 * words under a locale, and pictureStem strips extensions. The split and WordPart checks are
 * parameterised tables, each with a PrintTo so a failing row names its text and separator.
 */
#include "game/words.h"
#include "settings/option_values.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
// One splitWord row; left and right are compared only when splits is true.
struct SplitCase
{
    const char *text;
    const char *separator;
    bool splits;
    const char *left;
    const char *right;
};

// The text may be empty, and so may the separator.
std::string shown(const char *text)
{
    // An empty text or separator prints as "nothing" so the failure label is never blank.
    return *text ? std::string(text) : std::string("nothing");
}

// gtest calls this overload to print a SplitCase parameter in its messages.
void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << shown(c.text) << " split by " << shown(c.separator);
}

class SplitWordTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitWordTable, SplitsOnExactlyOneSeparator)
{
    const SplitCase c = GetParam();
    const auto parts = splitWord(QString::fromUtf8(c.text), QString::fromUtf8(c.separator));
    ASSERT_EQ(parts.has_value(), c.splits);
    if (c.splits) {
        EXPECT_EQ(parts->left, QString::fromUtf8(c.left));
        EXPECT_EQ(parts->right, QString::fromUtf8(c.right));
    }
}

// Expected rules: split only on exactly one occurrence, so SCO-IAT-TOLO is refused. A separator at
// either end gives an empty side. An empty separator, an empty text, or "--" in GAT--TO give no
// split.
INSTANTIATE_TEST_SUITE_P(Words, SplitWordTable, ::testing::Values(
    SplitCase{"GAT-TO", "-", true, "GAT", "TO"},
    SplitCase{"gat-to", "-", true, "gat", "to"},
    SplitCase{"CASA", "-", false, "", ""},
    SplitCase{"SCO-IAT-TOLO", "-", false, "", ""},
    SplitCase{"-CASA", "-", true, "", "CASA"},
    SplitCase{"CA-", "-", true, "CA", ""},
    SplitCase{"GAT_TO", "_", true, "GAT", "TO"},
    SplitCase{"GAT-TO", "_", false, "", ""},
    SplitCase{"GAT-TO", "", false, "", ""},
    SplitCase{"GAT--TO", "--", false, "", ""},
    SplitCase{"", "-", false, "", ""},
    SplitCase{"PER-CHÉ", "-", true, "PER", "CHÉ"}));

QString picturePath(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + QStringLiteral("Parole") + QDir::separator() + name;
}

struct WordCase
{
    const char *tag;
    const char *separator;
    const char *word;
};

void PrintTo(const WordCase &c, std::ostream *out)
{
    *out << shown(c.tag) << " split by " << shown(c.separator);
}

class WordPartTable : public ::testing::TestWithParam<WordCase> {};

// Settings is global, and each row overwrites tSep before calling WordPart. The value left behind
// afterwards is the last row's separator.
TEST_P(WordPartTable, GivesTheWholeWord)
{
    const WordCase c = GetParam();
    Settings.tSep = QString::fromUtf8(c.separator);
    QString tag = QString::fromUtf8(c.tag);
    if (tag.contains(QLatin1Char('|')))
        tag = picturePath(QStringLiteral("/home/maestra/Giochi-bimbi"), tag.section(QLatin1Char('|'), 1));
    EXPECT_EQ(WordPart(tag), QString::fromUtf8(c.word));
}

// "|name" stands for a picture of that name in a program folder whose own name
// holds the separator.
INSTANTIATE_TEST_SUITE_P(Words, WordPartTable, ::testing::Values(
    WordCase{"|GAT-TO.gif", "-", "GATTO"},
    WordCase{"|gat-to.BMP", "-", "gatto"},
    WordCase{"|CASA.emf", "-", "CASA"},
    WordCase{"|SCO-IAT-TOLO.wmf", "-", "SCO-IAT-TOLO"},
    WordCase{"|-CASA.gif", "-", "CASA"},
    WordCase{"|CA-.gif", "-", "CA"},
    WordCase{"|GAT_TO.gif", "_", "GATTO"},
    WordCase{"|GAT-TO.gif", "_", "GAT-TO"},
    WordCase{"|GAT-TO.gif", "", "GAT-TO"},
    WordCase{"|GAT-TO.gif", "-_", "GAT-TO"},
    WordCase{"GATTO", "-", "GATTO"},
    WordCase{"", "-", ""}));

// Sets the process-wide default locale to Italian, then restores the C locale so later tests do
// not inherit it.
TEST(Words, UpperCaseFollowsTheLocaleForAccentedVowels)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(toDisplayCase(QStringLiteral("perché")), QStringLiteral("PERCHÉ"));
    EXPECT_EQ(toDisplayCase(QStringLiteral("città")), QStringLiteral("CITTÀ"));
    QLocale::setDefault(QLocale::c());
}

// Extensions of three or four letters, in any case, are dropped. ".gif" and the extensionless "ab"
// both give an empty stem.
TEST(Words, PictureStemDropsTheExtension)
{
    EXPECT_EQ(pictureStem(QStringLiteral("GAT-TO.gif")), QStringLiteral("GAT-TO"));
    EXPECT_EQ(pictureStem(QStringLiteral(".gif")), QString());
    EXPECT_EQ(pictureStem(QStringLiteral("ab")), QString());
    EXPECT_EQ(pictureStem(QStringLiteral("GAT-TO.jpeg")), QStringLiteral("GAT-TO"));
    EXPECT_EQ(pictureStem(QStringLiteral("GAT-TO.WebP")), QStringLiteral("GAT-TO"));
    EXPECT_EQ(pictureStem(QStringLiteral("GAT-TO.jpg")), QStringLiteral("GAT-TO"));
    EXPECT_EQ(pictureStem(QStringLiteral("GAT-TO.svg")), QStringLiteral("GAT-TO"));
}
}
