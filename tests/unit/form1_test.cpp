#include "app/form1.h"
#include "board_fixture.h"
#include "draw/card_background.h"
#include "help/program_identity.h"
#include "platform/colour.h"
#include "platform/picture_box.h"
#include "round/balloon.h"
#include "settings/option_values.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
QRgb rgb(quint32 bgr)
{
    return rgbFromBgr(bgr) & 0xFFFFFF;
}

QRgb pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(Form1Load, MissingOrEmptyFolderShowsTheMissingFolderMessage)
{
    for (bool withParole : {false, true}) {
        BoardFixture f{QStringList{}};
        if (!withParole)
            QDir(f.program.parole()).removeRecursively();
        else // a hidden file and a sub-folder do not count as files
            QDir(f.program.parole()).mkdir(QStringLiteral("sub")), f.program.addWordFile(QStringLiteral(".hidden.gif"));
        EXPECT_EQ(f.start(), nullptr);
        const QString folder = QDir::toNativeSeparators(f.program.folder() + QStringLiteral("/Parole/"));
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_EQ(f.messages.first(),
                  QStringLiteral("Bolmarindo|Impossibile trovare la cartella\n\n%1\n\nnecessaria al programma.").arg(folder));
        EXPECT_FALSE(QFile::exists(f.program.ini()));
    }
}

TEST(Form1Load, OnlyRecordingsShowsTheNoPicturesMessage)
{
    BoardFixture f({QStringLiteral("GATTO.wav"), QStringLiteral("CANE.WAV")});
    EXPECT_EQ(f.start(), nullptr);
    const QString folder = QDir::toNativeSeparators(f.program.folder() + QStringLiteral("/Parole/"));
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages.first(),
              QStringLiteral("Bolmarindo|Nella cartella\n%1\nnon ci sono immagini supportate dal programma.").arg(folder));
    EXPECT_FALSE(QFile::exists(f.program.ini()));
}

TEST(Form1Load, ASecondCopyEndsSilently)
{
    BoardFixture f;
    auto first = f.start();
    ASSERT_NE(first, nullptr);
    Form1 second(f.environment());
    EXPECT_FALSE(second.load());
    EXPECT_TRUE(f.messages.isEmpty());
    EXPECT_FALSE(second.isVisible());
}

TEST(Form1Load, LaysOutTheBoardAndItsToolbar)
{
    BoardFixture f({QStringLiteral("GAT-TO.gif"), QStringLiteral("CA-NE.BMP"), QStringLiteral("x.txt")}, 1024, 700);
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->geometry(), QRect(0, 0, 1024, 700));
    EXPECT_EQ(board->windowTitle(), QStringLiteral("Bolmarindo"));
    const QImage programIcon = QImage(programIconPath()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(programIcon.isNull());
    EXPECT_EQ(board->windowIcon().availableSizes(), QList<QSize>{programIcon.size()});
    // Its middle as drawn in the file, give or take the rounding of a format change.
    const QRgb shown = board->windowIcon().pixmap(programIcon.size()).toImage().convertToFormat(QImage::Format_ARGB32).pixel(
        programIcon.rect().center());
    const QRgb drawn = programIcon.pixel(programIcon.rect().center());
    EXPECT_LE(qAbs(qRed(shown) - qRed(drawn)) + qAbs(qGreen(shown) - qGreen(drawn)) + qAbs(qBlue(shown) - qBlue(drawn)),
              3);
    EXPECT_EQ(board->Label1->text(), QStringLiteral("Bolmarindo   1.0"));
    EXPECT_EQ(board->Label1->pos(), QPoint(5, 5));
    EXPECT_EQ(board->PicTool->geometry(), QRect(0, 0, 1024, 35));
    EXPECT_EQ(board->Command2->geometry(), QRect(994, 5, 25, 25));
    EXPECT_EQ(board->Command3->x(), 967);
    EXPECT_EQ(board->Command5->x(), 940);
    EXPECT_EQ(board->Command4->x(), 890);
    EXPECT_EQ(board->Check1->x(), 860);
    EXPECT_EQ(board->Combo1->geometry(), QRect(805, 5, 50, 25));
    EXPECT_EQ(board->Command1->geometry(), QRect(725, 5, 75, 25));
    EXPECT_EQ(board->Command1->text(), QStringLiteral("Avvia"));
    EXPECT_EQ(board->Combo1->count(), 2);
    EXPECT_EQ(board->Combo1->currentText(), QStringLiteral("2"));
    EXPECT_EQ(board->round().zones().zone[1].left, 537);
    EXPECT_EQ(board->File2.count(), 0);

    const QImage &tool = board->PicTool->surface().image();
    EXPECT_EQ(pixel(tool, 100, 0), rgb(0xF2E5DC));
    EXPECT_EQ(pixel(tool, 100, 17), rgb(0xE3CAB6));
    EXPECT_EQ(pixel(tool, 100, 18), rgb(0xD2A682));
    EXPECT_EQ(pixel(tool, 100, 34), rgb(0xFFFFFF));
    // Nothing but the title between the title and the start button (the
    // options dialog's controls are not the board's).
    int stray = 0;
    for (int y = 0; y < 35; ++y)
        for (int x = 170; x < 720; ++x)
            stray += pixel(tool, x, y) == rgb(0xFF0000);
    EXPECT_EQ(stray, 0);
    // Outlines on the strip for the start button and the close button.
    EXPECT_EQ(pixel(tool, 725, 5), rgb(0xFF0000));
    EXPECT_EQ(pixel(tool, 799, 29), rgb(0xFF0000));
    EXPECT_EQ(pixel(tool, 994, 5), rgb(0xFF0000));
    EXPECT_EQ(pixel(tool, 1018, 29), rgb(0xFF0000));
    EXPECT_EQ(board->Command1->mask(), QRegion(2, 2, 71, 21));

    const QImage &surface = board->surface().image();
    EXPECT_EQ(pixel(surface, 500, 0), rgb(0xFFFFFF));
    EXPECT_EQ(pixel(surface, 500, 699), rgb(0xF2E5DC));
    // Drawing done, clearing restores the decoration.
    board->surface().cls();
    EXPECT_EQ(pixel(board->surface().image(), 500, 699), rgb(0xF2E5DC));
}

