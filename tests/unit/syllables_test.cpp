/*
 * Tests the Italian syllable splitter. proposeSyllables must give a left and a right part, in
 * capitals, for words of exactly two syllables and nothing for any other text. spellingSyllables
 * gives every syllable of a word, including a word of one syllable. Three parameterised tables
 * hold the cases, named through caseName. A last test reads the bundled word list and requires
 * each hyphenated name in it to be exactly the split the proposer makes.
 */
#include "game/syllables.h"
#include "qt_printers.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cctype>
#include <iterator>
#include <string>

namespace {

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// The cast to unsigned char keeps isalnum defined for bytes above 127, such as those of accented
// letters.
std::string caseName(const char *text)
{
    std::string name;
    for (const char c : std::string(text))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// ---- Words of two syllables, each showing one rule ----

struct SplitCase
{
    // The rule shown, then the word; it becomes the test's name.
    const char *name;
    const char *word;
    // The expected parts are in capitals with composed accents, whatever case or form the word was
    // given in.
    const char *left;
    const char *right;
};

// Printing the name and the word lets a failing case show both the rule and the word.
void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << c.name << ": " << c.word;
}

class TwoSyllables : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TwoSyllables, SplitAsItalianSpellingWritesThem)
{
    const SplitCase &c = GetParam();
    const std::optional<Syllables> found = proposeSyllables(QString::fromUtf8(c.word));
    // Stops here when nothing is proposed, so the parts below are never read from an empty result.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->left, QString::fromUtf8(c.left));
    EXPECT_EQ(found->right, QString::fromUtf8(c.right));
}

