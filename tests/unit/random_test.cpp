#include "game/random.h"

#include <QList>
#include <QSet>
#include <gtest/gtest.h>
#include <optional>

namespace {
// Starts a walk over m values from current 0, as the worked examples do.
QList<int> walkFromZero(int m, int steps)
{
    NextUniqueState &state = nextUniqueState();
    NextUnique(0, m - 1);
    state.current = 0;
    QList<int> values;
    for (int i = 0; i < steps; ++i)
        values << NextUnique(0, m - 1);
    return values;
}

TEST(NextUnique, WorkedExamples)
{
    struct Case { int m; int multiplier; int increment; QList<int> values; };
    const Case cases[] = {
        {1, 2, 0, {0, 0, 0}},
        {2, 3, 1, {1, 0, 1, 0}},
        {8, 5, 3, {3, 2, 5, 4, 7, 6, 1, 0}},
        {10, 11, 3, {3, 6, 9, 2, 5, 8, 1, 4, 7, 0}},
        {12, 13, 7, {7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5, 0}},
    };
    for (const Case &c : cases) {
        NextUniqueState params;
        initNextUnique(params, c.m);
        EXPECT_EQ(params.multiplier, c.multiplier) << c.m;
        EXPECT_EQ(params.increment, c.increment) << c.m;
        EXPECT_EQ(walkFromZero(c.m, int(c.values.size())), c.values) << c.m;
    }
}

TEST(NextUnique, EverySizeUpTo500WalksAFullCycle)
{
    for (int m = 1; m <= 500; ++m) {
        NextUnique(0, m - 1);
        QSet<int> seen;
        QList<int> first;
        for (int i = 0; i < m; ++i) {
            const int v = NextUnique(0, m - 1);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, m);
            seen.insert(v);
            first << v;
        }
        ASSERT_EQ(seen.size(), m) << "m = " << m;
        // The next cycle repeats the first one.
        for (int i = 0; i < qMin(m, 5); ++i)
            ASSERT_EQ(NextUnique(0, m - 1), first.at(i)) << "m = " << m;
    }
}

TEST(NextUnique, OffsetRangesAndSingleValues)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(NextUnique(0, 0), 0);
        EXPECT_EQ(NextUnique(7, 7), 7);
    }
    QSet<int> seen;
    for (int i = 0; i < 5; ++i)
        seen.insert(NextUnique(10, 14));
    EXPECT_EQ(seen, (QSet<int>{10, 11, 12, 13, 14}));
}

TEST(NextUnique, TheCycleGoesOnAcrossCallsAndRestartsWithAnotherSize)
{
    // Two deals of 5 from 12 pictures: all ten different.
    NextUnique(0, 2);
    QSet<int> dealt;
    for (int i = 0; i < 10; ++i)
        dealt.insert(NextUnique(0, 11));
    EXPECT_EQ(dealt.size(), 10);

    // Another size between two calls re-initialises: the walk starts afresh.
    NextUnique(0, 11);
    const NextUniqueState before = nextUniqueState();
    NextUnique(0, 3);
    EXPECT_EQ(nextUniqueState().size, 4);
    NextUnique(0, 11);
    EXPECT_EQ(nextUniqueState().size, 12);
    EXPECT_EQ(nextUniqueState().multiplier, before.multiplier);
    EXPECT_EQ(nextUniqueState().increment, before.increment);
}

TEST(NextUnique, ThePeekGivesTheNextValueWithoutTakingIt)
{
    for (const int size : {1, 2, 8, 10, 12, 97}) {
        SCOPED_TRACE(size);
        NextUnique(5, 5 + size - 1);
        for (int i = 0; i < 2 * size; ++i) {
            const std::optional<qint32> peeked = peekNextUnique(5, 5 + size - 1);
            ASSERT_TRUE(peeked.has_value());
            EXPECT_EQ(peekNextUnique(5, 5 + size - 1), peeked);
            EXPECT_EQ(NextUnique(5, 5 + size - 1), *peeked);
        }
        // A range of another size is not settled until it is drawn from.
        EXPECT_FALSE(peekNextUnique(0, size).has_value());
    }
}

TEST(PickRandom, StaysWithinItsBounds)
{
    struct Case { int low; int high; };
    for (const Case c : {Case{0, 1}, Case{2, 4}, Case{5, 5}, Case{-3, 3}, Case{0, 422}, Case{537, 959}}) {
        for (int i = 0; i < 500; ++i) {
            const int v = PickRandom(c.low, c.high);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
        }
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(PickRandom(5, 5), 5);
}

TEST(PickRandom, IsUniformAndQuickDrawsAreIndependent)
{
    // 20,000 draws over 4 values: each count lies within 8 standard deviations
    // (about 490) of 5,000, which a fair generator misses with odds below 1e-14.
    constexpr int Draws = 20000;
    int counts[4] = {};
    int repeats = 0;
    int previous = -1;
    for (int i = 0; i < Draws; ++i) {
        const int v = PickRandom(0, 3);
        ++counts[v];
        repeats += v == previous;
        previous = v;
    }
    for (int c : counts)
        EXPECT_NEAR(c, Draws / 4, 490);
    // Draws made one right after the other repeat the last value a quarter of the time.
    EXPECT_NEAR(repeats, Draws / 4, 490);
}
}
