/*
 * Drives the picture-matching board through its fixture: it deals pairs of picture halves, drags
 * right halves onto left ones, and checks what the board, the round and the recorded sounds and
 * pauses show afterwards. The Round fixture builds a BoardFixture from a list of picture names and
 * can write settings text before start. It keeps the started board, and its helpers pick a count
 * and press the deal button, fetch halves by index, drag or click them at a fixed grip, and read
 * back played sounds. Halves live in Picture1 in pairs: an even index holds a left half and the
 * next odd index holds its right half. Tests that act in the middle of a deal hook pacing.onYield,
 * which runs while the deal is still going, and clear it afterwards.
 */
#include "board_fixture.h"
#include "app/card_array.h"
#include "app/half_card.h"
#include "game/joiner.h"
#include "game/random.h"
#include "game/words.h"
#include "platform/colour.h"
#include "settings/option_values.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
// The left half is at x 100 with width 65, so its right edge is at 165; the right half starts gap
// pixels beyond that and dy pixels lower. Both gap and dy must lie within snap, with either sign
// and the ends included. At snap 5, a gap of 5 with dy 5 joins, but a gap of 6 or -6, or a dy of 6
// or -6, does not. At snap 0, only halves edge to edge at the same height join.
TEST(JoinTest, GapAndHeightWithinSnap)
{
    struct Case { int snap; int gap; int dy; bool joins; };
    const Case cases[] = {
        {5, 5, 5, true},  {5, 0, 0, true},   {5, 6, 0, false}, {5, -6, 0, false},
        {5, -5, -5, true}, {5, 0, 6, false}, {0, 0, 0, true},  {0, 1, 0, false}, {0, 0, 1, false},
        // A right half above its left half is as far from it as one below.
        {5, 0, -6, false}, {5, 0, -150, false}, {0, 0, -1, false},
    };
    for (const Case c : cases) {
        const QRect left(100, 100, 65, 150);
        const QRect right(165 + c.gap, 100 + c.dy, 65, 150);
        EXPECT_EQ(halvesJoin(left, right, c.snap), c.joins) << c.snap << " " << c.gap << " " << c.dy;
    }
}