TEST(Form1Load, WithoutAnOutputDeviceTheMuteButtonIsAbsentAndTalkIsNotRead)
{
    BoardFixture f;
    f.sound.devices = 0;
    f.program.writeIni("[Opzioni]\nTalk=1\n");
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->Check1->isHidden());
    EXPECT_FALSE(board->Check1->isChecked());
    EXPECT_TRUE(board->Check1->mask().isEmpty());
    EXPECT_EQ(pixel(board->PicTool->surface().image(), 860, 5), pixel(board->PicTool->surface().image(), 857, 5));
    board->close();
    EXPECT_TRUE(f.program.readIni().contains("Talk=0"));
}

TEST(Form1Load, StoredTalkShowsTheMuteButtonDownAndBlue)
{
    BoardFixture f;
    f.program.writeIni("[Opzioni]\nTalk=1\n");
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->Check1->isHidden());
    EXPECT_TRUE(board->Check1->isChecked());
    EXPECT_TRUE(board->muted());
    EXPECT_TRUE(board->Check1->styleSheet().contains(QStringLiteral("#0000ff")));
    QTest::mouseClick(board->Check1, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_FALSE(board->muted());
    EXPECT_TRUE(board->Check1->styleSheet().contains(QStringLiteral("#ffffff")));
}

// Starting the audio to count the devices, and the first pictures read (the
// icon, the card), take longer than the rest of the board: the board is painted
// first, and the toggle joins the strip after.
TEST(Form1Load, TheBoardIsPaintedBeforeTheDevicesAreCountedAndTheCardIsRead)
{
    struct FirstPaint : QObject
    {
        bool painted = false;
        bool toggleHidden = false;
        bool cardRead = true;
        bool iconSet = true;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *board = qobject_cast<Form1 *>(watched);
            if (board && event->type() == QEvent::Paint && !painted) {
                painted = true;
                toggleHidden = board->Check1->isHidden();
                cardRead = !board->Image2.isNull();
                iconSet = !board->windowIcon().isNull();
            }
            return false;
        }
    } first;
    BoardFixture f;
    qApp->installEventFilter(&first);
    f.program.writeIni("[Opzioni]\nTalk=1\n");
    int counts = 0;
    bool paintedBeforeCount = false;
    f.sound.onCount = [&] {
        ++counts;
        paintedBeforeCount = first.painted;
    };
    auto board = f.start();
    qApp->removeEventFilter(&first);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(counts, 1);
    EXPECT_TRUE(paintedBeforeCount);
    EXPECT_TRUE(first.toggleHidden);
    EXPECT_FALSE(first.cardRead);
    EXPECT_FALSE(first.iconSet);
    EXPECT_EQ(board->Image2, cardBackground());
    EXPECT_FALSE(board->Check1->isHidden());
    EXPECT_TRUE(board->Check1->isChecked());
    EXPECT_EQ(board->Check1->mask(), QRegion(2, 2, 21, 21));
    const QImage &tool = board->PicTool->surface().image();
    EXPECT_EQ(pixel(tool, 860, 5), rgb(0xFF0000));
    EXPECT_EQ(pixel(tool, 884, 29), rgb(0xFF0000));
    // The outline stays on the strip's background: a redraw keeps it.
    board->PicTool->surface().cls();
    EXPECT_EQ(pixel(board->PicTool->surface().image(), 860, 5), rgb(0xFF0000));
}