// Each rule has one or more words. The last rows show input handling: small letters come back as
// capitals (gatto gives GAT and TO), blanks around the word are dropped, and an E followed by a
// combining acute accent becomes the single letter É, so that spelling of PERCHE splits like
// PERCHÉ.
const SplitCase SplitCases[] = {
    SplitCase{"ConsonantBetweenVowelsGoesRight_CANE", "CANE", "CA", "NE"},
    SplitCase{"ConsonantBetweenVowelsGoesRight_LUPO", "LUPO", "LU", "PO"},
    SplitCase{"VowelAlone_APE", "APE", "A", "PE"},
    SplitCase{"VowelAlone_UVA", "UVA", "U", "VA"},
    SplitCase{"VowelAloneBeforeGL_AGLIO", "AGLIO", "A", "GLIO"},
    SplitCase{"VowelAloneBeforeSC_ASCIA", "ASCIA", "A", "SCIA"},
    SplitCase{"DoubleSplits_GATTO", "GATTO", "GAT", "TO"},
    SplitCase{"DoubleSplits_PIZZA", "PIZZA", "PIZ", "ZA"},
    SplitCase{"DoubleSplits_MUCCA", "MUCCA", "MUC", "CA"},
    SplitCase{"CQSplitsLikeADouble_ACQUA", "ACQUA", "AC", "QUA"},
    SplitCase{"CBeforeCHSplitsLikeADouble_OCCHIO", "OCCHIO", "OC", "CHIO"},
    SplitCase{"CBeforeCHSplitsLikeADouble_SPECCHIO", "SPECCHIO", "SPEC", "CHIO"},
    SplitCase{"StopBeforeRStaysTogether_CAPRA", "CAPRA", "CA", "PRA"},
    SplitCase{"StopBeforeRStaysTogether_LIBRO", "LIBRO", "LI", "BRO"},
    SplitCase{"StopBeforeRStaysTogether_QUADRO", "QUADRO", "QUA", "DRO"},
    SplitCase{"StopBeforeLStaysTogether_CICLO", "CICLO", "CI", "CLO"},
    SplitCase{"FBeforeLAtTheStart_FLAUTO", "FLAUTO", "FLAU", "TO"},
    SplitCase{"GroupBeginningNoWordSplits_FUNGO", "FUNGO", "FUN", "GO"},
    SplitCase{"GroupBeginningNoWordSplits_PORTA", "PORTA", "POR", "TA"},
    SplitCase{"GroupBeginningNoWordSplits_ORSO", "ORSO", "OR", "SO"},
    SplitCase{"GroupBeginningNoWordSplits_VOLPE", "VOLPE", "VOL", "PE"},
    SplitCase{"GroupBeginningNoWordSplits_RITMO", "RITMO", "RIT", "MO"},
    SplitCase{"SAndTheGroupAfterGoRight_MOSTRO", "MOSTRO", "MO", "STRO"},
    SplitCase{"ThreeConsonantsFirstGoesLeft_DENTRO", "DENTRO", "DEN", "TRO"},
    SplitCase{"SAndConsonantGoRight_PASTA", "PASTA", "PA", "STA"},
    SplitCase{"SAndConsonantGoRight_CASCO", "CASCO", "CA", "SCO"},
    SplitCase{"SAndConsonantGoRight_VASCA", "VASCA", "VA", "SCA"},
    SplitCase{"DoubleSSplits_ROSSO", "ROSSO", "ROS", "SO"},
    SplitCase{"DoubleSSplits_SASSO", "SASSO", "SAS", "SO"},
    SplitCase{"DoubleSSplits_TOSSE", "TOSSE", "TOS", "SE"},
    SplitCase{"DoubleSSplitsAfterAVowelAlone_OSSO", "OSSO", "OS", "SO"},
    SplitCase{"SBeforeCHGoesRight_FISCHIO", "FISCHIO", "FI", "SCHIO"},
    SplitCase{"SCBeforeEIsOneSound_PESCE", "PESCE", "PE", "SCE"},
    SplitCase{"SCIBeforeAVowelIsOneSound_SCIMMIA", "SCIMMIA", "SCIM", "MIA"},
    SplitCase{"GNBeginsAWord_GNOMO", "GNOMO", "GNO", "MO"},
    SplitCase{"GNStaysTogether_CIGNO", "CIGNO", "CI", "GNO"},
    SplitCase{"GNStaysTogether_RAGNO", "RAGNO", "RA", "GNO"},
    SplitCase{"GLIBeforeAVowelStaysTogether_FOGLIA", "FOGLIA", "FO", "GLIA"},
    SplitCase{"GLIBeforeAVowelStaysTogether_SVEGLIA", "SVEGLIA", "SVE", "GLIA"},
    SplitCase{"GLIBeforeAVowelStaysTogether_MOGLIE", "MOGLIE", "MO", "GLIE"},
    SplitCase{"CHIsOneConsonant_CHIAVE", "CHIAVE", "CHIA", "VE"},
    SplitCase{"GHIsOneConsonant_GHIRO", "GHIRO", "GHI", "RO"},
    SplitCase{"CHAfterN_GRANCHIO", "GRANCHIO", "GRAN", "CHIO"},
    SplitCase{"DiphthongIA_SEDIA", "SEDIA", "SE", "DIA"},
    SplitCase{"DiphthongIO_FIORE", "FIORE", "FIO", "RE"},
    SplitCase{"DiphthongIE_PIEDE", "PIEDE", "PIE", "DE"},
    SplitCase{"DiphthongUO_UOVO", "UOVO", "UO", "VO"},
    SplitCase{"DiphthongUO_CUORE", "CUORE", "CUO", "RE"},
    SplitCase{"DiphthongAU_AUTO", "AUTO", "AU", "TO"},
    SplitCase{"DiphthongAU_PAURA", "PAURA", "PAU", "RA"},
    SplitCase{"DiphthongAI_ZAINO", "ZAINO", "ZAI", "NO"},
    SplitCase{"DiphthongIU_PIUMA", "PIUMA", "PIU", "MA"},
    SplitCase{"UAfterQ_SQUALO", "SQUALO", "SQUA", "LO"},
    SplitCase{"UAfterGBeforeAVowel_LINGUA", "LINGUA", "LIN", "GUA"},
    SplitCase{"IAfterCBeforeAVowel_DOCCIA", "DOCCIA", "DOC", "CIA"},
    SplitCase{"IAfterGBeforeAVowel_GIOCO", "GIOCO", "GIO", "CO"},
    SplitCase{"TwoOfAEOFallApart_BOA", "BOA", "BO", "A"},
    SplitCase{"TwoOfAEOFallApart_CIAO", "CIAO", "CIA", "O"},
    SplitCase{"IBetweenVowelsBeginsTheSecond_NOIA", "NOIA", "NO", "IA"},
    SplitCase{"IBetweenVowelsBeginsTheSecond_GIOIA", "GIOIA", "GIO", "IA"},
    SplitCase{"OneSyllableOtherwiseSplitsAtFirstVowelPair_ZIO", "ZIO", "ZI", "O"},
    SplitCase{"OneSyllableOtherwiseSplitsAtFirstVowelPair_DUE", "DUE", "DU", "E"},
    SplitCase{"ClosingConsonant_CAMION", "CAMION", "CA", "MION"},
    SplitCase{"ClosingConsonant_CACTUS", "CACTUS", "CAC", "TUS"},
    SplitCase{"ForeignLetters_KIWI", "KIWI", "KI", "WI"},
    SplitCase{"AccentedVowel_CAFFE", "CAFFÈ", "CAF", "FÈ"},
    SplitCase{"AccentedVowel_PERCHE", "PERCHÉ", "PER", "CHÉ"},
    SplitCase{"DecomposedAccentIsComposed_PERCHE", "PERCHE\u0301", "PER", "CHÉ"},
    SplitCase{"SmallLettersGiveCapitals_gatto", "gatto", "GAT", "TO"},
    SplitCase{"SmallAccentedLetters_perche", "perché", "PER", "CHÉ"},
    SplitCase{"SurroundingBlanksIgnored_CANE", "  CANE\t", "CA", "NE"},
};
// Fails the build, not a test, if the table is cut below 40 words.
static_assert(std::size(SplitCases) >= 40, "a table of at least 40 words shows every rule");

