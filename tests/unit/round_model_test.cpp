// The round's rules and the balloons' flight, without a QApplication.
#include "round/balloon_flight.h"
#include "round/card_geometry.h"
#include "round/deal_zones.h"
#include "round/pair_rules.h"
#include "round/prize_rules.h"
#include "round/round.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
// Indexes 0 and 1 both belong to pair 0 and index 19 to pair 9, so each pair owns two consecutive
// indexes, with the left half even and the right half odd.
TEST(PairRules, HalvesOfAPair)
{
    struct Case { int index; int pair; };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{19, 9}, Case{200, 100}}) {
        EXPECT_EQ(pairOf(c.index), c.pair) << c.index;
        EXPECT_EQ(leftHalfOf(c.pair), 2 * c.pair) << c.index;
        EXPECT_EQ(rightHalfOf(c.pair), 2 * c.pair + 1) << c.index;
    }
    // The last check shows that these rules need no QCoreApplication, since none is ever created
    // here.
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(DealZones, EveryPlaceLiesInsideItsZone)
{
    // A small generator of its own, and the ends of every range.
    quint32 state = 12345;
    // The lambda steps a linear congruential generator and drops the low 8 bits before reducing
    // into the range, so the 200 draws per zone vary yet repeat on every run.
    const Board::Pick cycling = [&state](int low, int high) {
        state = state * 1103515245u + 12345u;
        return low + int((state >> 8) % quint32(high - low + 1));
    };
    // These two fixed picks put a piece at both ends of every range, so the extremes are checked
    // and not only the values the generator happens to reach.
    const Board::Pick lowest = [](int low, int) { return low; };
    const Board::Pick highest = [](int, int high) { return high; };
    for (const int width : {640, 1024, 1025, 1920}) {
        const Board::DealZones zones = Board::dealZones(width);
        for (const Board::Zone &z : zones.zone) {
            // A QRect built from two corners includes both of them, so subtracting 1 treats the
            // zone's right and bottom as exclusive bounds.
            const QRect zone(QPoint(z.left, z.top), QPoint(z.right - 1, z.bottom - 1));
            for (const Board::Pick *pick : {&lowest, &highest})
                EXPECT_TRUE(zone.contains(QRect(placeInZone(z, *pick), QSize(Board::HalfWidth, Board::CardHeight))))
                    << width;
            for (int n = 0; n < 200; ++n) {
                const QRect piece(placeInZone(z, cycling), QSize(Board::HalfWidth, Board::CardHeight));
                ASSERT_TRUE(zone.contains(piece)) << width << " " << piece.x() << "," << piece.y();
            }
        }
        // A one-pixel-high rect's right() + 1 is the piece's x plus HalfWidth. With the highest
        // pick this must equal zone 0's right, so the placing range ends exactly where a half
        // touches the zone's edge.
        EXPECT_EQ(QRect(placeInZone(zones.zone[0], highest), QSize(Board::HalfWidth, 1)).right() + 1,
                  zones.zone[0].right);
    }
}

TEST(PrizeRules, ABalloonStartsAtTheMiddleOfItsCard)
{
    // Both cases add the same (65, 75) to the card's corner, so (100, 50) gives (165, 125).
    EXPECT_EQ(Prize::balloonStart(QPoint(100, 50)), QPointF(165, 125));
    EXPECT_EQ(Prize::balloonStart(QPoint(0, 0)), QPointF(65, 75));
}

TEST(BalloonFlight, ASpawnedBalloonTakesItsPlaceRoundedAndItsSpriteSize)
{
    BalloonFlight flight;
    flight.prepare(2);
    // After prepare(2) the only valid slots are 0 and 1, so slots 2 and -1 are both refused.
    EXPECT_FALSE(flight.spawn(2, QPointF(0, 0), QSize(10, 10), 0, -2));
    EXPECT_FALSE(flight.spawn(-1, QPointF(0, 0), QSize(10, 10), 0, -2));
    ASSERT_TRUE(flight.spawn(1, QPointF(10.5, 11.5), QSize(30, 40), 3, -4));
    const Balloon &b = flight.balloons()[1];
    // Halves go to the even neighbour here: x 10.5 becomes 10 and y 11.5 becomes 12, while the
    // size comes unchanged from the sprite's QSize.
    EXPECT_EQ(b.Rect, QRect(10, 12, 30, 40));
    EXPECT_TRUE(b.Alive);
    EXPECT_EQ(b.Sprite, 3);
    EXPECT_EQ(b.Step, -4);
    // Slot 0 was never spawned, so it stays dead.
    EXPECT_FALSE(flight.balloons()[0].Alive);
}

