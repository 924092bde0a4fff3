/*
 * Checks that a card picture in each supported format is dealt onto two half cards, is joined back
 * into the whole card, and appears in the options preview, by comparing chosen pixels with the
 * card background. Each parameterised case writes one picture file into the words folder in SetUp,
 * before the board starts. Probes are given in whole-card coordinates and shifted onto each half.
 * Further tests cover prize balloons drawn from PNGs with their own alpha, a recording added while
 * the game runs, pictures loaded ahead landing on their own pair, and broken picture files dealt
 * as captions only. The fixture's pacing onSleep hook captures frames in the middle of animations.
 */
#include "board_fixture.h"
#include "draw/card_background.h"
#include "app/card_array.h"
#include "app/half_card.h"
#include "modal_driver.h"
#include "picture_files.h"
#include "platform/colour.h"
#include "platform/picture_box.h"
#include "prize/prize_show.h"
#include "settings/form2.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {
using namespace TestPictures;

// A place on a card and what it must show there: a colour of the picture, or
// the card background itself where the picture lets it through.
struct Probe
{
    // Whole-card coordinates; expectCard subtracts the image's left offset, so one list serves
    // both halves and the joined card.
    QPoint at;
    std::optional<QRgb> picture;  // empty: the card background's own pixel
};

// One picture format under test: the file to write, how far its decoded colours may drift, and
// what the card must show.
struct FormatCase
{
    const char *name;
    const char *fileName;
    QByteArray bytes;
    // Allowed absolute difference per colour channel: 0 for the lossless PNG and SVG cases, 2 for
    // WebP, 10 for JPEG.
    int tolerance;  // for lossy formats
    // On a whole card: picture square at (15, 10), 100 x 100.
    std::vector<Probe> whole;
};

// Prints the case as its name, so failures show the format rather than the raw bytes.
void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << c.name;
}

// The transparent picture, 100 x 100, as placed on a card: its white corner
// square stays white (no key colour), its transparent parts show the card.
const std::vector<Probe> TransparentOnCard = {
    {{20, 15}, White}, {{25, 100}, {}}, {{105, 100}, {}}, {{105, 20}, {}}, {{60, 60}, Red}, {{75, 60}, Red}};
// The keyed picture: its white background, the colour of its top-left pixel,
// shows the card; the blue square in the middle stays.
const std::vector<Probe> KeyedOnCard = {
    {{20, 15}, {}}, {{25, 100}, {}}, {{105, 100}, {}}, {{60, 60}, Blue}, {{75, 60}, Blue}};

// Checks a card image whose left edge sits at x = left on the whole card (0 for the left half,
// HalfWidth for the right). Probes that fall outside the image are skipped. A probe without a
// colour must match the background exactly. A probe with a colour is compared channel by channel
// within the tolerance, so alpha is never compared.
void expectCard(const QImage &card, int left, const std::vector<Probe> &probes, int tolerance)
{
    const QImage background = cardBackground();
    for (const Probe &probe : probes) {
        const QPoint onCard = probe.at;
        // A probe at (105, 100) on the right half is read at (105 - HalfWidth, 100) in that half's
        // image.
        const QPoint here = onCard - QPoint(left, 0);
        if (!card.rect().contains(here))
            continue;
        const QRgb got = card.pixel(here);
        SCOPED_TRACE(testing::Message() << "card pixel " << onCard.x() << "," << onCard.y());
        if (!probe.picture) {
            // The background is read at the whole-card position because it is a whole card.
            EXPECT_EQ(got, background.pixel(onCard));
            continue;
        }
        EXPECT_NEAR(qRed(got), qRed(*probe.picture), tolerance);
        EXPECT_NEAR(qGreen(got), qGreen(*probe.picture), tolerance);
        EXPECT_NEAR(qBlue(got), qBlue(*probe.picture), tolerance);
    }
}

// Pixels of the word's band that differ from the card background.
int inkInWordBand(const QImage &card)
{
    // Counts the pixels in rows 115 to 139, across the image's width, that differ from the
    // background at the same x and y; the caption is drawn in this band.
    const QImage background = cardBackground();
    int ink = 0;
    for (int y = 115; y < 140; ++y)
        for (int x = 0; x < card.width(); ++x)
            ink += card.pixel(x, y) != background.pixel(x, y);
    return ink;
}