// Builds n names W00-X.bmp, W01-X.bmp and so on, with the number zero-padded to two digits, so
// twelve names run up to W11-X.bmp and each name has one hyphen between its two parts.
QStringList pictures(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral("W%1-X.bmp").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

struct Round : ::testing::Test
{
    void start(const QStringList &names, const QByteArray &ini = QByteArray())
    {
        fixture = std::make_unique<BoardFixture>(names);
        // Settings text is written only when given, and before the board starts, so the board
        // finds it at start-up.
        if (!ini.isEmpty())
            fixture->program.writeIni(ini);
        board = fixture->start();
        ASSERT_NE(board, nullptr);
    }

    // Selects the entry whose text is count and presses the deal button; a count missing from the
    // list makes findText return -1, which clears the selection.
    void deal(const QString &count)
    {
        board->Combo1->setCurrentIndex(board->Combo1->findText(count));
        QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    }

    // Even indexes are left halves, and the next odd index is the matching right half.
    HalfCard *card(int index) { return board->Picture1->at(index); }

    // Collects the tags of left halves only, in index order; before a join, a left half's tag
    // names the picture file it was dealt from, which leftHalfOf also relies on.
    QStringList dealtTags()
    {
        QStringList tags;
        for (int i : board->Picture1->indexes())
            if (i % 2 == 0)
                tags << card(i)->tag();
        return tags;
    }

    // Drags a piece with the left button so that its top-left corner lands at `to`.
    void drag(HalfCard *piece, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        // Press and release land on the same grip in the piece's own coordinates. The move shifts
        // the pointer by to minus the piece's position, so afterwards the grip is again under the
        // pointer. For example, a piece at (200,80) sent to (265,83) gets the pointer moved to
        // (75,13), a shift of (65,3).
        const QPoint grip(10, 10);
        QTest::mousePress(piece, Qt::LeftButton, keys, grip);
        QTest::mouseMove(piece, grip + (to - piece->pos()));
        QTest::mouseRelease(piece, Qt::LeftButton, keys, grip);
    }

    void click(HalfCard *piece, Qt::MouseButton button, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(piece, button, keys, QPoint(10, 10));
    }

    // Names each played sound by its file name, or pop where no path was given, and adds /wait
    // when the board waited for it to end; so each dealt pair reads pop/wait.
    QStringList spoken()
    {
        QStringList names;
        for (const auto &p : fixture->sound.played)
            names << (p.path.isEmpty() ? QStringLiteral("pop") : QFileInfo(p.path).fileName())
                         + (p.wait ? QStringLiteral("/wait") : QString());
        return names;
    }

    // A deal that dealt nothing ends no round: not even the praise's pause that starts its end.
    void expectNoRoundEnded()
    {
        EXPECT_FALSE(board->round().over());
        EXPECT_TRUE(fixture->pacing.sleeps.isEmpty()) << fixture->pacing.sleeps.size();
    }

    // start replaces both members; tests that call start more than once close and reset board
    // first.
    std::unique_ptr<BoardFixture> fixture;
    std::unique_ptr<Form1> board;
};

// Twelve pictures and a deal of ten give twenty halves at indexes 0 to 19. Left halves get x from
// 0 to 422 and right halves x from 537 to 959, all with y from 50 to 200. Each right half carries
// its left half's tag.
TEST_F(Round, ADealPlacesHalvesInTheirZonesOnIndexedPairs)
{
    start(pictures(12));
    deal(QStringLiteral("10"));
    EXPECT_EQ(board->Picture1->count(), 20);
    EXPECT_TRUE(board->Picture1->exists(0) && board->Picture1->exists(1));
    EXPECT_TRUE(board->Picture1->exists(18) && board->Picture1->exists(19));
    for (int i : board->Picture1->indexes()) {
        const HalfCard *half = card(i);
        EXPECT_TRUE(half->isVisible());
        EXPECT_EQ(half->size(), QSize(65, 150));
        EXPECT_GE(half->y(), 50);
        EXPECT_LE(half->y(), 200);
        if (i % 2 == 0) {
            EXPECT_GE(half->x(), 0);
            EXPECT_LE(half->x(), 422);
        } else {
            EXPECT_GE(half->x(), 537);
            EXPECT_LE(half->x(), 959);
            EXPECT_EQ(half->tag(), card(i - 1)->tag());
        }
    }
    // After a full deal, all ten pairs are still open, the button reads Avvia again and PicTool is
    // enabled.
    EXPECT_EQ(board->round().pairsLeft(), 10);
    EXPECT_EQ(board->Command1->text(), QStringLiteral("Avvia"));
    EXPECT_TRUE(board->PicTool->isEnabled());
    // Ten pops, each waited for.
    EXPECT_EQ(spoken(), QStringList(10, QStringLiteral("pop/wait")));
}

// The first deal shows ten of twelve pictures, all different. The next deal must start with the
// two left out, so its first two tags are unseen and differ from each other; the rest of that deal
// is not checked.
TEST_F(Round, TheNextDealBringsThePicturesNotYetShown)
{
    start(pictures(12));
    deal(QStringLiteral("10"));
    const QStringList first = dealtTags();
    EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), 10);
    deal(QStringLiteral("10"));
    const QStringList second = dealtTags();
    const QSet<QString> seen(first.begin(), first.end());
    EXPECT_FALSE(seen.contains(second.at(0)));
    EXPECT_FALSE(seen.contains(second.at(1)));
    EXPECT_NE(second.at(0), second.at(1));
}

TEST_F(Round, AStopAfterTheThirdPairKeepsThreePairs)
{
    start(pictures(12));
    // Once six halves (three pairs) are out, a second press of the button stops the deal; the hook
    // is cleared afterwards so that later yields press nothing.
    fixture->pacing.onYield = [this] {
        if (board->round().dealing() && board->Picture1->count() == 6)
            QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    };
    board->Combo1->setCurrentIndex(board->Combo1->findText(QStringLiteral("10")));
    QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    fixture->pacing.onYield = nullptr;
    EXPECT_EQ(board->Picture1->count(), 6);
    EXPECT_EQ(board->round().pairsLeft(), 3);
    EXPECT_EQ(board->Command1->text(), QStringLiteral("Avvia"));
    EXPECT_TRUE(board->PicTool->isEnabled());
    EXPECT_FALSE(board->round().dealing());
}

