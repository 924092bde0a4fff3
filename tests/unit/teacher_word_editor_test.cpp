// The word field of a new word or a rename: what it says, and when.
#include "qt_app.h"
#include "modal_driver.h"
#include "teacher/word_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// One case of the parameterized test: the text typed into the word field and what the editor must
// show once it is typed.
struct Typed
{
    const char *name;
    QString typed;
    // A piece of what the line under the word says; empty for nothing shown.
    QString says;
    // Whether the editor offers a split into syllables, i.e. syllables() holds a value.
    bool split;
    // Whether at least one of the two buttons that move the split is enabled.
    bool arrows;
};

// Lets gtest name a failing case by its name instead of printing its fields.
void PrintTo(const Typed &c, std::ostream *out)
{
    *out << c.name;
}

class WordEditorSays : public testing::TestWithParam<Typed>
{
};

TEST_P(WordEditorSays, WhatIsWrongWithTheWordOnceSomethingIsTyped)
{
    const Typed &c = GetParam();
    ensureApplication();
    WordEditor editor;
    editor.show();
    auto *edit = child<QLineEdit>(&editor, "wordEdit");
    QTest::keyClicks(edit, c.typed);
    // The first typed text, then the field emptied again: both are shown as they stand.
    auto *problem = child<QLabel>(&editor, "wordProblem");
    // The problem label must be visible exactly when the case expects a message, and its text is
    // printed on a mismatch.
    EXPECT_EQ(problem->isVisible(), !c.says.isEmpty()) << qPrintable(problem->text());
    if (!c.says.isEmpty()) {
        EXPECT_TRUE(problem->text().contains(c.says)) << qPrintable(problem->text());
    }
    EXPECT_EQ(editor.syllables().has_value(), c.split);
    // The arrows are checked apart from the split: "farfalla" expects them enabled while
    // syllables() is empty.
    EXPECT_EQ(child<QToolButton>(&editor, "splitEarlier")->isEnabled() ||
                  child<QToolButton>(&editor, "splitLater")->isEnabled(),
              c.arrows);
}

// The lambda names each generated test after Typed::name, so a failure reads as e.g.
// Teacher/WordEditorSays.OneSyllable.
INSTANTIATE_TEST_SUITE_P(
    Teacher, WordEditorSays,
    testing::Values(
        // The empty field shows its example, not a fault in red.
        Typed{"NothingTyped", QString(), QString(), false, false},
        Typed{"OnlySpaces", QStringLiteral("   "), QString(), false, false},
        Typed{"TwoSyllables", QStringLiteral("gatto"), QString(), true, true},
        Typed{"OneSyllable", QStringLiteral("sci"), QStringLiteral("«SCI» ha una sola sillaba"), false, false},
        Typed{"OneSyllableWithAnAccent", QStringLiteral("tre"), QStringLiteral("«TRE» ha una sola sillaba"), false,
              false},
        Typed{"ThreeSyllablesSplitByHand", QStringLiteral("farfalla"), QStringLiteral("non ha due sillabe"), false,
              true},
        Typed{"ElidedArticle", QStringLiteral("l'ape"),
              QStringLiteral("Scrivi la parola senza l'articolo: APE, non L'APE."), false, false},
        Typed{"ArticleApart", QStringLiteral("il cane"),
              QStringLiteral("Scrivi la parola senza l'articolo: CANE, non IL CANE."), false, false}),
    [](const testing::TestParamInfo<Typed> &info) { return std::string(info.param.name); });

// After "x1" shows a problem, two backspaces empty the field. The label hides like on a fresh
// editor, yet problem() still reports the missing word, so a hidden label does not mean the word
// is acceptable.
TEST(WordEditor, AWordTypedAndErasedIsNoFaultEither)
{
    ensureApplication();
    WordEditor editor;
    editor.show();
    auto *edit = child<QLineEdit>(&editor, "wordEdit");
    QTest::keyClicks(edit, QStringLiteral("x1"));
    auto *problem = child<QLabel>(&editor, "wordProblem");
    EXPECT_TRUE(problem->isVisible());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_FALSE(problem->isVisible()) << qPrintable(problem->text());
    EXPECT_EQ(editor.problem(), QStringLiteral("Scrivi la parola.")) << "still the reason there is no word";
}

} // namespace
