// The board by touch: several fingers drag at once, with the mouse too; a
// cancelled touch lets go; taps pop balloons and press the toolbar's controls.
#include "board_fixture.h"
#include "app/card_array.h"
#include "app/half_card.h"
#include "round/pair_rules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTouchEvent>
#include <gtest/gtest.h>

namespace {
// The offset inside a card where fingers and the mouse grab it. A card's corner plus Grip is the
// touch point, so positions compare by corner.
const QPoint Grip(10, 10);

QPointingDevice *touchScreen()
{
    // A touch device is made once and shared by every test, because QTest touch events need one.
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

QStringList pictures(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral("W%1-X.bmp").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

struct Touch : ::testing::Test
{
    // A board with a round of so many pairs dealt, laid out apart; none for 0.
    void start(int pairs)
    {
        // The last case's board goes before the sound and clock it was given.
        board.reset();
        // At least one picture even for zero pairs, because a folder without pictures stops the
        // load, as the installed-board tests show.
        fixture = std::make_unique<BoardFixture>(pictures(std::max(pairs, 1)));
        fixture->program.writeIni("[Opzioni]\nFirst=0\n");
        // COMPLIMENTI.WAV is the file whose playing the tests count when a round ends.
        fixture->program.addWordFile(QStringLiteral("COMPLIMENTI.WAV"));
        board = fixture->start();
        ASSERT_NE(board, nullptr);
        if (pairs == 0)
            return;
        // The pair count is chosen in Combo1, then Command1 deals. The round must hold exactly
        // that many pairs.
        board->Combo1->setCurrentIndex(board->Combo1->findText(QString::number(pairs)));
        QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
        ASSERT_EQ(board->round().pairsLeft(), pairs);
        // Pair n's left half in a grid of five a row, its right half below and to its right.
        for (int n = 0; n < pairs; ++n) {
            // For n = 7: row 1, column 2, so the left half is at (420, 410) and the right half at
            // (500, 570).
            const QPoint left(20 + (n % 5) * 200, 80 + (n / 5) * 330);
            place(leftHalfOf(n), left);
            place(rightHalfOf(n), left + QPoint(80, 160));
        }
        // The log is cleared after the deal, so the counts see only sounds from the test itself.
        fixture->sound.played.clear();
    }

    // The round's rectangle and the widget are moved together so that hit tests and drawing agree.
    void place(int index, QPoint at)
    {
        board->round().moveTo(index, at);
        card(index)->move(at);
    }

    HalfCard *card(int index) { return board->Picture1->at(index); }
    QPoint corner(int index) { return board->round().rect(index).topLeft(); }
    // Where pair n's right half joins its left half edge to edge.
    QPoint beside(int pair) { return corner(leftHalfOf(pair)) + QPoint(65, 0); }

    int played(const QString &file)
    {
        int n = 0;
        for (const auto &p : fixture->sound.played)
            n += QFileInfo(p.path).fileName() == file;
        return n;
    }
    // Counts log entries with no path that were not waited on. The balloon test expects one of
    // these for each popped balloon.
    int pops()
    {
        int n = 0;
        for (const auto &p : fixture->sound.played)
            n += p.path.isEmpty() && !p.wait;
        return n;
    }

    std::unique_ptr<BoardFixture> fixture;
    std::unique_ptr<Form1> board;
};

TEST_F(Touch, SeveralFingersDragTheirPiecesAtOnceAndTheRoundEndsOnce)
{
    const struct Case
    {
        int fingers;
        int pairs;
    } cases[] = {{2, 3}, {3, 3}, {10, 10}};
    for (const Case &c : cases) {
        start(c.pairs);
        const QString name = QStringLiteral("%1 fingers").arg(c.fingers);
        QList<QPoint> from, to;
        for (int n = 0; n < c.fingers; ++n) {
            from << corner(rightHalfOf(n));
            to << beside(n);
        }
        auto press = QTest::touchEvent(board.get(), touchScreen());
        for (int n = 0; n < c.fingers; ++n)
            press.press(n, from[n] + Grip);
        press.commit();
        for (int n = 0; n < c.fingers; ++n)
            EXPECT_EQ(board->round().heldBy(n), rightHalfOf(n)) << name.toStdString() << ", finger " << n;

        // Halfway, then beside the left halves: every card follows its own finger.
        for (int step : {1, 2}) {
            auto move = QTest::touchEvent(board.get(), touchScreen());
            for (int n = 0; n < c.fingers; ++n)
                move.move(n, from[n] + (to[n] - from[n]) * step / 2 + Grip);
            move.commit();
            for (int n = 0; n < c.fingers; ++n)
                EXPECT_EQ(card(rightHalfOf(n))->pos(), from[n] + (to[n] - from[n]) * step / 2)
                    << name.toStdString() << ", finger " << n << ", step " << step;
        }
        // No pair joins while the fingers move; joining waits for the lift.
        EXPECT_EQ(board->round().pairsLeft(), c.pairs) << name.toStdString();

        // Every finger lifts in the same instant.
        auto lift = QTest::touchEvent(board.get(), touchScreen());
        for (int n = 0; n < c.fingers; ++n)
            lift.release(n, to[n] + Grip);
        lift.commit();
        // processEvents lets work queued by the lift run before the checks.
        QCoreApplication::processEvents();
        for (int n = 0; n < c.fingers; ++n) {
            EXPECT_FALSE(board->Picture1->exists(rightHalfOf(n))) << name.toStdString() << ", pair " << n;
            EXPECT_EQ(card(leftHalfOf(n))->width(), 130) << name.toStdString() << ", pair " << n;
            EXPECT_EQ(board->round().heldBy(n), -1) << name.toStdString();
        }
        EXPECT_EQ(board->round().pairsLeft(), c.pairs - c.fingers) << name.toStdString();
        // Several pairs joining in one event must still play the compliment once, and only when no
        // pair is left.
        EXPECT_EQ(played(QStringLiteral("COMPLIMENTI.WAV")), c.fingers == c.pairs ? 1 : 0) << name.toStdString();
        board->close();
    }
}

TEST_F(Touch, AFingerAndTheMouseDragTogetherAndNeitherTakesTheOthersPiece)
{
    start(3);
    const int right0 = rightHalfOf(0);
    const int right1 = rightHalfOf(1);
    // Finger 0 takes right0 before the mouse tries it.
    QTest::touchEvent(board.get(), touchScreen()).press(0, corner(right0) + Grip);
    // The mouse cannot take the finger's piece.
    QTest::mousePress(card(right0), Qt::LeftButton, {}, Grip);
    QTest::mouseMove(card(right0), Grip + QPoint(100, 100));
    QTest::mouseRelease(card(right0), Qt::LeftButton, {}, Grip + QPoint(100, 100));
    // The mouse drag leaves right0 held by finger 0, so the mouse got nothing.
    EXPECT_EQ(board->round().holder(right0), 0);

    QTest::mousePress(card(right1), Qt::LeftButton, {}, Grip);
    EXPECT_EQ(board->round().heldBy(Round::MousePointer), right1);
    // Nor the finger the mouse's.
    QTest::touchEvent(board.get(), touchScreen()).stationary(0).press(1, corner(right1) + QPoint(20, 20));
    EXPECT_EQ(board->round().heldBy(1), -1);

    const QPoint to0 = beside(0);
    const QPoint to1 = beside(1);
    QTest::touchEvent(board.get(), touchScreen()).move(0, to0 + Grip).stationary(1);
    // The mouse target is relative to the card's own position, so Grip plus the offset brings the
    // card's corner to to1.
    QTest::mouseMove(card(right1), Grip + (to1 - card(right1)->pos()));
    EXPECT_EQ(card(right0)->pos(), to0);
    EXPECT_EQ(card(right1)->pos(), to1);

    // Finger 1 held nothing, so its release changes nothing. Finger 0's lift joins pair 0 while
    // the mouse still holds right1.
    QTest::touchEvent(board.get(), touchScreen()).release(0, to0 + Grip).release(1, corner(right1) + QPoint(20, 20));
    QCoreApplication::processEvents();
    EXPECT_FALSE(board->Picture1->exists(right0));
    EXPECT_EQ(board->round().heldBy(Round::MousePointer), right1);
    ASSERT_TRUE(board->Picture1->exists(right1));
    // The mouse release joins pair 1, leaving 3 - 2 = 1 pair.
    QTest::mouseRelease(card(right1), Qt::LeftButton, {}, Grip);
    EXPECT_FALSE(board->Picture1->exists(right1));
    EXPECT_EQ(board->round().pairsLeft(), 1);
}

TEST_F(Touch, ACancelledTouchDropsEveryPieceWhereItStandsWithoutJoining)
{
    const struct Case
    {
        const char *name;
        // Two ways of cancelling: a TouchCancel sent to the board, and the application being
        // deactivated.
        std::function<void(Form1 &)> cancel;
    } cases[] = {
        {"TouchCancel",
         [](Form1 &board) {
             QTouchEvent cancel(QEvent::TouchCancel, touchScreen());
             QCoreApplication::sendEvent(&board, &cancel);
         }},
        {"the program deactivated",
         [](Form1 &) {
             QEvent deactivate(QEvent::ApplicationDeactivate);
             QCoreApplication::sendEvent(qApp, &deactivate);
         }},
    };
    for (const auto &c : cases) {
        start(3);
        QTest::touchEvent(board.get(), touchScreen())
            .press(0, corner(rightHalfOf(0)) + Grip)
            .press(1, corner(rightHalfOf(1)) + Grip);
        const QPoint to0 = beside(0);
        const QPoint to1 = beside(1);
        QTest::touchEvent(board.get(), touchScreen()).move(0, to0 + Grip).move(1, to1 + Grip);
        c.cancel(*board);
        EXPECT_EQ(board->round().heldBy(0), -1) << c.name;
        EXPECT_EQ(board->round().heldBy(1), -1) << c.name;
        // The fingers' later moves and lifts do nothing: no piece follows, none joins.
        QTest::touchEvent(board.get(), touchScreen()).move(0, to0 + Grip + QPoint(0, 3)).move(1, to1 + Grip);
        QTest::touchEvent(board.get(), touchScreen()).release(0, to0 + Grip).release(1, to1 + Grip);
        QCoreApplication::processEvents();
        ASSERT_EQ(board->round().pairsLeft(), 3) << c.name;
        EXPECT_EQ(card(rightHalfOf(0))->pos(), to0) << c.name;
        EXPECT_EQ(card(rightHalfOf(1))->pos(), to1) << c.name;
        // A new finger takes a dropped piece again.
        QTest::touchEvent(board.get(), touchScreen()).press(4, to1 + Grip);
        EXPECT_EQ(board->round().heldBy(4), rightHalfOf(1)) << c.name;
        QTest::touchEvent(board.get(), touchScreen()).release(4, to1 + Grip);
        board->close();
    }
}

TEST_F(Touch, TapsPopTheBalloonsUnderEachFingerOnlyDuringTheShow)
{
    start(0);
    board->flight().start();
    // Finger 0 at (130, 130) lies inside both the first (100 to 150) and the second (120 to 170)
    // balloon. Finger 1 at (420, 120) lies only in the third, so the first lift pops 3.
    board->flight().assign({Balloon{0, QRect(100, 100, 50, 50), true, -2},
                            Balloon{1, QRect(120, 120, 50, 50), true, -3},
                            Balloon{0, QRect(400, 100, 50, 50), true, -4},
                            Balloon{1, QRect(700, 500, 50, 50), true, -4}});
    // Two fingers in the same instant: the first over two balloons, the second over one.
    QTest::touchEvent(board.get(), touchScreen()).press(0, QPoint(130, 130)).press(1, QPoint(420, 120));
    QTest::touchEvent(board.get(), touchScreen()).release(0, QPoint(130, 130)).release(1, QPoint(420, 120));
    EXPECT_EQ(pops(), 3);
    for (int i : {0, 1, 2})
        EXPECT_FALSE(board->flight().balloons()[size_t(i)].Alive) << i;
    EXPECT_TRUE(board->flight().balloons()[3].Alive);
    // A finger joining the others later pops too.
    QTest::touchEvent(board.get(), touchScreen()).press(2, QPoint(300, 600));
    // (300, 600) hits no balloon, while (710, 510) hits the fourth, bringing the pops to 4.
    QTest::touchEvent(board.get(), touchScreen()).stationary(2).press(3, QPoint(710, 510));
    QTest::touchEvent(board.get(), touchScreen()).release(2, QPoint(300, 600)).release(3, QPoint(710, 510));
    EXPECT_EQ(pops(), 4);
    EXPECT_FALSE(board->flight().balloons()[3].Alive);

    // Outside the show a tap on the empty board does nothing.
    board->flight().stop();
    fixture->sound.played.clear();
    // This is the fourth balloon's old place, tapped after the show has stopped.
    QTest::touchEvent(board.get(), touchScreen()).press(0, QPoint(720, 520));
    QTest::touchEvent(board.get(), touchScreen()).release(0, QPoint(720, 520));
    EXPECT_TRUE(fixture->sound.played.isEmpty());
    EXPECT_EQ(board->round().heldBy(0), -1);
}

TEST_F(Touch, TheToolbarsButtonsAndDropDownsWorkByTap)
{
    start(0);
    board->Combo1->setCurrentIndex(board->Combo1->findText(QStringLiteral("1")));
    // The tap is sent to the board at the button's position. Dealing one pair shows the tap
    // reached Command1.
    const QPoint start = board->Command1->geometry().center();
    QTest::touchEvent(board.get(), touchScreen()).press(0, start);
    QTest::touchEvent(board.get(), touchScreen()).release(0, start);
    EXPECT_EQ(board->round().pairsLeft(), 1) << "Avvia deals";

    const QPoint choice = board->Combo1->mapTo(board.get(), board->Combo1->rect().center());
    QTest::touchEvent(board.get(), touchScreen()).press(0, choice);
    QTest::touchEvent(board.get(), touchScreen()).release(0, choice);
    EXPECT_TRUE(board->Combo1->view()->isVisible()) << "the picture count opens";
    board->Combo1->hidePopup();

    // Check1 must be visible, because a tap on a hidden control could not reach it.
    const QPoint mute = board->Check1->mapTo(board.get(), board->Check1->rect().center());
    ASSERT_TRUE(board->Check1->isVisible());
    QTest::touchEvent(board.get(), touchScreen()).press(0, mute);
    QTest::touchEvent(board.get(), touchScreen()).release(0, mute);
    EXPECT_TRUE(board->muted());
}
}
