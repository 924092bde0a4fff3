// Which pointer holds which piece of the round: the mouse and each finger
// grab, drag and let go; joins count once; the round ends once.
#include "round/card_geometry.h"
#include "round/pair_rules.h"
#include "round/round.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr int Mouse = Round::MousePointer;
constexpr int FingerA = 0;
constexpr int FingerB = 7;
constexpr int Snap = 5;

// Two pairs apart, and a third whose right half lies over its left half's
// right part (from x = 430 to 464), so that stacking decides there.
struct Pieces : ::testing::Test
{
    void SetUp() override
    {
        round.beginDeal();
        round.dealPair(0, QPoint(0, 50), QPoint(600, 50), QStringLiteral("/p/GAT-TO.gif"));
        round.dealPair(1, QPoint(0, 300), QPoint(600, 300), QStringLiteral("/p/CA-NE.gif"));
        round.dealPair(2, QPoint(400, 500), QPoint(430, 500), QStringLiteral("/p/PE-RA.gif"));
        round.endDeal();
        round.setDealing(false);
    }

    QPoint corner(int index) const { return round.rect(index).topLeft(); }
    // The point where a left half's partner would stand to join it edge to edge.
    QPoint beside(int left) const { return corner(left) + QPoint(Board::HalfWidth, 0); }

    Round round;
};

enum class Act { Grab, Drag, Release };
struct Step
{
    Act act;
    int pointer;
    QPoint at;
    // The piece the call answers with (-1: none).
    int piece;
};

TEST_F(Pieces, PointersGrabDragAndLetGoAsTheTableSays)
{
    const struct Case
    {
        const char *name;
        std::vector<Step> steps;
        // Where pieces 0, 1 and 3 stand afterwards.
        QPoint at0, at1, at3;
    } cases[] = {
        {"two fingers on two pieces, each by its own grip",
         {{Act::Grab, FingerA, {10, 60}, 0},
          {Act::Grab, FingerB, {620, 80}, 1},
          {Act::Drag, FingerA, {110, 70}, 0},
          {Act::Drag, FingerB, {520, 90}, 1},
          {Act::Release, FingerA, {}, 0},
          {Act::Release, FingerB, {}, 1}},
         {100, 60}, {500, 60}, {600, 300}},
        {"the mouse and a finger at once",
         {{Act::Grab, Mouse, {600, 300}, 3},
          {Act::Grab, FingerA, {64, 199}, 0},
          {Act::Drag, FingerA, {74, 209}, 0},
          {Act::Drag, Mouse, {650, 350}, 3},
          {Act::Release, Mouse, {}, 3}},
         {10, 60}, {600, 50}, {650, 350}},
        {"a piece held by one finger is not taken by another, nor by the mouse",
         {{Act::Grab, FingerA, {10, 60}, 0},
          {Act::Grab, FingerB, {20, 70}, -1},
          {Act::Grab, Mouse, {20, 70}, -1},
          {Act::Drag, FingerB, {300, 400}, -1},
          {Act::Drag, FingerA, {30, 60}, 0},
          {Act::Release, FingerB, {}, -1},
          {Act::Release, FingerA, {}, 0},
          {Act::Grab, FingerB, {20, 50}, 0},
          {Act::Drag, FingerB, {25, 50}, 0}},
         {25, 50}, {600, 50}, {600, 300}},
        {"a press on the empty board grabs nothing and drags nothing",
         {{Act::Grab, FingerA, {300, 60}, -1},
          {Act::Grab, Mouse, {65, 60}, -1},
          {Act::Grab, FingerB, {0, 200}, -1},
          {Act::Drag, FingerA, {10, 60}, -1},
          {Act::Drag, Mouse, {10, 60}, -1},
          {Act::Release, FingerA, {}, -1}},
         {0, 50}, {600, 50}, {600, 300}},
        {"a finger's second press lets go of its first piece",
         {{Act::Grab, FingerA, {10, 60}, 0},
          {Act::Grab, FingerA, {610, 60}, 1},
          {Act::Grab, FingerB, {10, 60}, 0},
          {Act::Drag, FingerA, {611, 61}, 1}},
         {0, 50}, {601, 51}, {600, 300}},
    };
    for (const Case &c : cases) {
        SetUp();
        for (const Step &s : c.steps) {
            int answer = -2;
            switch (s.act) {
            case Act::Grab: answer = round.grab(s.pointer, s.at); break;
            case Act::Drag: answer = round.dragTo(s.pointer, s.at); break;
            case Act::Release: answer = round.release(s.pointer); break;
            }
            EXPECT_EQ(answer, s.piece) << c.name << ", pointer " << s.pointer << " at " << s.at.x() << ","
                                       << s.at.y();
        }
        EXPECT_EQ(corner(0), c.at0) << c.name;
        EXPECT_EQ(corner(1), c.at1) << c.name;
        EXPECT_EQ(corner(3), c.at3) << c.name;
    }
}

