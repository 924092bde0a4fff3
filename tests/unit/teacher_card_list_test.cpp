// The teacher's list of cards: each word heard from its card, the praise heard
// before it is replaced, and what the window says can be brought to it.
#include "bundled_files.h"
#include "modal_driver.h"
#include "platform/data_locations.h"
#include "qt_app.h"
#include "recording_sound.h"
#include "settings/option_values.h"
#include "settings/settings_io.h"
#include "settings/wrini.h"
#include "teacher/card_list_delegate.h"
#include "teacher/collection_window.h"
#include "teacher/voice_dialog.h"
#include "temp_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// QFile::copy does not overwrite an existing file, so the old one is removed first.
void copyBundled(const QString &name, const QString &to)
{
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(BundledFiles::named(name), to)) << qPrintable(name);
}

// GAT-TO with its voice, CA-NE without one, PE-SCE with one the game cannot play.
class CardList : public testing::Test
{
protected:
    // PESCE.wav begins like a RIFF file but holds no recording, and CA-NE gets none. The game's
    // ini is opened and loaded into Settings before any window is made.
    void SetUp() override
    {
        ensureApplication();
        copyBundled(QStringLiteral("GATTO.wav"), parole() + QStringLiteral("GATTO.wav"));
        QFile broken(parole() + QStringLiteral("PESCE.wav"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("RIFF, but no recording");
        broken.close();
        WRini ini(program.folder());
        openGameIni(ini, dataBesideProgram(program.folder()));
        LoadSettings(ini, Settings);
    }

    // Ends with '/', so file names can be appended directly.
    QString parole() const { return program.parole() + QLatin1Char('/'); }

    std::unique_ptr<CollectionWindow> open()
    {
        auto window = std::make_unique<CollectionWindow>(dataBesideProgram(program.folder()), sound);
        window->show();
        // Waits until the window is on screen, so later clicks reach it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Clicks a card's play button, or where it would be.
    void clickPlay(CollectionWindow *window, const QString &pictureName)
    {
        auto *list = child<QListView>(window, "cardList");
        // The card is found by its display text without extension and hyphens, so GAT-TO.gif is
        // looked up as GATTO; exactly one card must match.
        const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                           pictureName.section(QLatin1Char('.'), 0, 0).remove(u'-'),
                                                           1, Qt::MatchContains);
        ASSERT_EQ(found.size(), 1) << qPrintable(pictureName);
        // The button's place comes from the delegate's own layout of the card's rectangle in
        // viewport coordinates. The click therefore lands where the button would be even on a card
        // that draws none.
        const QRect button = CardListDelegate::playButton(list->visualRect(found.first()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    }

    // Three pictures; RecordingSound keeps a list of what was played in played.
    TempProgram program{{QStringLiteral("GAT-TO.gif"), QStringLiteral("CA-NE.gif"), QStringLiteral("PE-SCE.gif")}};
    RecordingSound sound;
};

TEST_F(CardList, ACardsPlayButtonPlaysItsRecordingWithoutSelectingIt)
{
    auto window = open();
    window->selectCard(QStringLiteral("CA-NE.gif"));
    clickPlay(window.get(), QStringLiteral("GAT-TO.gif"));
    ASSERT_EQ(sound.played.size(), 1);
    EXPECT_EQ(QDir::cleanPath(sound.played.first().path), QDir::cleanPath(parole() + QStringLiteral("GATTO.wav")));
    // Played without waiting for it to end.
    EXPECT_FALSE(sound.played.first().wait);
    // The selection stays on CA-NE: clicking the button does not change the current card.
    EXPECT_TRUE(child<QListView>(window.get(), "cardList")->currentIndex().data().toString().contains(u"CANE"));
}

TEST_F(CardList, ACardWithoutAPlayableRecordingHasNoPlayButton)
{
    auto window = open();
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    for (const QString &name : {QStringLiteral("CA-NE.gif"), QStringLiteral("PE-SCE.gif")}) {
        clickPlay(window.get(), name);
        EXPECT_TRUE(sound.played.isEmpty()) << qPrintable(name);
        // The click is an ordinary one: it selects the card.
        const QString word = name.section(QLatin1Char('.'), 0, 0).remove(u'-');
        EXPECT_TRUE(child<QListView>(window.get(), "cardList")->currentIndex().data().toString().contains(word))
            << qPrintable(name);
    }
}

TEST_F(CardList, TheWindowSaysPicturesCanBeDroppedOrPasted)
{
    auto window = open();
    auto *hint = child<QLabel>(window.get(), "dropHint");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QStringLiteral("trascinare qui un'immagine"))) << qPrintable(hint->text());
    EXPECT_TRUE(hint->text().contains(QStringLiteral("Ctrl+V"))) << qPrintable(hint->text());
}

TEST_F(CardList, ThePraiseThereIsCanBeHeardBeforeItIsReplaced)
{
    copyBundled(QStringLiteral("COMPLIMENTI.WAV"), parole() + QStringLiteral("COMPLIMENTI.WAV"));
    auto window = open();
    bool offered = false;
    // The callback runs once the modal dialog appears; rejecting it lets recordPraise return.
    whenShown<VoiceDialog>([&](VoiceDialog *dialog) {
        auto *current = child<QPushButton>(dialog, "playCurrentVoice");
        offered = current->isVisible();
        QTest::mouseClick(current, Qt::LeftButton);
        dialog->reject();
    });
    window->recordPraise();
    EXPECT_TRUE(offered);
    ASSERT_EQ(sound.played.size(), 1);
    EXPECT_EQ(QDir::cleanPath(sound.played.first().path),
              QDir::cleanPath(parole() + QStringLiteral("COMPLIMENTI.WAV")));
}

TEST_F(CardList, WithoutAPraiseThereIsNothingToHear)
{
    auto window = open();
    // Starts true, so the test also fails if the dialog never appears.
    bool offered = true;
    whenShown<VoiceDialog>([&](VoiceDialog *dialog) {
        offered = child<QPushButton>(dialog, "playCurrentVoice")->isVisible();
        dialog->reject();
    });
    window->recordPraise();
    EXPECT_FALSE(offered);
}

// A phone photo is looked at away from the window's thread: its remarks come
// after the window has opened, in the list and in the selected card's details.
TEST_F(CardList, APhotosRemarksComeOnceItHasBeenLookedAt)
{
    // Large and not square, so the card gets remarks about both shape and size.
    QImage photo(1600, 1200, QImage::Format_RGB32);
    quint32 state = 1;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            // Noise from a fixed linear sequence starting at 1 makes the same picture every run,
            // and one that JPEG cannot shrink, so the file is photo-sized. state >> 8 keeps the
            // top 24 bits as the colour.
            state = state * 1664525u + 1013904223u;
            photo.setPixel(x, y, state >> 8);
        }
    ASSERT_TRUE(photo.save(parole() + QStringLiteral("FO-TO.jpg"), "JPEG", 95));
    ASSERT_GT(QFileInfo(parole() + QStringLiteral("FO-TO.jpg")).size(), 256 * 1024) << "as large as a photo";
    auto window = open();
    window->selectCard(QStringLiteral("FO-TO.jpg"));
    auto *list = child<QListView>(window.get(), "cardList");
    // Reads the current card's tooltip afresh on each call.
    const auto tooltip = [list] { return list->currentIndex().data(Qt::ToolTipRole).toString(); };
    // The remark arrives later, so this polls until it shows up or qWaitFor gives up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tooltip().contains(QStringLiteral("non è quadrata")); }))
        << qPrintable(tooltip());
    EXPECT_TRUE(tooltip().contains(QStringLiteral("1600 × 1200")));
    // The selected card's details label gets the same remark.
    EXPECT_TRUE(child<QLabel>(window.get(), "cardRemarks")->text().contains(QStringLiteral("non è quadrata")))
        << qPrintable(child<QLabel>(window.get(), "cardRemarks")->text());
}

} // namespace
