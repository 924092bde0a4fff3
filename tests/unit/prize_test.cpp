/*
 * Exercises the prize show that follows the last joined pair, and the prize sprites it draws,
 * through a Form1 started by BoardFixture. The Show fixture starts a board with numbered half-card
 * pictures and a few prize pictures, deals a round through the combo box and start button, then
 * joins every pair. The fixture's sound and pacing fakes record each played sound and each sleep,
 * and their onSleep and onYield hooks let a test inspect or poke the board in the middle of the
 * show. Balloon flights are also driven directly through flight().assign and AnimateBalloons. The
 * Sprites fixture checks how LoadPrizeSprites and activationHook fill, keep and release the sprite
 * table, counted through PrizeSprite::alive.
 */
#include "board_fixture.h"
#include "draw/keyed.h"
#include "app/card_array.h"
#include "app/half_card.h"
#include "platform/colour.h"
#include "platform/picture_box.h"
#include "prize/prize_show.h"
#include "qt_app.h"
#include "settings/option_values.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {
// Builds n half-card picture names with the index padded to two digits, e.g. 3 gives P03-X.bmp.
QStringList pictures(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral("P%1-X.bmp").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

// Drops the alpha byte so pixels compare against plain 0xRRGGBB values, whatever the image format
// stores there.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

struct Show : ::testing::Test
{
    // Adds prize pictures B0.bmp, B1.bmp and so on, sized 40 x 60, 50 x 60 and onwards, and writes
    // First=0 under [Opzioni] before the board starts. It then runs activationHook, which is where
    // the tests below see prizes get loaded.
    void start(int pictureCount, int prizes = 2)
    {
        fixture = std::make_unique<BoardFixture>(pictures(pictureCount));
        for (int i = 0; i < prizes; ++i)
            fixture->program.addPrize(QStringLiteral("B%1.bmp").arg(i), 40 + 10 * i, 60);
        fixture->program.writeIni("[Opzioni]\nFirst=0\n");
        board = fixture->start();
        ASSERT_NE(board, nullptr);
        board->activationHook();
    }

    void deal(int count)
    {
        // Picks the combo entry whose text is the card count and clicks the start button; a count
        // missing from the list makes findText give -1, which clears the selection instead.
        board->Combo1->setCurrentIndex(board->Combo1->findText(QString::number(count)));
        QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    }

    // Brings every right half beside its left half and joins the pair; the last
    // join runs the praise and the show.
    void joinAll()
    {
        // Only even indexes start a pair, and an index whose half or partner is gone is skipped;
        // the right half is placed 65 pixels to the right of its left half, at the same height,
        // before Unisci joins them.
        for (int left : board->Picture1->indexes()) {
            HalfCard *l = board->Picture1->at(left);
            HalfCard *r = board->Picture1->at(left + 1);
            if (left % 2 || !l || !r)
                continue;
            r->move(l->x() + 65, l->y());
            board->Unisci(left);
        }
    }

    // Counts recorded sounds that have no path and whose wait flag matches the one asked for; the
    // tests count these as pops.
    int pops(bool waited)
    {
        int n = 0;
        for (const auto &p : fixture->sound.played)
            n += p.path.isEmpty() && p.wait == waited;
        return n;
    }

    // The fixture owns the fake program folder, sound and pacing; board is the form it started and
    // is only valid after start.
    std::unique_ptr<BoardFixture> fixture;
    std::unique_ptr<Form1> board;
};

TEST(PrizeShowNumbers, PauseAfterEachPoppedCard)
{
    struct Case { int cards; int pause; };
    // 48 and 240 cards fall on a half (62.5, 12.5), where rounding to even goes down.
    for (const Case c : {Case{1, 3000}, Case{5, 600}, Case{16, 188}, Case{8, 375}, Case{3, 1000}, Case{48, 62},
                         Case{240, 12}})
        EXPECT_EQ(Prize::popPause(c.cards), c.pause) << c.cards;
}

TEST_F(Show, FiveCardsPopInOrderThenFiveBalloonsFly)
{
    start(5);
    deal(5);
    fixture->sound.played.clear();
    fixture->pacing.sleeps.clear();
    QList<QPair<int, int>> atPauses;  // pops heard and balloons standing at each pause
    // Runs at every sleep, but only the 600 ms pauses between card pops (3000 / 5) are sampled,
    // each as the pops heard so far and the balloons alive.
    fixture->pacing.onSleep = [&](int ms) {
        if (ms != 600)
            return;
        int alive = 0;
        for (const Balloon &b : board->flight().balloons())
            alive += b.Alive;
        atPauses << qMakePair(pops(true), alive);
    };
    QRgb duringShow = 0;
    // Samples a pixel low in the board while balloons fly, to check the colour shown behind them
    // during the show.
    fixture->pacing.onYield = [&] {
        if (board->flight().flying())
            duringShow = at(board->surface().image(), 500, 700);
    };
    joinAll();
    fixture->pacing.onSleep = nullptr;
    fixture->pacing.onYield = nullptr;

    // At the n-th pause exactly n pops have been heard and n balloons are alive, so each pop comes
    // with one more balloon before its pause.
    EXPECT_EQ(atPauses, (QList<QPair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(pops(true), 4);
    EXPECT_EQ(pops(false), 1);
    EXPECT_EQ(board->flight().balloons().size(), 5u);
    // A 1000 ms sleep opens the show, then four 600 ms pauses follow, because five cards leave
    // four gaps between pops.
    EXPECT_EQ(fixture->pacing.sleeps.mid(0, 5), (QList<int>{1000, 600, 600, 600, 600}));
    // Then the flight, frame by frame.
    EXPECT_GT(fixture->pacing.sleeps.size(), 30);
    // Every later sleep is a 50 ms flight frame.
    EXPECT_TRUE(std::all_of(fixture->pacing.sleeps.begin() + 5, fixture->pacing.sleeps.end(),
                            [](int ms) { return ms == 50; }));
    // While balloons fly, the sampled pixel must be this fixed colour, masked like every at()
    // value.
    EXPECT_EQ(duringShow, rgbFromBgr(0xF2E5DC) & 0xFFFFFF);
    EXPECT_FALSE(board->flight().flying());
    for (const Balloon &b : board->flight().balloons())
        EXPECT_FALSE(b.Alive);
    // Every card hidden, the gradient back as the board's background.
    for (int i : board->Picture1->indexes())
        EXPECT_FALSE(board->Picture1->at(i)->isVisible());
    EXPECT_EQ(at(board->surface().image(), 500, 0), 0xFFFFFFu);
    // Clearing the surface must keep the top white as well, so white is the board's lasting
    // background after the show.
    board->surface().cls();
    EXPECT_EQ(at(board->surface().image(), 500, 0), 0xFFFFFFu);
}

// With one card, the opening 1000 ms sleep comes first; there is no gap between pops, so the 3000
// ms that popPause(1) gives is never slept.
TEST_F(Show, OneCardHasNoPauseAndOneBalloon)
{
    start(1);
    deal(1);
    fixture->pacing.sleeps.clear();
    joinAll();
    EXPECT_EQ(board->flight().balloons().size(), 1u);
    EXPECT_EQ(fixture->pacing.sleeps.first(), 1000);
    EXPECT_FALSE(fixture->pacing.sleeps.contains(3000));
}

// Sixteen cards leave fifteen gaps, each 3000 / 16 = 187.5 rounded to 188.
TEST_F(Show, SixteenCardsPauseRoundedToEven)
{
    start(16);
    deal(16);
    fixture->pacing.sleeps.clear();
    joinAll();
    EXPECT_EQ(fixture->pacing.sleeps.count(188), 15);
    EXPECT_EQ(board->flight().balloons().size(), 16u);
}

TEST_F(Show, MutedCardPopsAreSilentButClickedBalloonsPop)
{
    // One card: its balloon is the only one, so one click pops exactly once.
    start(1);
    // Clicking Check1 is what turns muted() on here, before the round is dealt.
    QTest::mouseClick(board->Check1, Qt::LeftButton, {}, QPoint(12, 12));
    ASSERT_TRUE(board->muted());
    deal(1);
    fixture->sound.played.clear();
    bool clicked = false;
    // Clicks the only balloon's centre once, at the first yield where it is flying and alive.
    fixture->pacing.onYield = [&] {
        if (!clicked && board->flight().flying() && !board->flight().balloons().empty()
            && board->flight().balloons()[0].Alive) {
            clicked = true;
            QTest::mouseClick(board.get(), Qt::LeftButton, {}, board->flight().balloons()[0].Rect.center());
        }
    };
    joinAll();
    fixture->pacing.onYield = nullptr;
    EXPECT_TRUE(clicked);
    // While muted, no waited card pop is heard, yet the click still plays one unwaited pop.
    EXPECT_EQ(pops(true), 0);
    EXPECT_EQ(pops(false), 1);
}

TEST_F(Show, WithoutPrizesTheBoardKeepsItsGradientAndClicksDoNothing)
{
    // With no prize pictures loaded() is false, so the show must not fly.
    start(2, 0);
    EXPECT_FALSE(board->prizes().loaded());
    deal(2);
    QList<QRgb> seen;
    // Samples the top of the board at every yield during the joins.
    fixture->pacing.onYield = [&] { seen << at(board->surface().image(), 500, 0); };
    joinAll();
    fixture->pacing.onYield = nullptr;
    EXPECT_FALSE(seen.isEmpty());
    for (QRgb c : seen)
        EXPECT_EQ(c, 0xFFFFFFu);
    EXPECT_FALSE(board->flight().flying());
    fixture->sound.played.clear();
    // With no flight, a click plays nothing.
    QTest::mouseClick(board.get(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(fixture->sound.played.isEmpty());
}

TEST_F(Show, ClicksPopOverlappingBalloonsAndOldPlaces)
{
    start(1);
    // start marks the flight as running without a deal, and assign sets three balloons: two alive
    // and overlapping, the third with Alive false.
    board->flight().start();
    board->flight().assign({Balloon{0, QRect(100, 100, 50, 50), true, -2},
                            Balloon{1, QRect(120, 120, 50, 50), true, -3},
                            Balloon{0, QRect(400, 100, 50, 50), false, -4}});
    // (130, 130) lies inside both live rects, 100..149 and 120..169, so one click pops both and
    // plays two sounds.
    QTest::mouseClick(board.get(), Qt::LeftButton, {}, QPoint(130, 130));
    EXPECT_FALSE(board->flight().balloons()[0].Alive);
    EXPECT_FALSE(board->flight().balloons()[1].Alive);
    EXPECT_EQ(pops(false), 2);
    // A balloon already gone still pops at its resting place; the right and bottom edges are outside.
    QTest::mouseClick(board.get(), Qt::RightButton, {}, QPoint(420, 120));
    EXPECT_EQ(pops(false), 3);
    // x = 450 is the first column past a 50-wide rect that starts at 400, so nothing pops.
    QTest::mouseClick(board.get(), Qt::LeftButton, {}, QPoint(450, 120));
    EXPECT_EQ(pops(false), 3);
    // With no sound devices the click plays nothing.
    fixture->sound.devices = 0;
    QTest::mouseClick(board.get(), Qt::LeftButton, {}, QPoint(420, 120));
    EXPECT_EQ(pops(false), 3);
    // Once the flight is stopped, clicks are ignored even with a device back.
    board->flight().stop();
    fixture->sound.devices = 1;
    QTest::mouseClick(board.get(), Qt::LeftButton, {}, QPoint(420, 120));
    EXPECT_EQ(pops(false), 3);
}

TEST_F(Show, ABalloonBeyondASmallerTableIsNotDrawnButKeepsMoving)
{
    start(1);
    // Sprite index 5 is past the two prizes that start loads, so the balloon is not drawn, yet its
    // frames still run.
    board->flight().assign({Balloon{5, QRect(100, 20, 30, 30), true, -4}});
    board->surface().setAutoRedraw(true);
    board->prizeShow().AnimateBalloons();
    // 20 / 4: five frames drawn (counted) before its top reaches 0, then one empty frame.
    EXPECT_EQ(fixture->pacing.sleeps.count(50), 6);
    EXPECT_FALSE(board->flight().balloons()[0].Alive);
}

TEST_F(Show, DrawingTimeShortensTheFramePauseAndLeavesTheFlightAsLong)
{
    start(1);
    // How long each frame's drawing takes, the pause after it and the whole frame: 50 ms
    // unless the drawing alone takes longer.
    struct Case { int drawing; int pause; int frame; };
    // A 30 ms drawing leaves a 20 ms pause for a 50 ms frame; a 70 ms drawing leaves no pause, and
    // the frame takes the full 70 ms.
    for (const Case c : {Case{0, 50, 50}, Case{30, 20, 50}, Case{70, 0, 70}}) {
        // 20 / 4: five frames drawn, then one empty frame.
        board->flight().assign({Balloon{0, QRect(100, 20, 30, 30), true, -4}});
        board->surface().setAutoRedraw(true);
        fixture->pacing.sleeps.clear();
        // The frame is painted while the flight yields.
        fixture->pacing.onYield = [&] { fixture->pacing.clock += c.drawing; };
        const qint64 takeOff = fixture->pacing.clock;
        board->prizeShow().AnimateBalloons();
        fixture->pacing.onYield = nullptr;
        EXPECT_EQ(fixture->pacing.sleeps, QList<int>(6, c.pause)) << c.drawing;
        // Six frames in all: 6 x 50 = 300 ms of clock in the first two cases and 6 x 70 = 420 in
        // the last.
        EXPECT_EQ(fixture->pacing.clock - takeOff, 6 * c.frame) << c.drawing;
    }
}

TEST_F(Show, StartDuringTheFlightEndsItAndDealsANewRound)
{
    start(2);
    deal(2);
    bool restarted = false;
    // Clicks start once, at the first yield with balloons flying and the start button enabled.
    fixture->pacing.onYield = [&] {
        if (!restarted && board->flight().flying() && board->Command1->isEnabled()
            && !board->flight().balloons().empty()) {
            restarted = true;
            QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
        }
    };
    joinAll();
    fixture->pacing.onYield = nullptr;
    EXPECT_TRUE(restarted);
    // The click ends the flight and deals a new round of two pairs as four halves, with the white
    // background back.
    EXPECT_FALSE(board->flight().flying());
    EXPECT_EQ(board->round().pairsLeft(), 2);
    EXPECT_EQ(board->Picture1->count(), 4);
    EXPECT_EQ(at(board->surface().image(), 500, 0), 0xFFFFFFu);
}

TEST_F(Show, EscDuringTheFlightEndsTheProgramWithTheSettingsWritten)
{
    start(2);
    deal(2);
    bool pressed = false;
    // Presses Esc at the first yield that has a live balloon.
    fixture->pacing.onYield = [&] {
        if (!pressed && board->flight().flying() && !board->flight().balloons().empty()
            && board->flight().balloons()[0].Alive) {
            pressed = true;
            QTest::keyClick(board.get(), Qt::Key_Escape);
        }
    };
    joinAll();
    fixture->pacing.onYield = nullptr;
    EXPECT_TRUE(pressed);
    // Esc hides and closes the form, writes Snap=5 to the settings file and lets go of every
    // sprite.
    EXPECT_FALSE(board->isVisible());
    EXPECT_TRUE(board->closing());
    EXPECT_TRUE(fixture->program.readIni().contains("Snap=5"));
    EXPECT_TRUE(board->prizes().sprites().empty());
}

TEST_F(Show, HelpDuringTheFlightReloadsTheSpritesAndTheFlightGoesOn)
{
    start(2, 3);
    deal(2);
    qint64 before = 0;
    qint64 after = 0;
    // Takes the first sprite's cacheKey just before and just after F1, once, at the first yield
    // with a live balloon and start enabled; a different key means the sprite image was loaded
    // again.
    fixture->pacing.onYield = [&] {
        if (!before && board->flight().flying() && board->Command1->isEnabled() && !board->flight().balloons().empty()
            && board->flight().balloons()[0].Alive) {
            before = board->prizes().sprites()[0].Image.cacheKey();
            QTest::keyClick(board.get(), Qt::Key_F1);
            after = board->prizes().sprites()[0].Image.cacheKey();
        }
    };
    joinAll();
    fixture->pacing.onYield = nullptr;
    // F1 shows the help modal exactly once; afterwards the table still holds the three prizes and
    // the flight has run to its end.
    EXPECT_EQ(fixture->modalShown, QStringList{QStringLiteral("Bolmarindo Help")});
    EXPECT_NE(before, 0);
    EXPECT_NE(before, after);
    EXPECT_EQ(board->prizes().sprites().size(), 3u);
    EXPECT_FALSE(board->flight().flying());
    for (const Balloon &b : board->flight().balloons())
        EXPECT_FALSE(b.Alive);
}

TEST(BalloonDrawing, TheKeyColourStaysTransparentOnBothPaths)
{
    ensureApplication();
    QImage sprite(4, 4, QImage::Format_RGB32);
    sprite.fill(qRgb(220, 229, 242));
    sprite.setPixel(1, 1, qRgb(200, 0, 0));
    sprite.setPixel(2, 2, qRgb(0, 0, 0));
    // The key colour is the fill, which covers pixel (0, 0), with red and blue swapped: qRgb(220,
    // 229, 242) gives 0xF2E5DC.
    const PrizeSprite s = makePrizeSprite(sprite);
    EXPECT_EQ(s.KeyColour, 0xF2E5DCu);
    EXPECT_EQ(s.Bounds, QRect(0, 0, 4, 4));
    const Balloon balloon{0, QRect(3, 3, 4, 4), true, -2};
    // Both drawing paths, with and without colour keying, must give the same pixels.
    for (bool colourKey : {true, false}) {
        QImage board(10, 10, QImage::Format_RGB32);
        board.fill(qRgb(10, 20, 30));
        drawBalloon(board, balloon, s, colourKey);
        // Board (3, 3) is sprite (0, 0), a key-coloured pixel, so the board shows through. (4, 4)
        // is the red pixel and (5, 5) the black one, which is drawn and not keyed. (9, 9) lies
        // outside the 4 x 4 rect at (3, 3).
        EXPECT_EQ(at(board, 3, 3), qRgb(10, 20, 30) & 0xFFFFFF) << colourKey;
        EXPECT_EQ(at(board, 4, 4), qRgb(200, 0, 0) & 0xFFFFFF) << colourKey;
        EXPECT_EQ(at(board, 5, 5), 0u) << colourKey;
        EXPECT_EQ(at(board, 9, 9), qRgb(10, 20, 30) & 0xFFFFFF) << colourKey;
    }
}

struct Sprites : ::testing::Test
{
    // Unlike Show, no prizes are added and activationHook is not run, so each test loads sprites
    // itself.
    void SetUp() override
    {
        fixture = std::make_unique<BoardFixture>(pictures(1));
        fixture->program.writeIni("[Opzioni]\nFirst=0\n");
        board = fixture->start();
        ASSERT_NE(board, nullptr);
    }
    std::unique_ptr<BoardFixture> fixture;
    std::unique_ptr<Form1> board;
};

TEST_F(Sprites, MissingFolderOrOnePictureLoadsNothing)
{
    // With no premi folder nothing loads, and a single picture is still not enough.
    board->LoadPrizeSprites();
    EXPECT_FALSE(board->prizes().loaded());
    fixture->program.addPrize(QStringLiteral("A.bmp"), 30, 40);
    board->LoadPrizeSprites();
    EXPECT_FALSE(board->prizes().loaded());
    EXPECT_TRUE(board->prizes().sprites().empty());
}

TEST_F(Sprites, OneSpritePerPictureInListOrderWithItsSize)
{
    // Added as B, A, C but loaded as A, B, C, each with Bounds equal to the picture's size at the
    // origin.
    fixture->program.addPrize(QStringLiteral("B.bmp"), 50, 70);
    fixture->program.addPrize(QStringLiteral("A.bmp"), 30, 40);
    fixture->program.addPrize(QStringLiteral("C.bmp"), 7, 9);
    board->LoadPrizeSprites();
    EXPECT_TRUE(board->prizes().loaded());
    ASSERT_EQ(board->prizes().sprites().size(), 3u);
    EXPECT_EQ(board->prizes().sprites()[0].Bounds, QRect(0, 0, 30, 40));
    EXPECT_EQ(board->prizes().sprites()[1].Bounds, QRect(0, 0, 50, 70));
    EXPECT_EQ(board->prizes().sprites()[2].Bounds, QRect(0, 0, 7, 9));
    // A folder that shrinks to one picture leaves the loaded table as it was.
    QFile::remove(fixture->program.folder() + QStringLiteral("/premi/B.bmp"));
    QFile::remove(fixture->program.folder() + QStringLiteral("/premi/C.bmp"));
    board->LoadPrizeSprites();
    EXPECT_TRUE(board->prizes().loaded());
    EXPECT_EQ(board->prizes().sprites().size(), 3u);
}

TEST_F(Sprites, ABadPictureTurnsThePrizesOff)
{
    fixture->program.addPrize(QStringLiteral("A.bmp"), 30, 40);
    fixture->program.addPrize(QStringLiteral("C.bmp"), 30, 40);
    // B.gif holds a GIF header with no image data, placed between two valid pictures.
    QFile bad(fixture->program.folder() + QStringLiteral("/premi/B.gif"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("GIF89a\xff\xff\xff\xff");
    bad.close();
    board->LoadPrizeSprites();
    // The bad picture leaves the prizes not loaded, with one sprite in the table.
    EXPECT_FALSE(board->prizes().loaded());
    EXPECT_EQ(board->prizes().sprites().size(), 1u);
}

TEST_F(Sprites, AFolderRemovedOrEmptiedWhileRunningTurnsThePrizesOffAtTheNextActivation)
{
    const QString premi = fixture->program.folder() + QStringLiteral("/premi");
    const struct
    {
        const char *name;
        std::function<bool()> change;
    } cases[] = {
        {"folder removed", [&] { return QDir(premi).removeRecursively(); }},
        {"folder emptied",
         [&] {
             bool removed = true;
             for (const QString &name : QDir(premi).entryList(QDir::Files))
                 removed = QFile::remove(premi + QLatin1Char('/') + name) && removed;
             return removed && QDir(premi).exists();
         }},
    };
    for (const auto &c : cases) {
        // Counts live PrizeSprite objects relative to this starting count, since the second case
        // begins after the first case's sprites have been released.
        const int before = PrizeSprite::alive();
        for (int i = 0; i < 3; ++i)
            fixture->program.addPrize(QStringLiteral("P%1.bmp").arg(i), 20, 30);
        board->activationHook();
        ASSERT_TRUE(board->prizes().loaded()) << c.name;
        ASSERT_EQ(PrizeSprite::alive() - before, 3) << c.name;

        ASSERT_TRUE(c.change()) << c.name;
        // The next activation notices the change: loaded() turns false and all three sprites are
        // freed.
        board->activationHook();
        EXPECT_FALSE(board->prizes().loaded()) << c.name;
        EXPECT_TRUE(board->prizes().sprites().empty()) << c.name;
        EXPECT_EQ(PrizeSprite::alive(), before) << c.name << ": sprites still held";
    }
}

TEST_F(Sprites, ATransparentTopLeftPixelKeysOnWhite)
{
    // The folder is made by hand because no prize is added through addPrize.
    QDir(fixture->program.folder()).mkdir(QStringLiteral("premi"));
    for (const char *name : {"A.gif", "B.gif"}) {
        QFile gif(fixture->program.folder() + QStringLiteral("/premi/") + QLatin1String(name));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        // 2 x 2, colour 0 red and transparent: every pixel transparent.
        static const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF,
                                              0x21, 0xF9, 4, 1, 0, 0, 0, 0,
                                              0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 2, 0x84, 0x51, 0, 0x3B};
        gif.write(reinterpret_cast<const char *>(bytes), sizeof(bytes));
    }
    board->LoadPrizeSprites();
    ASSERT_TRUE(board->prizes().loaded());
    // With every pixel transparent, the key is white.
    EXPECT_EQ(board->prizes().sprites()[0].KeyColour, 0xFFFFFFu);
}

TEST_F(Sprites, TenActivationsLeaveOneTable)
{
    for (int i = 0; i < 3; ++i)
        fixture->program.addPrize(QStringLiteral("P%1.bmp").arg(i), 20, 30);
    const int before = PrizeSprite::alive();
    // Ten activations over an unchanged folder must keep exactly one table of three sprites, and
    // closing the board frees them all.
    for (int i = 0; i < 10; ++i)
        board->activationHook();
    EXPECT_EQ(PrizeSprite::alive() - before, 3);
    board->close();
    EXPECT_EQ(PrizeSprite::alive(), before);
}
}