TEST(Form1Load, IndiceSelectsThePositionOrNothing)
{
    struct Case { const char *indice; int pictures; int selected; };
    for (const Case c : {Case{"0", 8, 0}, Case{"3", 12, -1}, Case{"1", 12, 1}, Case{"x", 3, -1}, Case{"-1", 3, -1}}) {
        QStringList names;
        for (int i = 0; i < c.pictures; ++i)
            names << QStringLiteral("P%1-X.gif").arg(i);
        BoardFixture f(names);
        f.program.writeIni(QByteArray("[Opzioni]\nIndice=") + c.indice + "\n");
        auto board = f.start();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->Combo1->currentIndex(), c.selected) << c.indice;
    }
}

TEST(Form1Keys, EscDuringADealOnlyStopsIt)
{
    BoardFixture f;
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    board->round().setDealing(true);
    QTest::keyClick(board.get(), Qt::Key_Escape);
    EXPECT_FALSE(board->round().dealing());
    EXPECT_TRUE(board->isVisible());
    EXPECT_FALSE(QFile::exists(f.program.ini()));
}

TEST(Form1Keys, EscOtherwiseClosesAndWritesEveryKeyInOrder)
{
    BoardFixture f({QStringLiteral("A-B.gif"), QStringLiteral("C-D.gif")});
    f.program.writeIni("[Opzioni]\nunknown=stays\n");
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    board->Combo1->setCurrentIndex(1);
    QTest::keyClick(board->Combo1, Qt::Key_Escape);
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(f.program.readIni(),
              QByteArray("[Opzioni]\nunknown=stays\nfColor=16711680\nfName=Arial\nfBold=1\nfSize=12\nfItalic=0\n"
                         "fUnderline=0\ntSep=-\ntYpos=115\nIndice=1\nTalk=0\nImageTop=1\nSnap=5\n"));
}

void sendKey(QWidget *to, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(to, &event);
}

// Another window of the program took the key's press (and closed on it, as
// dialogs, menus and drop-down lists do); its release then reaches the board,
// after the presses that repeat a held key when X is asked to send them so.
TEST(Form1Keys, AReleaseWhosePressWentToAnotherWindowDoesNothing)
{
    struct Case { bool dealing; int repeats; };
    for (const Case c : {Case{false, 0}, Case{true, 0}, Case{false, 3}, Case{true, 3}}) {
        const bool dealing = c.dealing;
        BoardFixture f;
        auto board = f.start();
        ASSERT_NE(board, nullptr);
        QDialog other(board.get());
        other.show();
        board->round().setDealing(dealing);
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F1}) {
            sendKey(&other, QEvent::KeyPress, key);
            other.hide();
            for (int i = 0; i < c.repeats; ++i)
                sendKey(board.get(), QEvent::KeyPress, key);
            sendKey(board.get(), QEvent::KeyRelease, key);
        }
        EXPECT_TRUE(board->isVisible()) << dealing << " " << c.repeats;
        EXPECT_EQ(board->round().dealing(), dealing);
        EXPECT_TRUE(f.modalShown.isEmpty());
        EXPECT_FALSE(QFile::exists(f.program.ini()));
    }
}

// X sends a release and a press for every repeat of a held key.
void holdKey(QWidget *board, Qt::Key key, int repeats)
{
    sendKey(board, QEvent::KeyPress, key);
    for (int i = 0; i < repeats; ++i) {
        sendKey(board, QEvent::KeyRelease, key, true);
        sendKey(board, QEvent::KeyPress, key, true);
    }
    sendKey(board, QEvent::KeyRelease, key);
}