TEST_F(Pieces, EachPointerSaysWhatItHoldsAndEachPieceWhoHoldsIt)
{
    ASSERT_EQ(round.grab(FingerA, QPoint(10, 60)), 0);
    ASSERT_EQ(round.grab(Mouse, QPoint(610, 60)), 1);
    EXPECT_EQ(round.heldBy(FingerA), 0);
    EXPECT_EQ(round.heldBy(Mouse), 1);
    EXPECT_EQ(round.heldBy(FingerB), -1);
    EXPECT_EQ(round.holder(0), FingerA);
    EXPECT_EQ(round.holder(1), Mouse);
    EXPECT_EQ(round.holder(2), std::nullopt);
    round.release(FingerA);
    EXPECT_EQ(round.holder(0), std::nullopt);
    EXPECT_EQ(round.holder(1), Mouse);
}

TEST_F(Pieces, TheStackingOrderPicksTheTopmostPiece)
{
    // Piece 5 was dealt over piece 4 where they overlap.
    const QPoint overlap(440, 510);
    EXPECT_EQ(round.pieceAt(overlap), 5);
    round.lower(5);
    EXPECT_EQ(round.pieceAt(overlap), 4);
    EXPECT_EQ(round.grab(FingerA, overlap), 4);
    // The piece under a held one is not taken in its place.
    EXPECT_EQ(round.grab(FingerB, overlap), -1);
    round.release(FingerA);
    round.raise(5);
    EXPECT_EQ(round.grab(FingerB, overlap), 5);
    // Outside the overlap each piece is the only one; the right and bottom edges are outside.
    EXPECT_EQ(round.pieceAt(QPoint(400, 500)), 4);
    EXPECT_EQ(round.pieceAt(QPoint(494, 649)), 5);
    EXPECT_EQ(round.pieceAt(QPoint(495, 600)), -1);
    EXPECT_EQ(round.pieceAt(QPoint(450, 650)), -1);
}

TEST_F(Pieces, CancelDropsEveryHeldPieceWhereItStands)
{
    round.grab(FingerA, QPoint(10, 60));
    round.grab(FingerB, QPoint(610, 60));
    round.grab(Mouse, QPoint(10, 310));
    round.dragTo(FingerA, QPoint(40, 90));
    round.dragTo(FingerB, QPoint(580, 30));
    round.cancel();
    for (int pointer : {FingerA, FingerB, Mouse}) {
        EXPECT_EQ(round.heldBy(pointer), -1) << pointer;
        EXPECT_EQ(round.dragTo(pointer, QPoint(900, 700)), -1) << pointer;
        EXPECT_EQ(round.release(pointer), -1) << pointer;
    }
    EXPECT_EQ(corner(0), QPoint(30, 80));
    EXPECT_EQ(corner(1), QPoint(570, 20));
    EXPECT_EQ(corner(2), QPoint(0, 300));
    // Nothing joined, nothing counted; every piece may be taken again.
    EXPECT_EQ(round.pairsLeft(), 3);
    EXPECT_EQ(round.grab(FingerB, QPoint(30, 80)), 0);
}

TEST_F(Pieces, AHalfDroppedBesideItsHeldPartnerJoinsAndTheFingerHoldsTheCard)
{
    const struct Case
    {
        const char *name;
        int held;
        int dropped;
    } cases[] = {{"right half held, left dropped", 1, 0}, {"left half held, right dropped", 0, 1}};
    for (const Case &c : cases) {
        SetUp();
        // FingerA holds the partner 20 pixels into it and brings it near the middle of the board.
        const QPoint grip(20, 30);
        ASSERT_EQ(round.grab(FingerA, corner(c.held) + grip), c.held) << c.name;
        round.dragTo(FingerA, QPoint(300, 200) + grip);
        // FingerB brings the other half to within the snap distance.
        const QPoint partnerAt = corner(c.held);
        const QPoint target = c.dropped == 0 ? partnerAt - QPoint(Board::HalfWidth + 4, 3)
                                             : partnerAt + QPoint(Board::HalfWidth + 4, 3);
        ASSERT_EQ(round.grab(FingerB, corner(c.dropped) + QPoint(5, 5)), c.dropped) << c.name;
        round.dragTo(FingerB, target + QPoint(5, 5));
        ASSERT_EQ(round.release(FingerB), c.dropped) << c.name;
        ASSERT_TRUE(round.join(c.dropped, Snap, QStringLiteral("GATTO"))) << c.name;
        EXPECT_EQ(round.pairsLeft(), 2) << c.name;
        EXPECT_FALSE(round.contains(1)) << c.name;
        const QRect card = round.rect(0);
        EXPECT_EQ(card.size(), QSize(Board::CardWidth, Board::CardHeight)) << c.name;
        // The finger that held the partner holds the joined card, where it touched it.
        EXPECT_EQ(round.heldBy(FingerA), 0) << c.name;
        EXPECT_EQ(round.holder(0), FingerA) << c.name;
        const QPoint fingerAt = QPoint(300, 200) + grip;
        EXPECT_EQ(round.dragTo(FingerA, fingerAt + QPoint(10, 20)), 0) << c.name;
        EXPECT_EQ(round.rect(0), card.translated(10, 20)) << c.name;
        EXPECT_EQ(round.release(FingerA), 0) << c.name;
    }
}