class PictureFormats : public ::testing::TestWithParam<FormatCase>
{
protected:
    // First=0 is written to the INI before the board starts. The picture is then saved under the
    // case's name, so that its hyphenated stem gives the captions GAT and TO.
    void SetUp() override
    {
        fixture = std::make_unique<BoardFixture>(QStringList{});
        fixture->program.writeIni("[Opzioni]\nFirst=0\n");
        QFile file(fixture->program.parole() + QLatin1Char('/') + QLatin1String(GetParam().fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().bytes);
    }

    // Created in SetUp so that each parameter gets a fresh program folder.
    std::unique_ptr<BoardFixture> fixture;
};

// Deals one pair, checks both halves and their captions, then joins them and checks the whole card
// as it is first drawn.
TEST_P(PictureFormats, DealIntoHalvesJoinIntoTheWholeCard)
{
    const FormatCase &c = GetParam();
    auto board = fixture->start();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->File1.count(), 1);
    // Selecting "1" asks for one pair, which pairsLeft then confirms.
    board->Combo1->setCurrentIndex(board->Combo1->findText(QStringLiteral("1")));
    QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    ASSERT_EQ(board->round().pairsLeft(), 1);
    HalfCard *left = board->Picture1->at(0);
    HalfCard *right = board->Picture1->at(1);
    {
        SCOPED_TRACE("left half");
        expectCard(left->surface().image(), 0, c.whole, c.tolerance);
    }
    {
        SCOPED_TRACE("right half");
        expectCard(right->surface().image(), Board::HalfWidth, c.whole, c.tolerance);
    }
    // The captions: GAT on the left, TO on the right.
    EXPECT_GT(inkInWordBand(left->surface().image()), 20);
    EXPECT_GT(inkInWordBand(right->surface().image()), 10);

    // Places the right half flush against the left half's right edge, so that Unisci(0) joins the
    // two.
    right->move(left->x() + Board::HalfWidth, left->y());
    QImage joined;
    // Only the first pause's image is kept: the joined card as first drawn, before later frames of
    // the join change it.
    fixture->pacing.onSleep = [&](int) {
        if (joined.isNull())
            joined = left->surface().image();
    };
    board->Unisci(0);
    fixture->pacing.onSleep = nullptr;
    // After the join only the left half remains; it now fills a whole card, and its tag drops the
    // hyphen.
    ASSERT_FALSE(board->Picture1->exists(1));
    ASSERT_EQ(joined.size(), QSize(Board::CardWidth, Board::CardHeight));
    EXPECT_EQ(left->tag(), QStringLiteral("GATTO"));
    SCOPED_TRACE("joined card");
    expectCard(joined, 0, c.whole, c.tolerance);
    // The whole caption is expected to leave more ink than either half did alone (more than 20 on
    // the left, more than 10 on the right).
    EXPECT_GT(inkInWordBand(joined), 40);
}

// Opens the options window modally; the whenShown callback copies its preview image and rejects
// the window, so exec returns.
TEST_P(PictureFormats, ShowInTheOptionsPreview)
{
    const FormatCase &c = GetParam();
    // The board's start reads the settings the preview shows.
    ASSERT_NE(fixture->start(), nullptr);
    Form2 options(fixture->program.parole());
    QImage preview;
    whenShown<Form2>([&](Form2 *window) {
        preview = child<PictureBox>(window, "Picture1")->surface().image();
        window->reject();
    });
    options.exec();
    ASSERT_EQ(preview.size(), QSize(Board::CardWidth, Board::CardHeight));
    expectCard(preview, 0, c.whole, c.tolerance);
    EXPECT_GT(inkInWordBand(preview), 40);
}

// Every file is named GAT-TO so that the captions match across formats. OpaquePngIsKeyed uses an
// upper-case extension and a picture with no alpha, so the keyed probes apply.
INSTANTIATE_TEST_SUITE_P(Board, PictureFormats, ::testing::Values(
    FormatCase{"PngWithAlpha", "GAT-TO.png", encoded(transparentPicture(100), "PNG"), 0, TransparentOnCard},
    FormatCase{"WebpWithAlpha", "GAT-TO.webp", encoded(transparentPicture(100), "WEBP"), 2, TransparentOnCard},
    FormatCase{"Svg", "GAT-TO.svg", transparentSvg(), 0, TransparentOnCard},
    // A photo four times the card's picture, decoded at the size it is drawn.
    FormatCase{"Jpeg", "GAT-TO.jpeg", encoded(keyedPicture(400), "JPEG"), 10, KeyedOnCard},
    FormatCase{"OpaquePngIsKeyed", "GAT-TO.PNG", encoded(keyedPicture(100), "PNG"), 0, KeyedOnCard}),
    [](const auto &info) { return std::string(info.param.name); });

