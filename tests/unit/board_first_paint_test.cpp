// The board's first paint comes from its gradient's colours; its full-screen
// surface is filled afterwards and must paint exactly the same picture.
#include "app/board_layout.h"
#include "board_fixture.h"
#include "draw/decoration.h"
#include "platform/colour.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <ostream>

namespace {
// Board size handed to the fixture; Height also goes into gradientColour, so the expected colour
// is worked out for the same number of rows the board paints.
constexpr int Width = 320;
constexpr int Height = 200;

// The grab is converted to RGB32 so that pixel() returns 0xAARRGGBB; callers mask with 0xFFFFFF so
// that only the colour is compared.
QImage windowPicture(Form1 &board)
{
    return board.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Row
{
    const char *name;
    int y;
};

// Printed as its name, so that test names stay the same from run to run.
void PrintTo(const Row &c, std::ostream *out)
{
    *out << c.name;
}

// SetUp writes First=0 so that the first-run help stays closed while the pictures are taken.
class BoardFirstPaint : public ::testing::TestWithParam<Row>
{
protected:
    void SetUp() override
    {
        fixture = std::make_unique<BoardFixture>(QStringList{QStringLiteral("GAT-TO.gif")}, Width, Height);
        fixture->program.writeIni("[Opzioni]\nFirst=0\n");
        board = fixture->start();
        ASSERT_NE(board, nullptr);
    }

    std::unique_ptr<BoardFixture> fixture;
    std::unique_ptr<Form1> board;
};

TEST_P(BoardFirstPaint, ShowsTheGradientBeforeAndAfterTheSurfaceIsFilled)
{
    const int y = GetParam().y;
    // The expected colour for row y is taken between BoardTop and BoardBottom over Height rows,
    // with the alpha byte masked off.
    const QRgb expected = gradientColour(y, Height, Board::BoardTop, Board::BoardBottom) & 0xFFFFFF;
    const QImage first = windowPicture(*board);
    const int x = Width / 2;
    EXPECT_EQ(first.pixel(x, y) & 0xFFFFFF, expected);

    // The surface is read only after the first grab, so these checks see the surface after it is
    // filled. Its pixels are compared after the bgrFromRgb conversion.
    EXPECT_EQ(board->surface().pixel(x, y), bgrFromRgb(expected));
    EXPECT_EQ(bgrFromRgb(board->surface().background().pixel(x, y)), bgrFromRgb(expected))
        << "the gradient is what clearing the board restores";
    const QImage later = windowPicture(*board);
    EXPECT_EQ(later.pixel(x, y) & 0xFFFFFF, expected);
    // The two grabs must match as whole images, so filling the surface changes no pixel on screen.
    EXPECT_EQ(first, later);
}

INSTANTIATE_TEST_SUITE_P(Rows, BoardFirstPaint,
                         ::testing::Values(Row{"BelowTheToolbar", Board::ToolbarHeight}, Row{"Middle", Height / 2},
                                           Row{"Bottom", Height - 1}),
                         [](const auto &info) { return std::string(info.param.name); });

// The window reads 0xDCE5F2 at the bottom and the surface 0xF2E5DC at its last pixel. These are
// the same colour with the outer bytes swapped, the order bgrFromRgb gives.
TEST_F(BoardFirstPaint, RunsFromWhiteAtTheTopToTheLastColourAtTheBottom)
{
    EXPECT_EQ(windowPicture(*board).pixel(0, Height - 1) & 0xFFFFFF, 0xDCE5F2u);
    EXPECT_EQ(board->surface().pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(board->surface().pixel(Width - 1, Height - 1), 0xF2E5DCu);
}

// This checks the fill alone: one grab and one processEvents pass are enough for the surface to
// reach the full 320 x 200.
TEST(BoardSurface, IsFilledOnceTheEventLoopRunsAfterThePaint)
{
    BoardFixture fixture({QStringLiteral("GAT-TO.gif")}, Width, Height);
    fixture.program.writeIni("[Opzioni]\nFirst=0\n");
    auto board = fixture.start();
    ASSERT_NE(board, nullptr);
    board->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(board->surface().image().size(), QSize(Width, Height));
}
}