INSTANTIATE_TEST_SUITE_P(Cases, TwoSyllables, ::testing::ValuesIn(SplitCases),
                         [](const auto &info) { return caseName(info.param.name); });

// ---- Words without a two-syllable split, and text that is no word ----

struct NoSplitCase
{
    const char *name;
    // UTF-8 bytes, read with fromUtf8 so the Greek and accented cases arrive as those letters.
    const char *text;
};

void PrintTo(const NoSplitCase &c, std::ostream *out)
{
    *out << c.name << ": \"" << c.text << '"';
}

class NoProposal : public ::testing::TestWithParam<NoSplitCase> {};

TEST_P(NoProposal, NothingIsProposed)
{
    EXPECT_FALSE(proposeSyllables(QString::fromUtf8(GetParam().text)).has_value());
}

// Nothing is proposed for one, three or four syllables or no vowel. Nothing is proposed for blank
// or empty text, or for anything with a digit, hyphen, inner space or apostrophe. Letters of
// another alphabet, and accents or letters outside the set the splitter takes, such as Ê or Ü,
// also give nothing.
INSTANTIATE_TEST_SUITE_P(Cases, NoProposal, ::testing::Values(
    NoSplitCase{"OneSyllable_TRE", "TRE"},
    NoSplitCase{"OneSyllable_SPORT", "SPORT"},
    NoSplitCase{"OneSyllableNoVowelPair_BLU", "BLU"},
    NoSplitCase{"ThreeSyllables_CASTELLO", "CASTELLO"},
    NoSplitCase{"ThreeSyllables_MACCHINA", "MACCHINA"},
    NoSplitCase{"ThreeSyllablesTwoOfAEO_POETA", "POETA"},
    NoSplitCase{"ThreeSyllablesIBetweenVowels_AIUTO", "AIUTO"},
    NoSplitCase{"FourSyllables_AEREO", "AEREO"},
    NoSplitCase{"NoVowel_BRR", "BRR"},
    NoSplitCase{"Empty", ""},
    NoSplitCase{"Blank", "   "},
    NoSplitCase{"Digit", "G4TTO"},
    NoSplitCase{"Hyphen", "GAT-TO"},
    NoSplitCase{"SpaceInside", "GAT TO"},
    NoSplitCase{"Apostrophe", "L'APE"},
    NoSplitCase{"GreekLetters", "ΓΑΤΤΟ"},
    NoSplitCase{"VowelWithAnotherAccent", "CAFFÊ"},
    NoSplitCase{"LetterOfAnotherLanguage", "GRÜN"}),
    [](const auto &info) { return caseName(info.param.name); });

