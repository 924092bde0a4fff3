/*
 * These tests check when the board opens its help, info and options dialogs. The BoardFixture
 * collects each modal dialog's title in modalShown, so a test compares that list. On the first run
 * activationHook opens the help once and writes First=0 to the INI. A later start reads the marker
 * and stays quiet. F1 and the options button open their dialogs at any time, and afterwards the
 * prize pictures are loaded, including pictures added after the start. The help button shows a
 * two-entry menu, and each entry opens its own panel.
 */
#include "board_fixture.h"
#include "help/form3.h"
#include "help/help_window.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
TEST(BoardHelp, TheFirstRunOpensTheHelpOnceAndMarksIt)
{
    BoardFixture f;
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    board->activationHook();
    EXPECT_EQ(f.modalShown, QStringList{QStringLiteral("Bolmarindo Help")});
    EXPECT_TRUE(f.program.readIni().contains("First=0"));
    // A second activation in the same run must not show the help again, so the list keeps one
    // title.
    board->activationHook();
    EXPECT_EQ(f.modalShown.size(), 1);
    board->close();

    // The next start reads the marker where the last one wrote it.
    board.reset();
    // The old board is destroyed first, so the new start reads the INI that the first board wrote.
    auto again = f.start();
    ASSERT_NE(again, nullptr);
    again->activationHook();
    EXPECT_EQ(f.modalShown.size(), 1);
    again->close();
    // Closing the second board must leave the marker in place.
    EXPECT_TRUE(f.program.readIni().contains("First=0"));
}

TEST(BoardHelp, F1OpensTheHelpAtAnyTimeAndTheBoardIsActivatedAgain)
{
    BoardFixture f;
    f.program.writeIni("[Opzioni]\nFirst=0\n");
    f.program.addPrize(QStringLiteral("A.bmp"), 20, 20);
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    board->activationHook();
    EXPECT_TRUE(f.modalShown.isEmpty());
    EXPECT_FALSE(board->prizes().loaded());
    // A second prize picture arrives while the game runs; the next activation loads both.
    f.program.addPrize(QStringLiteral("B.bmp"), 20, 20);
    // Dealing is switched on before F1, and the test expects the round still to be dealing after
    // the help closes.
    board->round().setDealing(true);
    QTest::keyClick(board.get(), Qt::Key_F1);
    EXPECT_EQ(f.modalShown, QStringList{QStringLiteral("Bolmarindo Help")});
    EXPECT_TRUE(board->round().dealing());
    // B.bmp was added after start, yet the prizes count as loaded after F1, so activation after
    // the dialog reads the folder again.
    EXPECT_TRUE(board->prizes().loaded());
}

TEST(BoardHelp, TheHelpButtonPopsUpTheMenuWhoseEntriesOpenEachPanel)
{
    BoardFixture f;
    f.program.writeIni("[Opzioni]\nFirst=0\n");
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    QTest::mouseClick(board->Command5, Qt::LeftButton, {}, QPoint(12, 12));
    ASSERT_NE(board->help().form(), nullptr);
    QMenu *menu = board->help().form()->helpMenu();
    EXPECT_TRUE(menu->isVisible());
    const QList<QAction *> entries = menu->actions();
    // Exactly two entries, Aiuto... then Info su..., in that order.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Aiuto..."));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Info su..."));
    menu->hide();
    // The entries are triggered directly, Info first, and modalShown keeps the order of the
    // triggers.
    entries[1]->trigger();
    entries[0]->trigger();
    EXPECT_EQ(f.modalShown, (QStringList{QStringLiteral("Bolmarindo Info"), QStringLiteral("Bolmarindo Help")}));
}
}

namespace {
TEST(BoardOptions, TheOptionsButtonOpensTheDialogAndTheBoardIsActivatedAgain)
{
    BoardFixture f;
    f.program.writeIni("[Opzioni]\nFirst=0\n");
    f.program.addPrize(QStringLiteral("A.bmp"), 20, 20);
    f.program.addPrize(QStringLiteral("B.bmp"), 20, 20);
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->prizes().loaded());
    // Before the click no prize is loaded. After the options dialog closes, both A.bmp and B.bmp
    // are loaded.
    QTest::mouseClick(board->Command4, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(f.modalShown, QStringList{QStringLiteral("Opzioni Testo")});
    EXPECT_TRUE(board->prizes().loaded());
}
}