TEST_F(Round, TheStripIsDisabledAndTheButtonReadsFermaWhileDealing)
{
    start(pictures(3));
    QStringList seen;
    // There is one yield per dealt pair, so three pairs give three records, each with the button
    // reading Ferma and PicTool disabled.
    fixture->pacing.onYield = [&] {
        if (board->round().dealing())
            seen << board->Command1->text() + (board->PicTool->isEnabled() ? "+" : "-");
    };
    deal(QStringLiteral("3"));
    EXPECT_EQ(seen, QStringList(3, QStringLiteral("Ferma-")));
}

TEST_F(Round, EscDuringADealStopsItAndTheProgramRuns)
{
    start(pictures(5));
    // Esc pressed once the first pair is out stops the deal with one pair on the board, and the
    // window stays visible, so Esc ends the deal but not the program.
    fixture->pacing.onYield = [this] {
        if (board->round().dealing() && board->Picture1->count() == 2)
            QTest::keyClick(board.get(), Qt::Key_Escape);
    };
    deal(QStringLiteral("5"));
    EXPECT_EQ(board->round().pairsLeft(), 1);
    EXPECT_TRUE(board->isVisible());
}

TEST_F(Round, AnEmptyChoiceDealsNothing)
{
    // Indice=7 names an entry that the list built from three pictures lacks, so the choice starts
    // empty at index -1.
    start(pictures(3), "[Opzioni]\nIndice=7\n");
    EXPECT_EQ(board->Combo1->currentIndex(), -1);
    // Pauses from start-up are dropped, so that expectNoRoundEnded judges only what the press did.
    fixture->pacing.sleeps.clear();
    QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    EXPECT_EQ(board->round().pairsLeft(), 0);
    // A deal that dealt nothing leaves Picture1 with a count of 1, which the emptied-folder test
    // also finds.
    EXPECT_EQ(board->Picture1->count(), 1);
    EXPECT_EQ(board->Command1->text(), QStringLiteral("Avvia"));
    expectNoRoundEnded();
}

TEST_F(Round, TheEndsOfTheRandomRangePlaceHalvesOnTheirZonesEdges)
{
    // The smallest draw and the largest below 1 give the ends of every range.
    struct Case { const char *name; double draw; int leftX; int rightX; int y; };
    const Case cases[] = {
        {"smallest draw", 0.0, 0, 537, 50},
        {"largest draw", std::nextafter(1.0, 0.0), 422, 959, 200},
    };
    start(pictures(12));
    for (const Case &c : cases) {
        // Every draw during this deal returns the case's value; setting an empty source right
        // after the deal clears the fixed value before the next case.
        Random::setSource([&c] { return c.draw; });
        deal(QStringLiteral("10"));
        Random::setSource({});
        ASSERT_EQ(board->Picture1->count(), 20) << c.name;
        for (int i : board->Picture1->indexes()) {
            // Draw 0.0 gives left x 0, right x 537 and y 50; the largest draw below 1 gives 422,
            // 959 and 200, the far ends of the ranges that the first deal test allows.
            EXPECT_EQ(card(i)->x(), i % 2 == 0 ? c.leftX : c.rightX) << c.name << ", half " << i;
            EXPECT_EQ(card(i)->y(), c.y) << c.name << ", half " << i;
        }
    }
}