TEST(BalloonFlight, BalloonsRiseEachFrameAndRetireAtTheTop)
{
    BalloonFlight flight;
    flight.prepare(2);
    flight.spawn(0, QPointF(100, 5), QSize(20, 20), 0, -2);
    flight.spawn(1, QPointF(200, 8), QSize(20, 20), 1, -4);
    QList<QList<int>> tops;
    for (int frame = 0; frame < 5; ++frame) {
        QList<int> drawn;
        // Traced: balloon 0, at step -2, is drawn at 5, 3 and 1, then retires at -1. Balloon 1, at
        // step -4, is drawn at 8 and 4, then reaches 0 and retires, which is why the third frame
        // draws only balloon 0.
        for (const Balloon &b : flight.frame())
            drawn << b.Rect.top();
        tops << drawn;
    }
    // Drawn where they stand, then moved; a top at or above 0 retires.
    EXPECT_EQ(tops, (QList<QList<int>>{{5, 8}, {3, 4}, {1}, {}, {}}));
    for (const Balloon &b : flight.balloons())
        EXPECT_FALSE(b.Alive);
}

TEST(BalloonFlight, APopHitsTheTopmostBalloonAndEveryOneUnderItThere)
{
    BalloonFlight flight;
    flight.assign({Balloon{0, QRect(100, 100, 50, 50), true, -2}, Balloon{1, QRect(120, 120, 50, 50), true, -3},
                   Balloon{2, QRect(300, 100, 50, 50), true, -3}});
    EXPECT_EQ(flight.popAt(QPoint(130, 130)), 0) << "no pop before the flight starts";
    flight.start();
    // Only the last drawn, the topmost, covers (160, 160).
    EXPECT_EQ(flight.popAt(QPoint(160, 160)), 1);
    EXPECT_TRUE(flight.balloons()[0].Alive);
    EXPECT_FALSE(flight.balloons()[1].Alive);
    // Balloon 0 is now the only live balloon under (130, 130), and it pops.
    EXPECT_EQ(flight.popAt(QPoint(130, 130)), 2);
    EXPECT_FALSE(flight.balloons()[0].Alive);
    // The right and bottom edges are outside.
    EXPECT_EQ(flight.popAt(QPoint(350, 120)), 0);
    EXPECT_TRUE(flight.balloons()[2].Alive);
    flight.stop();
    // After stop() the point (310, 110) lies inside balloon 2, yet nothing pops.
    EXPECT_EQ(flight.popAt(QPoint(310, 110)), 0);
    EXPECT_TRUE(flight.balloons()[2].Alive);
}

// A round dealt as the deal does it, with a generator of the test's own.
struct DealtRound : ::testing::Test
{
    // Deals the given number of pairs onto a 1024-wide board, placing each left half in zone 0 and
    // each right half in zone 1 with the tag /p/W<n>-X.gif. The generator restarts from 7 on every
    // call, so calling deal again with the same count reproduces the same layout.
    void deal(int pairs)
    {
        round.setBoardWidth(1024);
        round.beginDeal();
        quint32 state = 7;
        const Board::Pick pick = [&state](int low, int high) {
            state = state * 1103515245u + 12345u;
            return low + int((state >> 8) % quint32(high - low + 1));
        };
        for (int n = 0; n < pairs; ++n) {
            const QPoint left = Board::placeInZone(round.zones().zone[0], pick);
            const QPoint right = Board::placeInZone(round.zones().zone[1], pick);
            round.dealPair(n, left, right, QStringLiteral("/p/W%1-X.gif").arg(n));
        }
        round.endDeal();
        round.setDealing(false);
    }

    // Each test gets a new fixture, so every test starts from a default Round.
    Round round;
};

TEST_F(DealtRound, ADealOfNPairsPlacesTwoNPiecesInsideTheirZones)
{
    for (const int pairs : {1, 7, 30}) {
        deal(pairs);
        ASSERT_EQ(round.indexes().size(), 2 * pairs) << pairs;
        EXPECT_EQ(round.pairsLeft(), pairs);
        EXPECT_EQ(round.stacking().size(), 2 * pairs);
        for (int index : round.indexes()) {
            // Even indexes are left halves and belong in zone 0; odd indexes are right halves and
            // belong in zone 1.
            const Board::Zone &z = round.zones().zone[index % 2];
            const QRect zone(QPoint(z.left, z.top), QPoint(z.right - 1, z.bottom - 1));
            EXPECT_TRUE(zone.contains(round.rect(index))) << pairs << " " << index;
            EXPECT_EQ(round.rect(index).size(), QSize(Board::HalfWidth, Board::CardHeight));
            // Both halves of pair n carry that pair's tag.
            EXPECT_EQ(round.tag(index), QStringLiteral("/p/W%1-X.gif").arg(pairOf(index)));
        }
        EXPECT_FALSE(round.over());
    }
}