// Two PNG prizes with transparency are placed in premi. After a pair is joined, each flight frame
// must show the balloon's white and red parts, with its transparent parts showing the show colour.
TEST(PictureFormatBalloons, APngBalloonFliesWithItsOwnAlpha)
{
    BoardFixture fixture({QStringLiteral("GAT-TO.bmp")});
    fixture.program.writeIni("[Opzioni]\nFirst=0\n");
    QDir(fixture.program.folder()).mkdir(QStringLiteral("premi"));
    for (const char *name : {"A.png", "B.png"}) {
        QFile file(fixture.program.folder() + QStringLiteral("/premi/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encoded(transparentPicture(60), "PNG"));
    }
    auto board = fixture.start();
    ASSERT_NE(board, nullptr);
    board->activationHook();
    ASSERT_TRUE(board->prizes().loaded());
    board->Combo1->setCurrentIndex(board->Combo1->findText(QStringLiteral("1")));
    QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));

    // Frames where the balloon stands wholly on the board.
    int framesSeen = 0;
    // Converted from BGR order; alpha is masked off on both sides of every comparison.
    const QRgb show = rgbFromBgr(Prize::ShowColour) & RGB_MASK;
    // The flight's frame sleeps; the card pops before them pause longer.
    fixture.pacing.onSleep = [&](int milliseconds) {
        // Ignores pauses longer than a frame, and frames with no living first balloon.
        if (milliseconds > Prize::FramePace || board->flight().balloons().empty()
            || !board->flight().balloons()[0].Alive)
            return;
        // Each frame draws a balloon and then moves it on by its step.
        const Balloon &balloon = board->flight().balloons()[0];
        // Shifts the rect by -Step in y, back to where this frame drew the balloon.
        const QRect r = balloon.Rect.translated(0, -balloon.Step);
        // Only frames in which the drawn balloon lies wholly on the board, below the toolbar, are
        // checked.
        if (!board->surface().image().rect().contains(r) || r.top() < Board::ToolbarHeight)
            return;
        const QImage &frame = board->surface().image();
        ++framesSeen;
        // Offsets inside the 60-pixel balloon picture: (3, 3) white, (30, 30) red, (56, 56) and
        // (3, 56) see-through.
        EXPECT_EQ(frame.pixel(r.topLeft() + QPoint(3, 3)) & RGB_MASK, White & RGB_MASK);
        EXPECT_EQ(frame.pixel(r.topLeft() + QPoint(30, 30)) & RGB_MASK, Red & RGB_MASK);
        EXPECT_EQ(frame.pixel(r.topLeft() + QPoint(56, 56)) & RGB_MASK, show);
        EXPECT_EQ(frame.pixel(r.topLeft() + QPoint(3, 56)) & RGB_MASK, show);
    };
    HalfCard *left = board->Picture1->at(0);
    board->Picture1->at(1)->move(left->x() + Board::HalfWidth, left->y());
    board->Unisci(0);
    fixture.pacing.onSleep = nullptr;
    // Requiring more than five checked frames keeps the test from passing without having checked
    // any.
    EXPECT_GT(framesSeen, 5);
}

// The word's WAV is added only after the board has started; joining the next dealt pair must play
// that file.
TEST(Recordings, AVoiceAddedWhileTheGameRunsIsHeardAtTheNextDeal)
{
    BoardFixture fixture({QStringLiteral("GAT-TO.bmp")});
    fixture.program.writeIni("[Opzioni]\nFirst=0\n");
    auto board = fixture.start();
    ASSERT_NE(board, nullptr);
    fixture.program.addWordFile(QStringLiteral("GATTO.wav"));
    board->Combo1->setCurrentIndex(board->Combo1->findText(QStringLiteral("1")));
    QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    // Clears the list so that only sounds played from the join onwards are counted.
    fixture.sound.played.clear();
    HalfCard *left = board->Picture1->at(0);
    board->Picture1->at(1)->move(left->x() + Board::HalfWidth, left->y());
    board->Unisci(0);
    ASSERT_FALSE(fixture.sound.played.isEmpty());
    EXPECT_EQ(QFileInfo(fixture.sound.played.first().path).fileName(), QStringLiteral("GATTO.wav"));
}

