/*
 * Checks the naming rules for lesson entries. lessonFileKind decides whether a file name is a
 * picture, a recording or neither, and isLessonName decides which folder names are accepted.
 * isSpellingOf matches raw name bytes against a listed name, and lessonFileWord reduces a file
 * name to its word. Each table row pairs an input with its expected answer and streams the input
 * into the failure message, so a failing row names itself.
 */
#include "platform/lesson_entry_rules.h"

#include <gtest/gtest.h>

namespace {
TEST(LessonEntryRules, TheNamingRule)
{
    // A nullopt kind means the name is refused. The refused rows cover a hyphen in a recording's
    // name, an extra trailing extension, no extension, a leading dot, a leading or trailing
    // hyphen, two hyphens, a space, a digit, path separators and a bare extension.
    const struct
    {
        const char *name;
        std::optional<LessonFileKind> kind;
    } cases[] = {
        {"GAT-TO.gif", LessonFileKind::Picture},
        {"GAT_TO.JPEG", LessonFileKind::Picture},
        {"CITTÀ-DE.webp", LessonFileKind::Picture},
        {"SOLE.svg", LessonFileKind::Picture},
        {"A-PE.emf", LessonFileKind::Picture},
        {"GATTO.wav", LessonFileKind::Recording},
        {"Gatto.WAVE", LessonFileKind::Recording},
        {"COMPLIMENTI.WAV", LessonFileKind::Recording},
        {"GAT-TO.wav", std::nullopt},
        {"GAT-TO.gif.sh", std::nullopt},
        {"GAT-TO.exe", std::nullopt},
        {"GAT-TO", std::nullopt},
        {".GAT-TO.gif", std::nullopt},
        {"-GATTO.gif", std::nullopt},
        {"GATTO-.gif", std::nullopt},
        {"GA-T-TO.gif", std::nullopt},
        {"GAT TO.gif", std::nullopt},
        {"GAT1.gif", std::nullopt},
        {"../GAT-TO.gif", std::nullopt},
        {"Lezione/GAT-TO.gif", std::nullopt},
        {"GAT\\TO.gif", std::nullopt},
        {".gif", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lessonFileKind(QString::fromUtf8(c.name)), c.kind) << c.name;
    // A 300-letter word with an accepted extension is still refused, so a length cap applies on
    // top of the pattern.
    EXPECT_FALSE(lessonFileKind(QString(300, u'A') + QStringLiteral(".gif")));
}

TEST(LessonEntryRules, LessonNames)
{
    for (const char *name : {"Animali", "Frutta e verdura", "Città 2"})
        EXPECT_TRUE(isLessonName(QString::fromUtf8(name))) << name;
    // Empty, blank, hidden, parent-folder, path-like and control-character names are all refused.
    for (const char *name : {"", "  ", ".nascosta", "..", "a/b", "a\\b", "riga\nnuova", "tab\t"})
        EXPECT_FALSE(isLessonName(QString::fromUtf8(name))) << name;
    // 101 letters is already too long for a lesson name.
    EXPECT_FALSE(isLessonName(QString(101, u'a')));
}

TEST(LessonEntryRules, SpellingsAndWords)
{
    // The first argument is the raw bytes of a name on disk. Both byte spellings of the same name
    // match, but a path prefix or a change of letter case does not.
    EXPECT_TRUE(isSpellingOf("CITT\xC3\x80-DE.gif", QStringLiteral("CITTÀ-DE.gif")));
    EXPECT_TRUE(isSpellingOf("CITT\xC0-DE.gif", QStringLiteral("CITTÀ-DE.gif")));
    EXPECT_FALSE(isSpellingOf("../CITT\xC0-DE.gif", QStringLiteral("CITTÀ-DE.gif")));
    EXPECT_FALSE(isSpellingOf("citt\xC0-de.gif", QStringLiteral("CITTÀ-DE.gif")));
    // The word is the name without its extension and without the syllable mark, in lower case.
    EXPECT_EQ(lessonFileWord(QStringLiteral("GAT-TO.gif")), QStringLiteral("gatto"));
    EXPECT_EQ(lessonFileWord(QStringLiteral("GATTO.wave")), QStringLiteral("gatto"));
    EXPECT_EQ(lessonFileWord(QStringLiteral("GAT_TO.jpeg")), QStringLiteral("gatto"));
}
}
