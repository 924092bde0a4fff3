/*
 * Checks the help text resource byte for byte, that is CRLF line ends, a leading empty line, a
 * two-space indent on every line with text, and the Windows-1252 encoding, and then checks the
 * decoded text from loadHelpText for required phrases and plain line feeds. The last table checks
 * fromWindows1252 on single bytes, including the 0x80 to 0x9F range where the code page differs
 * from Latin-1.
 */
#include "help/help_text.h"
#include "platform/windows1252.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// EXPECT is used because ASSERT cannot appear in a function returning a value; if the open fails,
// readAll gives an empty array and the callers' checks fail.
QByteArray rawHelp()
{
    QFile file(QString::fromLatin1(kHelpTextResource));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(HelpTextResource, EveryLineEndsInCarriageReturnAndLineFeed)
{
    const QByteArray raw = rawHelp();
    ASSERT_TRUE(raw.endsWith("\r\n"));
    // Equal counts mean every line feed has a carriage return before it and no carriage return
    // stands alone.
    EXPECT_EQ(raw.count('\n'), raw.count("\r\n"));
    EXPECT_EQ(raw.count('\r'), raw.count("\r\n"));
}

TEST(HelpTextResource, BeginsWithAnEmptyLineAndIndentsEveryLine)
{
    // Splitting on line feeds leaves each line's carriage return on it, and the last element is
    // empty after the final CRLF.
    const QList<QByteArray> lines = rawHelp().split('\n');
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines.first(), QByteArray("\r"));
    for (const QByteArray &line : lines) {
        // The trailing carriage return is dropped first; lines of only spaces need no indent.
        const QByteArray text = line.chopped(line.endsWith('\r') ? 1 : 0);
        if (!text.trimmed().isEmpty()) {
            EXPECT_TRUE(text.startsWith("  ")) << text.constData();
        }
    }
}

TEST(HelpTextResource, IsWindows1252NotUtf8)
{
    const QByteArray raw = rawHelp();
    // The letter is stored as one byte, and its two-byte UTF-8 form must not appear anywhere.
    EXPECT_TRUE(raw.contains("\xE8")); // è
    EXPECT_FALSE(raw.contains("\xC3\xA8"));
}

// A phrase the help must hold, printed as it reads in the test list.
struct Mention
{
    const char *text;
};

void PrintTo(const Mention &m, std::ostream *out)
{
    *out << m.text;
}

class HelpTextMentions : public ::testing::TestWithParam<Mention> {};

TEST_P(HelpTextMentions, TheRulesForExtendingTheCollection)
{
    // The phrases are UTF-8 in the source and the help is decoded on load, so accented phrases
    // such as "a metà" match only if decoding is right.
    EXPECT_TRUE(loadHelpText().contains(QString::fromUtf8(GetParam().text))) << GetParam().text;
}

// Phrases hold spaces and symbols, so cases are named Mention0 upward by index; the phrase with
// "\n  " checks that a line break and its indent survive decoding.
INSTANTIATE_TEST_SUITE_P(Rules, HelpTextMentions,
                         ::testing::Values(Mention{"GAT-TO.gif"}, Mention{"GATTO.wav"}, Mention{"COMPLIMENTI.WAV"},
                                           Mention{"Parole"}, Mention{"*.bmp"}, Mention{"*.gif"}, Mention{"*.wmf"},
                                           Mention{"*.emf"}, Mention{"*.wave"}, Mention{"quadrate"},
                                           Mention{"uniforme"}, Mention{"trattino"}, Mention{"a metà"},
                                           Mention{"palloncini"}, Mention{"Ctrl"}, Mention{"tasto destro"},
                                           Mention{"~/.local/share/bolmarindo/Parole"},
                                           Mention{"/usr/local/share/bolmarindo/Parole"},
                                           Mention{"~/.config/bolmarindo/Bolmarindo.ini"},
                                           // Lessons, the drop-down that chooses one, the teacher's window.
                                           Mention{"sottocartella di Parole"}, Mention{"menu a tendina"},
                                           Mention{"Avvia"}, Mention{"Tutte le parole"},
                                           Mention{"«Bolmarindo – Raccolta»"}, Mention{"aggiunge"},
                                           Mention{"registra la\n  sua voce"}, Mention{"collega"},
                                           Mention{".bolmarindo"}),
                         [](const auto &info) { return "Mention" + std::to_string(info.index); });

TEST(HelpText, LoadsDecodedWithPlainLineFeeds)
{
    const QString text = loadHelpText();
    // Loading drops every carriage return.
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    // The leading empty line and the first indent remain.
    EXPECT_TRUE(text.startsWith(QStringLiteral("\n  ")));
    EXPECT_TRUE(text.contains(QStringLiteral("è un gioco educativo")));
}

struct CodePageCase
{
    QByteArray bytes;
    char16_t expected;
};

void PrintTo(const CodePageCase &c, std::ostream *out)
{
    *out << "byte " << c.bytes.toHex().constData();
}

class Windows1252Table : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(Windows1252Table, DecodesOneByte)
{
    const QString text = fromWindows1252(GetParam().bytes);
    // One byte must decode to exactly one UTF-16 unit.
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.at(0).unicode(), GetParam().expected);
}

// 0x80 to 0x9F map to characters outside Latin-1, except unassigned 0x81, which keeps its own
// code; from 0xA0 upward the byte equals its code point.
INSTANTIATE_TEST_SUITE_P(Bytes, Windows1252Table,
                         ::testing::Values(CodePageCase{"A", u'A'},
                                           CodePageCase{"\x80", u'\u20AC'},  // euro
                                           CodePageCase{"\x81", u'\u0081'},  // unassigned
                                           CodePageCase{"\x92", u'\u2019'},  // right quote
                                           CodePageCase{"\x9F", u'\u0178'},  // Y diaeresis
                                           CodePageCase{"\xA0", u'\u00A0'},
                                           CodePageCase{"\xE0", u'\u00E0'},  // à
                                           CodePageCase{"\xFF", u'\u00FF'}),
                         [](const auto &info) {
                             // The case is named by its byte in hex, for example Byte80; the uchar
                             // cast stops high bytes becoming negative.
                             return "Byte" + QByteArray::number(uchar(info.param.bytes.at(0)), 16).toStdString();
                         });
}