TEST_F(DealtRound, AJoinWithinTheSnapDistanceJoinsAndOneOutsideDoesNot)
{
    struct Case { const char *name; QPoint offset; bool joins; };
    // The limit holds on each axis separately: (5, 5) is about 7.07 away in a straight line yet
    // joins, while 6 on either axis does not.
    const Case cases[] = {
        {"edge to edge", QPoint(0, 0), true},        {"5 apart, 5 lower", QPoint(5, 5), true},
        {"5 over, 5 higher", QPoint(-5, -5), true},  {"6 apart", QPoint(6, 0), false},
        {"6 lower", QPoint(0, 6), false},            {"6 over", QPoint(-6, 0), false},
        {"6 higher", QPoint(0, -6), false},          {"a card's height higher", QPoint(0, -Board::CardHeight), false},
    };
    for (const Case &c : cases) {
        deal(2);
        const QRect left = round.rect(2);
        // Piece 3 is the right half of pair 1. It is set edge to edge with its left half, piece 2,
        // then shifted by the case's offset before joining with a snap distance of 5.
        round.moveTo(3, left.topLeft() + QPoint(Board::HalfWidth, 0) + c.offset);
        EXPECT_EQ(round.join(3, 5, QStringLiteral("W1X")), c.joins) << c.name;
        EXPECT_EQ(round.contains(3), !c.joins) << c.name;
        if (c.joins) {
            // A join widens the left half into the whole card at its own corner, gives it the
            // passed tag, moves it to the top of the stacking and removes the right half.
            EXPECT_EQ(round.rect(2), QRect(left.topLeft(), QSize(Board::CardWidth, Board::CardHeight))) << c.name;
            EXPECT_EQ(round.tag(2), QStringLiteral("W1X")) << c.name;
            EXPECT_EQ(round.stacking().constLast(), 2) << c.name;
            EXPECT_EQ(round.countJoin(), 1) << c.name;
        }
        // Every case deals afresh, so a join leaves exactly one of the two pairs.
        EXPECT_EQ(round.pairsLeft(), c.joins ? 1 : 2) << c.name;
        EXPECT_FALSE(round.over()) << c.name;
    }
}

TEST_F(DealtRound, TheLastJoinEndsTheRoundButNotWhileTheDealRuns)
{
    deal(3);
    // Pairs are joined out of dealing order, and over() stays false until the last one.
    for (int pair : {2, 0, 1}) {
        EXPECT_FALSE(round.over());
        round.moveTo(rightHalfOf(pair), round.rect(leftHalfOf(pair)).topLeft() + QPoint(Board::HalfWidth, 0));
        ASSERT_TRUE(round.join(leftHalfOf(pair), 0, QStringLiteral("W")));
        round.countJoin();
    }
    EXPECT_EQ(round.pairsLeft(), 0);
    EXPECT_TRUE(round.over());
    // A joined card never joins again.
    EXPECT_FALSE(round.join(0, 1000, QStringLiteral("W")));

    // With the deal still open, joining its only pair leaves no pairs yet over() false; only
    // endDeal lets the round end.
    round.beginDeal();
    round.dealPair(0, QPoint(0, 50), QPoint(65, 50), QStringLiteral("/p/A-B.gif"));
    ASSERT_TRUE(round.join(1, 0, QStringLiteral("AB")));
    round.countJoin();
    EXPECT_FALSE(round.over()) << "the deal ends the round";
    round.endDeal();
    EXPECT_TRUE(round.over());
}

TEST_F(DealtRound, ARoundWithNothingDealtIsNeverOver)
{
    // Unlike a fully joined round, a board with no pieces on it never counts as finished.
    EXPECT_FALSE(round.over()) << "before any deal";
    deal(0);
    EXPECT_FALSE(round.over()) << "a deal of no pair";
    deal(2);
    round.clear();
    EXPECT_FALSE(round.over()) << "a board cleared";
}

TEST_F(DealtRound, PiecesGoOnTopOrBehindAsTold)
{
    deal(2);
    // stacking lists indexes from bottom to top in dealing order. lower(3) gives {3, 0, 1, 2}, and
    // raise(0) then gives {3, 1, 2, 0}; raise(9), an index never dealt, changes nothing.
    EXPECT_EQ(round.stacking(), (QList<int>{0, 1, 2, 3}));
    round.lower(3);
    round.raise(0);
    EXPECT_EQ(round.stacking(), (QList<int>{3, 1, 2, 0}));
    round.raise(9);
    EXPECT_EQ(round.stacking(), (QList<int>{3, 1, 2, 0}));
}
}
