/*
 * Checks the rules for turning typed text into a word and the names of a word's files. italianWord
 * either returns the word in capitals or refuses it and writes a reason. A table of cases covers
 * accepted text: lower case, trimming, accented vowels, and Latin letters that Italian rarely
 * uses. It also covers refusals: digits, spaces, apostrophes, articles, hyphens, other diacritics,
 * symbols and empty text, each matched by a piece of its reason. Separate tests show that the
 * reason pointer may be null, and how the separator and extension shape the picture and recording
 * names.
 */
#include "teacher/word_entry.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {
// One case: word is the expected result, nullopt when the text is refused, and why is checked only
// on a refusal.
struct TypedWord
{
    const char *name;
    QString typed;
    std::optional<QString> word;
    // A piece of the reason given for a refusal.
    QString why;
};

// Lets gtest name a failing case by its name instead of dumping its fields.
void PrintTo(const TypedWord &c, std::ostream *out)
{
    *out << c.name;
}

class ItalianWord : public ::testing::TestWithParam<TypedWord>
{
};

TEST_P(ItalianWord, TakesItalianLettersAloneInCapitals)
{
    const TypedWord &c = GetParam();
    QString why;
    // why starts empty, so an accepted word must leave it untouched.
    EXPECT_EQ(italianWord(c.typed, &why), c.word);
    if (c.word) {
        EXPECT_TRUE(why.isEmpty());
    } else {
        EXPECT_TRUE(why.contains(c.why)) << why.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItalianWord,
    ::testing::Values(
        TypedWord{"LowerCase", QStringLiteral("gatto"), QStringLiteral("GATTO"), {}},
        TypedWord{"AlreadyCapitals", QStringLiteral("PESCE"), QStringLiteral("PESCE"), {}},
        TypedWord{"MixedCaseTrimmed", QStringLiteral("  Chiave\t"), QStringLiteral("CHIAVE"), {}},
        TypedWord{"GraveAccent", QStringLiteral("città"), QStringLiteral("CITTÀ"), {}},
        TypedWord{"AcuteAccent", QStringLiteral("perché"), QStringLiteral("PERCHÉ"), {}},
        TypedWord{"EveryAccentedVowel", QStringLiteral("àèéìíòóùú"), QStringLiteral("ÀÈÉÌÍÒÓÙÚ"), {}},
        TypedWord{"AccentedCapitals", QStringLiteral("ÀÈÉÌÍÒÓÙÚ"), QStringLiteral("ÀÈÉÌÍÒÓÙÚ"), {}},
        TypedWord{"ForeignLettersOfTheLatinAlphabet", QStringLiteral("kiwi"), QStringLiteral("KIWI"), {}},
        TypedWord{"Digit", QStringLiteral("gatto2"), std::nullopt, QStringLiteral("«2»")},
        TypedWord{"SpaceInside", QStringLiteral("gat to"), std::nullopt, QStringLiteral("lo spazio")},
        TypedWord{"Apostrophe", QStringLiteral("po'"), std::nullopt, QStringLiteral("«'»")},
        TypedWord{"ElidedArticle", QStringLiteral("l'ape"), std::nullopt,
                  QStringLiteral("Scrivi la parola senza l'articolo: APE, non L'APE.")},
        TypedWord{"ElidedArticleTypographicApostrophe", QStringLiteral("un’oca"), std::nullopt,
                  QStringLiteral("senza l'articolo: OCA")},
        TypedWord{"ArticleApart", QStringLiteral("  la   rana "), std::nullopt,
                  QStringLiteral("senza l'articolo: RANA")},
        TypedWord{"TwoWordsWithoutAnArticle", QStringLiteral("gatto nero"), std::nullopt,
                  QStringLiteral("lo spazio")},
        TypedWord{"ArticleBeforeWhatIsNoWord", QStringLiteral("l'ape2"), std::nullopt, QStringLiteral("«'»")},
        TypedWord{"Hyphen", QStringLiteral("gat-to"), std::nullopt, QStringLiteral("«-»")},
        TypedWord{"Circumflex", QStringLiteral("crêpe"), std::nullopt, QStringLiteral("«ê»")},
        TypedWord{"Tilde", QStringLiteral("ñandù"), std::nullopt, QStringLiteral("«ñ»")},
        TypedWord{"Emoji", QStringLiteral("gatto\U0001F431"), std::nullopt, QStringLiteral("un simbolo")},
        TypedWord{"Empty", QString(), std::nullopt, QStringLiteral("Scrivi la parola")},
        TypedWord{"OnlySpaces", QStringLiteral("   "), std::nullopt, QStringLiteral("Scrivi la parola")}),
    [](const ::testing::TestParamInfo<TypedWord> &info) { return std::string(info.param.name); });

// A null reason pointer changes nothing about the result, for a word or for a refusal.
TEST(ItalianWordReason, MayBeLeftOut)
{
    EXPECT_EQ(italianWord(QStringLiteral("ape"), nullptr), QStringLiteral("APE"));
    EXPECT_EQ(italianWord(QStringLiteral("a1"), nullptr), std::nullopt);
}

// The syllables are joined by the separator as given and only the extension is lowered, e.g. CHIA,
// "_", VE and "PNG" give CHIA_VE.png.
TEST(FileNames, PictureJoinsTheSyllablesByTheSeparatorWithTheExtensionInLowerCase)
{
    const struct
    {
        const char *name;
        Syllables syllables;
        QString separator;
        QString extension;
        QString expected;
    } cases[] = {
        {"dash", {QStringLiteral("GAT"), QStringLiteral("TO")}, QStringLiteral("-"), QStringLiteral("gif"),
         QStringLiteral("GAT-TO.gif")},
        {"underscore, upper-case extension", {QStringLiteral("CHIA"), QStringLiteral("VE")}, QStringLiteral("_"),
         QStringLiteral("PNG"), QStringLiteral("CHIA_VE.png")},
        {"middle dot, long extension", {QStringLiteral("CIT"), QStringLiteral("TÀ")}, QStringLiteral("·"),
         QStringLiteral("Jpeg"), QStringLiteral("CIT·TÀ.jpeg")},
    };
    // Each case's name is printed with its failure, since the loop runs them all in one test.
    for (const auto &c : cases)
        EXPECT_EQ(pictureFileName(c.syllables, c.separator, c.extension), c.expected) << c.name;
}

// The recording is named after the whole word, accented capital included, and its extension is
// always lower-case wav.
TEST(FileNames, RecordingIsTheWordDotWav)
{
    EXPECT_EQ(recordingFileName(QStringLiteral("GATTO")), QStringLiteral("GATTO.wav"));
    EXPECT_EQ(recordingFileName(QStringLiteral("CITTÀ")), QStringLiteral("CITTÀ.wav"));
}
}