TEST_F(Pieces, AJoinOfTwoHeldHalvesLeavesTheCardToTheLeftHalfsFinger)
{
    round.grab(FingerA, QPoint(10, 60));
    round.grab(FingerB, QPoint(610, 60));
    round.dragTo(FingerB, beside(0) + QPoint(10, 10));
    ASSERT_TRUE(round.join(1, Snap, QStringLiteral("GATTO")));
    EXPECT_EQ(round.heldBy(FingerA), 0);
    EXPECT_EQ(round.heldBy(FingerB), -1);
    EXPECT_EQ(round.holder(0), FingerA);
}

TEST_F(Pieces, TwoJoinsInOneInstantEndTheRoundOnceAfterBoth)
{
    // Pair 2 joins first, out of the way.
    round.moveTo(5, beside(4));
    ASSERT_TRUE(round.join(5, Snap, QStringLiteral("PERA")));
    EXPECT_FALSE(round.claimEnd());
    // Two fingers bring the other two right halves beside their left halves and lift together.
    round.grab(FingerA, QPoint(610, 60));
    round.grab(FingerB, QPoint(610, 310));
    round.dragTo(FingerA, beside(0) + QPoint(10, 10));
    round.dragTo(FingerB, beside(2) + QPoint(10, 10));
    const int first = round.release(FingerA);
    const int second = round.release(FingerB);
    ASSERT_TRUE(round.join(first, Snap, QStringLiteral("GATTO")));
    EXPECT_EQ(round.pairsLeft(), 1);
    EXPECT_FALSE(round.over()) << "not before both";
    ASSERT_TRUE(round.join(second, Snap, QStringLiteral("CANE")));
    EXPECT_EQ(round.pairsLeft(), 0);
    // Whoever asks first ends it; every later ask, from either join or the deal, does not.
    EXPECT_TRUE(round.claimEnd());
    EXPECT_FALSE(round.claimEnd());
    EXPECT_FALSE(round.claimEnd());
    // A joined card never joins, nor counts, again.
    EXPECT_FALSE(round.join(0, 1000, QStringLiteral("GATTO")));
    EXPECT_EQ(round.pairsLeft(), 0);
    // The next deal's round ends once again.
    round.beginDeal();
    round.dealPair(0, QPoint(0, 50), QPoint(65, 50), QStringLiteral("/p/A-B.gif"));
    ASSERT_TRUE(round.join(1, 0, QStringLiteral("AB")));
    EXPECT_FALSE(round.claimEnd()) << "the deal still runs";
    round.endDeal();
    EXPECT_TRUE(round.claimEnd());
    EXPECT_FALSE(round.claimEnd());
}

TEST_F(Pieces, ABurstPieceIsLetGoAndNeverTakenButKeepsItsWord)
{
    round.grab(FingerA, QPoint(10, 60));
    round.burst(0);
    EXPECT_EQ(round.heldBy(FingerA), -1);
    EXPECT_EQ(round.grab(FingerB, QPoint(10, 60)), -1);
    EXPECT_EQ(round.pieceAt(QPoint(10, 60)), -1);
    EXPECT_EQ(round.take(Mouse, 0, QPoint(10, 60)), -1);
    EXPECT_EQ(round.tag(0), QStringLiteral("/p/GAT-TO.gif"));
    // A piece under the burst one is found there.
    round.burst(5);
    EXPECT_EQ(round.pieceAt(QPoint(440, 510)), 4);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(Pieces, ANewDealLetsGoOfEveryPiece)
{
    round.grab(FingerA, QPoint(10, 60));
    round.beginDeal();
    EXPECT_EQ(round.heldBy(FingerA), -1);
    round.dealPair(0, QPoint(0, 50), QPoint(600, 50), QStringLiteral("/p/GAT-TO.gif"));
    EXPECT_EQ(round.dragTo(FingerA, QPoint(200, 200)), -1);
    EXPECT_EQ(corner(0), QPoint(0, 50));
}
}