TEST_F(Round, CaptionsAndPicturesAreDrawnOnTheHalves)
{
    start({QStringLiteral("GAT-TO.bmp")});
    deal(QStringLiteral("1"));
    const QImage left = card(0)->surface().image();
    const QImage right = card(1)->surface().image();
    // The blue disc's halves meet at the seam; the paper of the card shows around it.
    EXPECT_EQ(qBlue(left.pixel(60, 60)), 200);
    EXPECT_EQ(qBlue(right.pixel(4, 60)), 200);
    // Blue caption ink near the caption row on both halves.
    auto inked = [](const QImage &img) {
        int n = 0;
        for (int y = 115; y < 140; ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qBlue(img.pixel(x, y)) > 150 && qRed(img.pixel(x, y)) < 80;
        return n;
    };
    EXPECT_GT(inked(left), 20);
    EXPECT_GT(inked(right), 10);
}

// The left half dealt from that picture file.
int leftHalfOf(Form1 &board, const QString &file)
{
    // Matches by file name only, so the folder part of the tag does not matter; returns -1 when no
    // left half was dealt from that file.
    for (int i : board.Picture1->indexes())
        if (i % 2 == 0 && QFileInfo(board.Picture1->at(i)->tag()).fileName() == file)
            return i;
    return -1;
}

TEST_F(Round, DraggingTheRightHalfOntoTheLeftJoinsWhereTheLeftStood)
{
    // A third pair stays apart, so that the round goes on after both joins.
    start({QStringLiteral("GAT-TO.bmp"), QStringLiteral("CA-NE.bmp"), QStringLiteral("PE-RA.bmp")});
    // Only GATTO gets a word file, and its name is in lower case; the expected sounds show the
    // join still finds it for the word GATTO, while CANE has no file and its join plays nothing.
    fixture->program.addWordFile(QStringLiteral("gatto.wav"));
    board->File2.setPath(board->pictureFolder());
    deal(QStringLiteral("3"));
    struct Case { const char *file; const char *word; QStringList spoken; };
    const Case cases[] = {
        {"GAT-TO.bmp", "GATTO", {QStringLiteral("gatto.wav")}},
        {"CA-NE.bmp", "CANE", {}},
    };
    int pairsLeft = 3;
    for (const Case &c : cases) {
        const int index = leftHalfOf(*board, QString::fromLatin1(c.file));
        ASSERT_GE(index, 0) << c.file;
        fixture->sound.played.clear();
        HalfCard *left = card(index);
        const QPoint where = left->pos();
        // The drop point is 65 to the right of the left half and 3 down, within the default snap
        // of 5, so the halves join.
        drag(card(index + 1), where + QPoint(65, 3));
        EXPECT_FALSE(board->Picture1->exists(index + 1)) << c.file;
        // The left half keeps its place and widens to 130 by 150, twice the half width of 65,
        // while the right half leaves Picture1. Its tag becomes the file name without extension or
        // hyphen, so GAT-TO.bmp gives GATTO.
        EXPECT_EQ(left->geometry(), QRect(where, QSize(130, 150))) << c.file;
        EXPECT_EQ(left->tag(), QString::fromLatin1(c.word));
        EXPECT_EQ(board->round().pairsLeft(), --pairsLeft) << c.file;
        EXPECT_EQ(spoken(), c.spoken) << c.file;
        // The whole picture now lies across the middle of the card.
        EXPECT_EQ(qBlue(left->surface().image().pixel(65, 60)), 200) << c.file;
    }
}

// The snap distance comes from the settings at every join.
TEST_F(Round, HalvesJoinWithinTheSnapDistanceOfTheSettings)
{
    // Offsets are measured from the exact join spot, 65 to the right of the left half. Both axes
    // count: (20,20) at snap 20 joins, while 13 down at snap 12 does not.
    struct Case { const char *name; int snap; QPoint offset; bool joins; };
    const Case cases[] = {
        {"gap of 12 at snap 12", 12, QPoint(12, 0), true},
        {"gap of 13 at snap 12", 12, QPoint(13, 0), false},
        {"12 up and 12 left at snap 12", 12, QPoint(-12, -12), true},
        {"13 down at snap 12", 12, QPoint(0, 13), false},
        {"gap of 20 at snap 20", 20, QPoint(20, 20), true},
        {"gap of 21 at snap 20", 20, QPoint(21, 0), false},
        {"edge to edge at snap 0", 0, QPoint(0, 0), true},
        {"gap of 1 at snap 0", 0, QPoint(1, 0), false},
        {"gap of 1 high at snap 0", 0, QPoint(0, 1), false},
    };
    for (const Case &c : cases) {
        // Each case starts a fresh board from a settings file holding its own Snap, so the
        // distance is read from that file.
        start({QStringLiteral("GAT-TO.bmp")}, QByteArray("[Opzioni]\nFirst=0\nSnap=") + QByteArray::number(c.snap) + "\n");
        deal(QStringLiteral("1"));
        // Settings is what the board reads at the join, so it must match the file before the drag
        // proves anything.
        ASSERT_EQ(Settings.Snap, c.snap) << c.name;
        drag(card(1), card(0)->pos() + QPoint(65, 0) + c.offset);
        EXPECT_EQ(!board->Picture1->exists(1), c.joins) << c.name;
        EXPECT_EQ(board->round().pairsLeft(), c.joins ? 0 : 1) << c.name;
        // The board is closed and dropped before the next case's start replaces the fixture.
        board->close();
        board.reset();
    }
}

struct OnePair : Round
{
    // Each test begins with one dealt pair and with word files for both the word and the praise.
    // Sounds and pauses from the deal are then cleared, so each test sees only its own.
    void SetUp() override
    {
        start({QStringLiteral("GAT-TO.bmp")});
        fixture->program.addWordFile(QStringLiteral("GATTO.wav"));
        fixture->program.addWordFile(QStringLiteral("COMPLIMENTI.WAV"));
        board->File2.setPath(board->pictureFolder());
        deal(QStringLiteral("1"));
        fixture->sound.played.clear();
        fixture->pacing.sleeps.clear();
    }

    // This is the exact join spot for the right half: flush against the left half's right edge, at
    // the same height.
    QPoint besideLeft() { return card(0)->pos() + QPoint(65, 0); }
};

TEST_F(OnePair, ACtrlDragSpeaksWithoutJoiningAndTheNextClickJoins)
{
    // A Ctrl drag to the exact spot plays the word but leaves both halves apart; a plain left
    // click on the left half then joins them and sets the tag to GATTO.
    drag(card(1), besideLeft(), Qt::ControlModifier);
    EXPECT_TRUE(board->Picture1->exists(1));
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("GATTO.wav")});
    click(card(0), Qt::LeftButton);
    EXPECT_FALSE(board->Picture1->exists(1));
    EXPECT_EQ(card(0)->tag(), QStringLiteral("GATTO"));
}

