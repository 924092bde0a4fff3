/*
 * Copies two real metafile samples into Parole as word pictures, then checks that they deal,
 * render and join like other pictures and that the options dialog previews one. Rendering is
 * judged by inkInPictureSquare, which counts pixels in a 50-by-100 square that differ clearly from
 * the card's paper colour.
 */
#include "board_fixture.h"
#include "app/card_array.h"
#include "app/half_card.h"
#include "platform/picture_box.h"
#include "settings/form2.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Pixels of the picture's square that are clearly not the card's paper.
int inkInPictureSquare(const QImage &card, int left)
{
    // A pixel counts as ink when any channel lies more than 40 from the paper colour; the square
    // spans rows 10 to 109 and 50 columns from left.
    int ink = 0;
    for (int y = 10; y < 110; ++y)
        for (int x = left; x < left + 50; ++x) {
            const QRgb p = card.pixel(x, y);
            ink += std::abs(qRed(p) - 236) > 40 || std::abs(qGreen(p) - 237) > 40 || std::abs(qBlue(p) - 237) > 40;
        }
    return ink;
}

struct Metafiles : ::testing::Test
{
    void SetUp() override
    {
        fixture = std::make_unique<BoardFixture>(QStringList{});
        // The samples are renamed to word names, so the board reads them as FORMICA and CHIAVE.
        for (const auto &[real, word] : {std::pair{"wmf_libwmf_ant.wmf", "FOR-MICA.wmf"},
                                         std::pair{"emf_poi_wrench.emf", "CHIA-VE.emf"}})
            ASSERT_TRUE(QFile::copy(QStringLiteral(REALFILES_DIR "/metafiles/") + QLatin1String(real),
                                    fixture->program.parole() + QLatin1Char('/') + QLatin1String(word)))
                << real;
        board = fixture->start();
        ASSERT_NE(board, nullptr);
    }

    std::unique_ptr<BoardFixture> fixture;
    std::unique_ptr<Form1> board;
};

TEST_F(Metafiles, AWmfAndAnEmfDealAndJoinLikeAnyPicture)
{
    EXPECT_EQ(board->File1.count(), 2);
    board->Combo1->setCurrentIndex(board->Combo1->findText(QStringLiteral("2")));
    QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    ASSERT_EQ(board->round().pairsLeft(), 2);
    for (int left : {0, 2}) {
        HalfCard *l = board->Picture1->at(left);
        HalfCard *r = board->Picture1->at(left + 1);
        // The left half's picture square starts at x 15, the right half's at x 0.
        EXPECT_GT(inkInPictureSquare(l->surface().image(), 15), 200) << qPrintable(l->tag());
        EXPECT_GT(inkInPictureSquare(r->surface().image(), 0), 200) << qPrintable(r->tag());
        // The right half is placed 65 pixels to the right of the left one, on the same row.
        r->move(l->x() + 65, l->y());
        // The last join goes on into the prize show, which clears the cards: look
        // at the card during the pause before the praise.
        QImage joined;
        // Only the first sleep's image is kept; later sleeps leave it as it is.
        fixture->pacing.onSleep = [&](int) { joined = joined.isNull() ? l->surface().image() : joined; };
        board->Unisci(left);
        fixture->pacing.onSleep = nullptr;
        if (joined.isNull())
            joined = l->surface().image();
        ASSERT_FALSE(board->Picture1->exists(left + 1));
        // A joined card carries both pictures, so ink is counted in both squares.
        EXPECT_GT(inkInPictureSquare(joined, 15) + inkInPictureSquare(joined, 65), 400);
        EXPECT_TRUE(l->tag() == QStringLiteral("FORMICA") || l->tag() == QStringLiteral("CHIAVE"));
    }
}

TEST_F(Metafiles, TheOptionsPreviewShowsAMetafile)
{
    // The board is destroyed first, so only the dialogs run; the dialog is opened four times over.
    board.reset();
    for (int round = 0; round < 4; ++round) {
        Form2 options(fixture->program.parole());
        QImage preview;
        // The zero-delay timer runs once exec has the dialog going, grabs the preview and rejects
        // the dialog, which ends exec.
        QTimer::singleShot(0, &options, [&] {
            preview = options.findChild<PictureBox *>(QStringLiteral("Picture1"))->surface().image();
            options.reject();
        });
        options.exec();
        ASSERT_FALSE(preview.isNull());
        EXPECT_GT(inkInPictureSquare(preview, 15) + inkInPictureSquare(preview, 65), 400);
    }
}
}
