/*
 * These tests cover fitCaptions and Scrivi. fitCaptions picks a font size and the two caption
 * widths e and d for a card's halves, using a measuring function, half the separator h, and a
 * limit per half. Widths come from lambdas, so each result can be worked out by hand. Scrivi draws
 * the captions onto two surfaces, reading the separator, font size and row from the global
 * Settings.
 */
#include "game/captions.h"
#include "platform/surface.h"
#include "qt_app.h"
#include "settings/option_values.h"

#include <gtest/gtest.h>

namespace {
// Widths as a table: every character is `perChar` pixels at 12 points and
// scales with the size.
TextMeasure fixedWidths(qreal perCharAt12)
{
    // For example, at 11 points "AAAAAAAAAA" measures 10 * 5 * 11 / 12 = 45.83 px.
    return [perCharAt12](const QString &text, qreal size) { return text.size() * perCharAt12 * size / 12.0; };
}

TEST(Captions, TheWorkedExampleKeepsTheStartingSize)
{
    // Separator 6 px, GAT 31 px: h = 3, e = 34, so GAT starts at 65 - 34 = 31.
    const TextMeasure measure = [](const QString &text, qreal) {
        return text == QStringLiteral("-") ? 6.0 : text == QStringLiteral("GAT") ? 31.0 : 20.0;
    };
    const auto fit = fitCaptions(measure, 12, QStringLiteral("GAT"), QStringLiteral("TO"), QStringLiteral("-"), 50);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->size, 12);
    EXPECT_EQ(fit->h, 3);
    EXPECT_EQ(fit->e, 34);
    // d is TO's 20 px plus h = 3.
    EXPECT_EQ(fit->d, 23);
}

TEST(Captions, LongSyllablesShrinkByWholePoints)
{
    struct Case { const char *a; const char *b; qreal size; };
    // 5 px a character at 12 points; the separator counts half.
    for (const Case c : {Case{"GAT", "TO", 12}, Case{"AAAAAAAAA", "B", 12}, Case{"AAAAAAAAAA", "B", 11},
                         Case{"B", "AAAAAAAAAAAAAAAAAAAA", 5}}) {
        const auto fit = fitCaptions(fixedWidths(5), 12, QString::fromLatin1(c.a), QString::fromLatin1(c.b),
                                     QStringLiteral("-"), 50);
        ASSERT_TRUE(fit.has_value()) << c.a;
        EXPECT_EQ(fit->size, c.size) << c.a << "|" << c.b;
        EXPECT_LE(fit->e, 50);
        EXPECT_LE(fit->d, 50);
    }
}

TEST(Captions, ASyllableExactlyAtTheLimitKeepsItsSize)
{
    // At 12 points the separator is 6 px (h = 3); a syllable of w px makes w + 3.
    struct Case { const char *name; qreal left; qreal right; qreal size; int e; int d; };
    // 48 + 3 = 51 forces 11 points: 44 + 2.75 gives e = 47, and 9.17 + 2.75 gives d = 12. 47.5 + 3
    // = 50.5 rounds to 50 and fits. 48.5 + 3 = 51.5 rounds to 52 and does not.
    const Case cases[] = {
        {"left at the limit", 47, 10, 12, 50, 13},
        {"left a pixel over", 48, 10, 11, 47, 12},
        {"left half a pixel over rounds to even, onto the limit", 47.5, 10, 12, 50, 13},
        {"left a pixel and a half over rounds up", 48.5, 10, 11, 47, 12},
        {"right at the limit", 10, 47, 12, 13, 50},
        {"right a pixel over", 10, 48, 11, 12, 47},
    };
    for (const Case &c : cases) {
        const TextMeasure measure = [&c](const QString &text, qreal size) {
            const qreal at12 = text == QStringLiteral("-") ? 6.0 : text == QStringLiteral("A") ? c.left : c.right;
            return at12 * size / 12.0;
        };
        const auto fit = fitCaptions(measure, 12, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("-"), 50);
        ASSERT_TRUE(fit.has_value()) << c.name;
        EXPECT_EQ(fit->size, c.size) << c.name;
        EXPECT_EQ(fit->e, c.e) << c.name;
        EXPECT_EQ(fit->d, c.d) << c.name;
    }
}

TEST(Captions, TooWideAtEverySizeGivesNoCaptions)
{
    const TextMeasure huge = [](const QString &, qreal) { return 1000.0; };
    EXPECT_FALSE(fitCaptions(huge, 12, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("-"), 50));
    // A starting size of 0 leaves no size to try, so there is no result even for narrow text.
    EXPECT_FALSE(fitCaptions(fixedWidths(5), 0, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("-"), 50));
}

TEST(Captions, TheSeparatorIsCutAtTheSeamAndTheOuterSidesStayFree)
{
    // Fonts and drawing on surfaces need an application object.
    ensureApplication();
    Settings.tSep = QStringLiteral("-");
    Settings.fSize = 12;
    Settings.tYpos = 115;
    Surface left, right;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    font.setBold(true);
    for (Surface *s : {&left, &right}) {
        s->resize(65, 150);
        s->setFont(font);
    }
    Scrivi(left, right, QStringLiteral("GAT"), QStringLiteral("TO"), 50);
    // Counts dark pixels (gray below 128) in columns x0 to x1 from the caption row 115 to the
    // bottom.
    auto ink = [](const Surface &s, int x0, int x1) {
        int n = 0;
        for (int y = 115; y < 150; ++y)
            for (int x = x0; x < x1; ++x)
                n += qGray(s.image().pixel(x, y)) < 128;
        return n;
    };
    // The separator's two parts touch the seam from both sides.
    EXPECT_GT(ink(left, 63, 65), 0);
    EXPECT_GT(ink(right, 0, 2), 0);
    // Each caption keeps at least 15 pixels of its half free at the outer side.
    EXPECT_EQ(ink(left, 0, 15), 0);
    EXPECT_EQ(ink(right, 50, 65), 0);
    // A lower bound on ink in the middle, so that the empty outer bands are not met by drawing
    // nothing at all.
    EXPECT_GT(ink(left, 15, 63), 30);
    EXPECT_GT(ink(right, 2, 50), 20);
}
}