TEST_F(OnePair, CtrlWithShiftIsAPlainDrag)
{
    // Adding Shift to Ctrl makes the drag join, just as an unmodified drag does.
    drag(card(1), besideLeft(), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(board->Picture1->exists(1));
}

TEST_F(OnePair, HalvesApartDoNotJoin)
{
    // Six pixels past or short of the edge is one beyond the default snap of 5, so neither drag
    // joins.
    drag(card(1), besideLeft() + QPoint(6, 0));
    EXPECT_TRUE(board->Picture1->exists(1));
    drag(card(1), besideLeft() + QPoint(-6, 0));
    EXPECT_TRUE(board->Picture1->exists(1));
    EXPECT_EQ(board->round().pairsLeft(), 1);
}

TEST_F(OnePair, TheLastJoinSpeaksPausesAndPraises)
{
    // An offset of (5,-5) sits at the very edge of the default snap and still joins. As the last
    // pair, it plays the word, then the praise (waited for), then one pop.
    drag(card(1), besideLeft() + QPoint(5, -5));
    // Then the show of one card: no pause, the final pop without waiting.
    EXPECT_EQ(spoken(), (QStringList{QStringLiteral("GATTO.wav"), QStringLiteral("COMPLIMENTI.WAV/wait"),
                                     QStringLiteral("pop")}));
    // The praise's pause of 1000 is the only pause.
    EXPECT_EQ(fixture->pacing.sleeps, QList<int>{1000});
    EXPECT_EQ(board->round().pairsLeft(), 0);
}

TEST_F(OnePair, AJoinedCardNeverJoinsAgainButStillHints)
{
    drag(card(1), besideLeft());
    fixture->sound.played.clear();
    fixture->pacing.sleeps.clear();
    // After the join, a left click on the joined card neither changes the count nor pauses, while
    // a middle click still plays the word as a hint.
    click(card(0), Qt::LeftButton);
    EXPECT_EQ(board->round().pairsLeft(), 0);
    EXPECT_TRUE(fixture->pacing.sleeps.isEmpty());
    click(card(0), Qt::MiddleButton);
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("GATTO.wav")});
}

TEST_F(OnePair, TheRightButtonSendsAPieceBehind)
{
    // Direct children come back in stacking order, back to front, so a lower index lies behind.
    // After the raise, a right click puts card 0 behind card 1, and the middle click brings it to
    // the front again.
    card(0)->raise();
    click(card(0), Qt::RightButton);
    const QWidgetList children = board->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    EXPECT_LT(children.indexOf(card(0)), children.indexOf(card(1)));
    click(card(0), Qt::MiddleButton);
    EXPECT_GT(board->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).indexOf(card(0)),
              board->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).indexOf(card(1)));
}