TEST(Form1Keys, AHeldEscDuringADealOnlyStopsItAndTheNextEscCloses)
{
    BoardFixture f;
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    board->round().setDealing(true);
    holdKey(board.get(), Qt::Key_Escape, 30);
    EXPECT_FALSE(board->round().dealing());
    EXPECT_TRUE(board->isVisible());
    EXPECT_FALSE(QFile::exists(f.program.ini()));
    QTest::keyClick(board.get(), Qt::Key_Escape);
    EXPECT_FALSE(board->isVisible());
    EXPECT_TRUE(f.program.readIni().contains("Snap=5"));
}

TEST(Form1Keys, AHeldF1OpensTheHelpOnce)
{
    BoardFixture f;
    f.program.writeIni("[Opzioni]\nFirst=0\n");
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    holdKey(board.get(), Qt::Key_F1, 30);
    EXPECT_EQ(f.modalShown, QStringList{QStringLiteral("Bolmarindo Help")});
    EXPECT_TRUE(board->isVisible());
}

TEST(Form1Keys, TheCloseButtonWritesTheSettings)
{
    BoardFixture f;
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    QTest::mouseClick(board->Command2, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_FALSE(board->isVisible());
    EXPECT_TRUE(f.program.readIni().contains("Snap=5"));
}

// A balloon flying under the toolbar strip: a press on the strip (outside its
// buttons) is not a press on the board's surface.
TEST(Form1Mouse, OnlyPressesOnTheBoardItselfPopBalloons)
{
    enum class On { Board, Strip, Title };
    struct Case { const char *place; On on; QPoint at; bool pops; };
    const Case cases[] = {
        {"strip between title and start button", On::Strip, QPoint(400, 20), false},
        {"strip's top edge", On::Strip, QPoint(300, 0), false},
        {"title on the strip", On::Title, QPoint(20, 15), false},
        {"board just below the strip", On::Board, QPoint(400, 35), true},
        {"board under the balloon", On::Board, QPoint(300, 80), true},
    };
    for (const Case &c : cases) {
        BoardFixture f;
        f.program.writeIni("[Opzioni]\nFirst=0\n");
        auto board = f.start();
        ASSERT_NE(board, nullptr);
        board->flight().start();
        board->flight().assign({Balloon{0, QRect(0, 0, 1024, 100), true, -2}});
        QWidget *target = c.on == On::Strip   ? static_cast<QWidget *>(board->PicTool)
                          : c.on == On::Title ? static_cast<QWidget *>(board->Label1)
                                              : board.get();
        ASSERT_EQ(board->childAt(c.at), c.on == On::Board ? nullptr : target) << c.place;
        const QPoint local = target->mapFrom(board.get(), c.at);
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
        EXPECT_EQ(!board->flight().balloons()[0].Alive, c.pops) << c.place;
        EXPECT_EQ(f.sound.played.size(), c.pops ? 1 : 0) << c.place;
    }
}

TEST(Form1Load, GarbledSettingsFileStartsAndIsNotTruncated)
{
    BoardFixture f;
    QByteArray junk("\x00\xff\xfe[[[=\n", 8);
    junk += QByteArray(1024 * 1024, 'z');
    f.program.writeIni(junk);
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Settings.Snap, 5);
    board->close();
    const QByteArray after = f.program.readIni();
    EXPECT_TRUE(after.startsWith(junk));
    EXPECT_TRUE(after.contains("[Opzioni]"));
}

TEST(Form1Load, ThousandsOfFilesAndNamesThatAreNotUtf8)
{
    QStringList names;
    for (int i = 0; i < 3000; ++i)
        names << QStringLiteral("W%1-X.gif").arg(i, 4, 10, QLatin1Char('0'));
    BoardFixture f(names);
    const QByteArray odd = QFile::encodeName(f.program.parole()) + "/\xff\xfe-ok.gif";
    const int fd = ::open(odd.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->File1.count(), 3001);
    // Listed by its bytes, shown as Windows-1252; it sorts after the plain names.
    EXPECT_EQ(board->File1.item(3000), QString::fromUtf8("\xc3\xbf\xc3\xbe-ok.gif"));
    EXPECT_EQ(board->Combo1->itemText(0), QStringLiteral("10"));
    EXPECT_EQ(board->Combo1->itemText(board->Combo1->count() - 1), QStringLiteral("3001"));
}
}