TEST(SpellingSyllables, TextThatIsNoWordHasNoSyllables)
{
    EXPECT_FALSE(spellingSyllables(QStringLiteral("G4TTO")).has_value());
    // A null QString also gives no result, rather than an empty list.
    EXPECT_FALSE(spellingSyllables(QString()).has_value());
}

// ---- Every syllable of longer words ----

struct LongWordCase
{
    const char *word;
    const char *syllables;  // joined by '-'
};

void PrintTo(const LongWordCase &c, std::ostream *out)
{
    *out << c.word;
}

class LongWords : public ::testing::TestWithParam<LongWordCase> {};

TEST_P(LongWords, EverySyllable)
{
    const std::optional<QStringList> found = spellingSyllables(QString::fromUtf8(GetParam().word));
    ASSERT_TRUE(found.has_value());
    // The syllables are compared as one string joined with '-', so a mismatch shows the whole
    // split at once.
    EXPECT_EQ(found->join(QLatin1Char('-')), QString::fromUtf8(GetParam().syllables));
}

// Splits go past two here. CASTELLO gives CA-STEL-LO, with S and the consonant after it going
// right as in PASTA. TRE comes back as the one syllable TRE, though proposeSyllables offers
// nothing for it.
INSTANTIATE_TEST_SUITE_P(Cases, LongWords, ::testing::Values(
    LongWordCase{"CASTELLO", "CA-STEL-LO"},
    LongWordCase{"MACCHINA", "MAC-CHI-NA"},
    LongWordCase{"ALBERO", "AL-BE-RO"},
    LongWordCase{"POETA", "PO-E-TA"},
    LongWordCase{"AEREO", "A-E-RE-O"},
    LongWordCase{"AIUTO", "A-IU-TO"},
    LongWordCase{"MASCHERA", "MA-SCHE-RA"},
    LongWordCase{"CONIGLIO", "CO-NI-GLIO"},
    LongWordCase{"PASSERO", "PAS-SE-RO"},
    LongWordCase{"SOLSTIZIO", "SOL-STI-ZIO"},
    LongWordCase{"TRE", "TRE"}),
    [](const auto &info) { return caseName(info.param.word); });

// ---- The bundled word list, written by the collection maker's own split ----

TEST(BundledWordList, EveryNameIsTheProposedSplit)
{
    // SOURCE_DIR is joined to the path as a string literal when compiling, so the list is read
    // from the source tree.
    QFile list(QStringLiteral(SOURCE_DIR "/tools/words.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    while (!list.atEnd()) {
        // Text after the first '#' is a comment and is dropped and blanks are trimmed, so blank
        // and comment-only lines are skipped below.
        const QString line = QString::fromUtf8(list.readLine()).section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        // The table of lessons chosen by hand follows, naming words listed above.
        if (line == QLatin1String("[lezioni]"))
            break;
        // The name is the first blank-separated field; anything after it on the line is not
        // checked here.
        const QString name = line.split(QRegularExpression(QStringLiteral("\\s+"))).front();
        const QStringList parts = name.split(QLatin1Char('-'));
        // Ends the test at the first name without exactly one hyphen, before its parts are used.
        ASSERT_EQ(parts.size(), 2) << name.toStdString();
        // The parts joined back give the plain word, for example GAT-TO gives GATTO. It is
        // proposed afresh and must split at the same place.
        const std::optional<Syllables> found = proposeSyllables(parts.join(QString()));
        ASSERT_TRUE(found.has_value()) << name.toStdString();
        EXPECT_EQ(found->left + QLatin1Char('-') + found->right, name);
        ++checked;
    }
    // More than 100 names checked shows the file was found and read well past its first lines.
    EXPECT_GT(checked, 100);
}

}