// The teacher's window replaces a picture by a PNG of the same word; a picture
// may also be deleted. The join draws the picture the pair was dealt with.
TEST(JoinAfterChange, APictureReplacedOrDeletedSinceTheDealJoinsWithThePictureAsDealt)
{
    // Each change alters the picture folder after the deal and returns whether every file
    // operation succeeded, so a failed setup stops the case instead of passing for the wrong
    // reason.
    const struct
    {
        const char *name;
        std::function<bool(const QString &parole)> change;
    } cases[] = {
        {"deleted", [](const QString &parole) { return QFile::remove(parole + QStringLiteral("/GAT-TO.bmp")); }},
        {"replaced by a red PNG",
         [](const QString &parole) {
             QImage red(100, 100, QImage::Format_RGB32);
             red.fill(qRgb(220, 20, 20));
             return red.save(parole + QStringLiteral("/GAT-TO.png"))
                    && QFile::remove(parole + QStringLiteral("/GAT-TO.bmp"));
         }},
    };
    // A fresh fixture for each case keeps the first case's deletion out of the second case.
    for (const auto &c : cases) {
        // A second pair stays apart, so that the round goes on after the join.
        BoardFixture fixture({QStringLiteral("GAT-TO.bmp"), QStringLiteral("CA-NE.bmp")});
        auto board = fixture.start();
        ASSERT_NE(board, nullptr);
        board->Combo1->setCurrentIndex(board->Combo1->findText(QStringLiteral("2")));
        QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
        const int index = leftHalfOf(*board, QStringLiteral("GAT-TO.bmp"));
        ASSERT_GE(index, 0) << c.name;
        HalfCard *left = board->Picture1->at(index);
        HalfCard *right = board->Picture1->at(index + 1);
        ASSERT_TRUE(left && right) << c.name;
        // The change happens between the deal and the join, so the join can only show the blue
        // disc if the board kept the picture it dealt.
        ASSERT_TRUE(c.change(fixture.program.parole())) << c.name;
        // This is the same drag as Round::drag, written out because this test has no Round
        // fixture: the right half goes to the exact join spot.
        const QPoint grip(10, 10);
        QTest::mousePress(right, Qt::LeftButton, {}, grip);
        QTest::mouseMove(right, grip + (left->pos() + QPoint(65, 0) - right->pos()));
        QTest::mouseRelease(right, Qt::LeftButton, {}, grip);
        ASSERT_FALSE(board->Picture1->exists(index + 1)) << c.name;
        const QImage joined = left->surface().image();
        EXPECT_EQ(joined.size(), QSize(130, 150)) << c.name;
        // The blue disc as dealt across the middle of the card, never paper.
        EXPECT_EQ(qBlue(joined.pixel(65, 60)), 200) << c.name;
        // Red below 100 rules out the red PNG (red 220); the tag and the pair count show the join
        // was counted as usual.
        EXPECT_LT(qRed(joined.pixel(65, 60)), 100) << c.name;
        EXPECT_EQ(left->tag(), QStringLiteral("GATTO")) << c.name;
        EXPECT_EQ(board->round().pairsLeft(), 1) << c.name;
        board->close();
    }
}

TEST_F(Round, ACorruptPictureIsDealtWithItsCaptionsAndNoOtherPicture)
{
    start({QStringLiteral("AA-BB.bmp"), QStringLiteral("ZZ-ZZ.gif")});
    QFile corrupt(fixture->program.parole() + QStringLiteral("/ZZ-ZZ.gif"));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    // The GIF is overwritten with a GIF header followed by junk text, so it cannot be read as a
    // picture.
    corrupt.write("GIF89a garbage");
    corrupt.close();
    deal(QStringLiteral("2"));
    // The deal order is random, so both left indexes are tried and only the one from ZZ-ZZ.gif is
    // checked and joined; the other pair stays open, leaving one pair.
    for (int left : {0, 2}) {
        if (!card(left)->tag().endsWith(QStringLiteral("ZZ-ZZ.gif")))
            continue;
        // No blue disc borrowed from the other pair.
        EXPECT_NE(qBlue(card(left)->surface().image().pixel(60, 60)), 200);
        drag(card(left + 1), card(left)->pos() + QPoint(65, 0));
        EXPECT_EQ(card(left)->tag(), QStringLiteral("ZZZZ"));
    }
    EXPECT_EQ(board->round().pairsLeft(), 1);
}