// Seven single-colour pictures, C0-X to C6-X, are dealt as 5 and then 6 pairs. Each left half at
// (40, 60) and each right half at (20, 60) must show the colour numbered in its own file name.
TEST(DealtPictures, EveryPairShowsThePictureOfItsOwnName)
{
    // Pictures are loaded a pair ahead while the pop plays: each must still land on its own pair.
    const QList<QRgb> colours = {qRgb(200, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 200), qRgb(200, 200, 0),
                                 qRgb(0, 200, 200), qRgb(200, 0, 200), qRgb(90, 90, 90)};
    BoardFixture fixture(QStringList{});
    fixture.program.writeIni("[Opzioni]\nFirst=0\n");
    for (int i = 0; i < colours.size(); ++i) {
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(colours[i]);
        // The top-left pixel is the key colour, so making it white keeps the fill from being keyed
        // out.
        picture.setPixel(0, 0, White);
        QFile file(fixture.program.parole() + QStringLiteral("/C%1-X.bmp").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encoded(picture, "BMP"));
    }
    auto board = fixture.start();
    ASSERT_NE(board, nullptr);
    for (const QString &count : {QStringLiteral("5"), QStringLiteral("6")}) {
        board->Combo1->setCurrentIndex(board->Combo1->findText(count));
        QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
        ASSERT_EQ(board->round().pairsLeft(), count.toInt());
        for (int left = 0; left < 2 * count.toInt(); left += 2) {
            const QString name = QFileInfo(board->Picture1->at(left)->tag()).fileName();
            // For example, "C3-X.bmp" gives mid(1, 1) = "3" and so colours[3].
            const QRgb colour = colours[name.mid(1, 1).toInt()];
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(board->Picture1->at(left)->surface().image().pixel(40, 60), colour);
            EXPECT_EQ(board->Picture1->at(left + 1)->surface().image().pixel(20, 60), colour);
        }
    }
}

// Seven unreadable or unusable pictures are dealt beside one good PNG. Each bad pair's picture
// square must show the plain background, and its caption must still be drawn.
TEST(BadPictures, AreDealtWithTheirCaptionsAndNoPicture)
{
    BoardFixture fixture(QStringList{});
    fixture.program.writeIni("[Opzioni]\nFirst=0\n");
    const QByteArray png = encoded(transparentPicture(100), "PNG");
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("PE-RA.png"), png.left(png.size() / 2)},
        {QStringLiteral("ME-LA.jpg"), QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(300, 'x')},
        {QStringLiteral("RA-NA.svg"), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                                 "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" "
                                                 "height=\"10\"><image xlink:href=\"")
                                          + fixture.program.parole().toUtf8()
                                          + "/good.png\" width=\"10\" height=\"10\"/></svg>"},
        {QStringLiteral("FI-CO.webp"), QByteArray("RIFF\x20\0\0\0WEBPVP8 ", 16) + QByteArray(20, '\0')},
        {QStringLiteral("UVA.svg"), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect></svg>")},
        {QStringLiteral("CI-GNO.gif"), cutGif()},
        {QStringLiteral("BA-CO.jpg"), [] {
             // A keyed JPEG cut at three quarters of its length.
             const QByteArray jpeg = encoded(keyedPicture(100), "JPEG");
             return jpeg.left(jpeg.size() * 3 / 4);
         }()},
        {QStringLiteral("good.png"), png}};
    for (const auto &[name, bytes] : files) {
        QFile file(fixture.program.parole() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    auto board = fixture.start();
    ASSERT_NE(board, nullptr);
    // Asks for one pair per file, so that all eight files are dealt.
    board->Combo1->setCurrentIndex(board->Combo1->findText(QString::number(files.size())));
    QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    // The dealt count must equal the number of files, so no file is dropped.
    ASSERT_EQ(board->round().pairsLeft(), files.size());
    const QImage background = cardBackground();
    int bad = 0;
    for (int left = 0; left < 2 * int(files.size()); left += 2) {
        const QString name = QFileInfo(board->Picture1->at(left)->tag()).fileName();
        if (name == QStringLiteral("good.png"))
            continue;
        ++bad;
        SCOPED_TRACE(name.toStdString());
        const QImage half = board->Picture1->at(left)->surface().image();
        // The picture's square shows the card: the picture of no earlier pair, nothing of the named file.
        for (const QPoint at : {QPoint(20, 15), QPoint(60, 60), QPoint(40, 90)})
            EXPECT_EQ(half.pixel(at), background.pixel(at));
        // UVA.svg is left out of the caption check.
        if (name != QStringLiteral("UVA.svg")) {
            EXPECT_GT(inkInWordBand(half), 20);
        }
    }
    // Exactly one bad pair for each file except good.png, so every bad file was dealt once.
    EXPECT_EQ(bad, int(files.size()) - 1);
}
}