TEST_F(Round, JoinsDuringTheDealEndTheRoundOnlyWhenEveryPairIsJoined)
{
    start({QStringLiteral("GAT-TO.bmp"), QStringLiteral("CA-NE.bmp")});
    // Each yield during the deal drags every right half already shown onto its left half; halves
    // that are not yet visible are skipped.
    fixture->pacing.onYield = [this] {
        for (int left : {0, 2})
            if (board->Picture1->exists(left) && board->Picture1->exists(left + 1)
                && card(left + 1)->isVisible())
                drag(card(left + 1), card(left)->pos() + QPoint(65, 0));
    };
    deal(QStringLiteral("2"));
    fixture->pacing.onYield = nullptr;
    EXPECT_EQ(board->round().pairsLeft(), 0);
    // Two joined cards remain from four halves, and the round ends only after the deal has put out
    // and joined both pairs.
    EXPECT_EQ(board->Picture1->count(), 2);
    // The praise's pause, then the show's pause after its one popped card.
    EXPECT_EQ(fixture->pacing.sleeps, (QList<int>{1000, 1500}));
}

TEST_F(Round, BadNamesAndSeparatorsStillDealAPlayableRound)
{
    struct Case { const char *ini; QStringList names; };
    // The cases are: an empty separator; a two-character separator; a name with two hyphens next
    // to one with none; an accented name next to one whose first part has 200 letters; and a huge
    // font size with an unknown font name. Each case must deal every picture and let every pair
    // join.
    const Case cases[] = {
        {"[Opzioni]\ntSep=\n", {QStringLiteral("GAT-TO.bmp")}},
        {"[Opzioni]\ntSep=--\n", {QStringLiteral("GAT-TO.bmp")}},
        {"[Opzioni]\nFirst=0\n", {QStringLiteral("SCO-IAT-TOLO.bmp"), QStringLiteral("CASA.bmp")}},
        {"[Opzioni]\nFirst=0\n", {QStringLiteral("PER-CHÉ.bmp"), QString(200, QLatin1Char('A')) + QStringLiteral("-B.bmp")}},
        {"[Opzioni]\nfSize=500\nfName=Nessuno\n", {QStringLiteral("GAT-TO.bmp")}},
    };
    for (const Case &c : cases) {
        start(c.names, c.ini);
        deal(QString::number(c.names.size()));
        ASSERT_EQ(board->round().pairsLeft(), c.names.size()) << c.ini;
        // Pairs sit at indexes 0 to 2n-1, and each right half is dragged to its left half's join
        // spot.
        for (int left = 0; left < 2 * int(c.names.size()); left += 2)
            drag(card(left + 1), card(left)->pos() + QPoint(65, 0));
        EXPECT_EQ(board->round().pairsLeft(), 0) << c.ini;
        board->close();
        board.reset();
    }
}

TEST_F(Round, EmptyFilesAndAFolderEmptiedSinceStartUp)
{
    start({QStringLiteral("VUO-TO.gif")});
    QFile empty(fixture->program.parole() + QStringLiteral("/VUO-TO.gif"));
    // The picture file is truncated to zero bytes, yet it still deals as a pair.
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    deal(QStringLiteral("1"));
    EXPECT_EQ(board->round().pairsLeft(), 1);
    // Removing the file leaves the folder empty after start-up; pauses are cleared so the empty
    // deal is judged on its own.
    ASSERT_TRUE(QFile::remove(empty.fileName()));
    fixture->pacing.sleeps.clear();
    deal(QStringLiteral("1"));
    EXPECT_EQ(board->round().pairsLeft(), 0);
    EXPECT_EQ(board->Picture1->count(), 1);
    EXPECT_EQ(board->Command1->text(), QStringLiteral("Avvia"));
    expectNoRoundEnded();
}
}
