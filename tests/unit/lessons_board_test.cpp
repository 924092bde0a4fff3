/*
 * Drives the whole board through BoardFixture to check the lesson drop-down Combo2. The tests
 * cover which lessons it lists and selects, which pictures a deal draws from, how the counts in
 * Combo1 follow, and where the drop-down sits and how wide it is. They also check what Lezione the
 * board writes to the INI as it closes. Each test fills the fixture's Parole folder and optionally
 * seeds the INI, then starts the board and acts on it. It then reads back the dealt pictures, the
 * drop-down entries and the saved INI.
 */
#include "board_fixture.h"
#include "app/card_array.h"
#include "app/half_card.h"
#include "round/lessons.h"

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {
// The drop-down entry that stands for every word rather than one lesson.
const QString All = QString::fromUtf8(Lessons::AllWords);

// Item texts of a combo box in list order, for comparing with an expected list.
QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void addFile(const TempProgram &program, const QString &path)
{
    // The lesson folders a relative path names are made first, so a path such as "1
    // Sillabe/LU-NA.gif" has its parent in place.
    QDir(program.parole()).mkpath(QFileInfo(path).path());
    program.addWordFile(path);
}

// The pictures every card on the board was dealt with, as paths inside Parole.
QSet<QString> dealtPictures(Form1 &board, const QString &parole)
{
    QSet<QString> dealt;
    for (int index : board.round().indexes())
        dealt << QDir(parole).relativeFilePath(board.round().picturePath(index));
    return dealt;
}

// The value of Lezione in the program's INI; nothing when there is no such key.
std::optional<QString> savedLesson(const TempProgram &program)
{
    // This is a plain line scan, where the first line starting with the key wins and its value is
    // trimmed. So "Lezione=" with nothing after gives an empty string, which is distinct from
    // nullopt, the result when no line has the key.
    const QByteArray key = "Lezione=";
    for (const QByteArray &line : program.readIni().split('\n'))
        if (line.startsWith(key))
            return QString::fromUtf8(line.mid(key.size()).trimmed());
    return std::nullopt;
}

// Deals every picture the drop-downs offer: the largest count listed.
void dealAll(Form1 &board)
{
    int largest = 0;
    // Entries are parsed with toInt, so a non-numeric entry counts as zero and never wins.
    for (const QString &text : entries(board.Combo1))
        largest = std::max(largest, text.toInt());
    board.Combo1->setCurrentIndex(board.Combo1->findText(QString::number(largest)));
    // The click lands inside Command1 (Avvia), which starts a deal with the chosen count.
    QTest::mouseClick(board.Command1, Qt::LeftButton, {}, QPoint(37, 12));
}

// Two lesson folders with pictures, one word directly in Parole, a picture in a sub-folder of a
// lesson and a folder holding only a text file. The expectations below show that the nested
// picture and the text-only folder never reach the drop-downs or a deal.
const QStringList TwoLessons{"CA-SA.gif", "1 Sillabe/LU-NA.gif", "1 Sillabe/PA-LA.gif", "2 Doppie/GAT-TO.gif",
                             "2 Doppie/Esercizi/PE-SCE.gif", "Vuota/note.txt"};

TEST(LessonsBoardTest, WhatTheDropDownsListAndADealPicks)
{
    struct Case
    {
        const char *name;
        QStringList files;
        QByteArray ini;
        // Done on the running board before the deal.
        std::function<void(Form1 &, const TempProgram &)> before;
        bool lessonShown;
        QStringList lessons;
        QString current;
        QStringList counts;
        QSet<QString> dealt;
        // Lezione in the INI the board writes as it closes; nothing when the key is not written.
        std::optional<QString> saved;
    };
    // Selects a lesson the way a pick from the list does, setting the index and then emitting
    // activated with it.
    const auto choose = [](const QString &lesson) {
        return [lesson](Form1 &board, const TempProgram &) {
            const int index = board.Combo2->findText(lesson);
            board.Combo2->setCurrentIndex(index);
            emit board.Combo2->activated(index);
        };
    };
    const auto nothing = [](Form1 &, const TempProgram &) {};
    // What Combo2 lists for TwoLessons: the All entry first, then the lessons ordered by their
    // leading numbers.
    const QStringList offered{All, "1 Sillabe", "2 Doppie"};
    // Reading the first row: with "1 Sillabe" chosen, only its two pictures are dealt, so Combo1
    // lists 2 then 1 and the INI keeps "1 Sillabe". Choosing All over a saved lesson saves an
    // empty Lezione, while a Parole with no lesson folder writes no key at all. A saved "1 Doppie"
    // finds "2 Doppie" by the name after its number.
    const Case cases[] = {
        {"lesson chosen", TwoLessons, {}, choose("1 Sillabe"), true, offered, "1 Sillabe", {"2", "1"},
         {"1 Sillabe/LU-NA.gif", "1 Sillabe/PA-LA.gif"}, "1 Sillabe"},
        {"lesson kept in the INI", TwoLessons, "[Opzioni]\nLezione=2 Doppie\n", nothing, true, offered, "2 Doppie",
         {"1"}, {"2 Doppie/GAT-TO.gif"}, "2 Doppie"},
        {"every word", TwoLessons, "[Opzioni]\nLezione=1 Sillabe\n", choose(All), true, offered, All,
         {"4", "3", "2", "1"}, {"CA-SA.gif", "1 Sillabe/LU-NA.gif", "1 Sillabe/PA-LA.gif", "2 Doppie/GAT-TO.gif"},
         ""},
        {"no lessons at all", {"CA-SA.gif", "GAT-TO.gif", "Vuota/note.txt"}, {}, nothing, false, {All}, All,
         {"2", "1"}, {"CA-SA.gif", "GAT-TO.gif"}, std::nullopt},
        {"lesson emptied while the game runs", TwoLessons, "[Opzioni]\nLezione=2 Doppie\n",
         [](Form1 &, const TempProgram &program) {
             // Removing the saved lesson's only picture empties that lesson. The next deal falls
             // back to every word, and the drop-down no longer lists it.
             QFile::remove(program.parole() + QStringLiteral("/2 Doppie/GAT-TO.gif"));
         },
         true, {All, "1 Sillabe"}, All, {"3", "2", "1"},
         {"CA-SA.gif", "1 Sillabe/LU-NA.gif", "1 Sillabe/PA-LA.gif"}, ""},
        {"lesson removed while the game runs", TwoLessons, "[Opzioni]\nLezione=1 Sillabe\n",
         [](Form1 &, const TempProgram &program) {
             // Removing the chosen lesson's whole folder likewise falls back to All and leaves
             // only the other lesson listed.
             QDir(program.parole() + QStringLiteral("/1 Sillabe")).removeRecursively();
         },
         true, {All, "2 Doppie"}, All, {"2", "1"}, {"CA-SA.gif", "2 Doppie/GAT-TO.gif"}, ""},
        {"unknown Lezione in the INI", TwoLessons, "[Opzioni]\nLezione=9 Nessuna\n", nothing, true, offered, All,
         {"4", "3", "2", "1"}, {"CA-SA.gif", "1 Sillabe/LU-NA.gif", "1 Sillabe/PA-LA.gif", "2 Doppie/GAT-TO.gif"},
         ""},
        {"lesson added while the game runs", {"CA-SA.gif", "Vuota/note.txt"}, {},
         [](Form1 &, const TempProgram &program) { addFile(program, QStringLiteral("1 Nuova/LU-NA.gif")); }, true,
         {All, "1 Nuova"}, All, {"2", "1"}, {"CA-SA.gif", "1 Nuova/LU-NA.gif"}, ""},
        {"lesson kept under the number it had", TwoLessons, "[Opzioni]\nLezione=1 Doppie\n", nothing, true, offered,
         "2 Doppie", {"1"}, {"2 Doppie/GAT-TO.gif"}, "2 Doppie"},
        {"lessons swapped while the game runs",
         TwoLessons,
         {},
         [choose](Form1 &board, const TempProgram &program) {
             // After "2 Doppie" is chosen, the folders swap numbers by way of a spare name. The
             // board follows the Doppie lesson under its new name "1 Doppie", both in the deal and
             // in the INI.
             choose("2 Doppie")(board, program);
             QDir parole(program.parole());
             ASSERT_TRUE(parole.rename(QStringLiteral("2 Doppie"), QStringLiteral("0 Doppie")));
             ASSERT_TRUE(parole.rename(QStringLiteral("1 Sillabe"), QStringLiteral("2 Sillabe")));
             ASSERT_TRUE(parole.rename(QStringLiteral("0 Doppie"), QStringLiteral("1 Doppie")));
         },
         true,
         {All, "1 Doppie", "2 Sillabe"},
         "1 Doppie",
         {"1"},
         {"1 Doppie/GAT-TO.gif"},
         "1 Doppie"},
        {"only lessons, no word in Parole itself", {"1 Sillabe/LU-NA.gif", "2 Doppie/GAT-TO.gif"}, {}, nothing, true,
         offered, All, {"2", "1"}, {"1 Sillabe/LU-NA.gif", "2 Doppie/GAT-TO.gif"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture, so files, INI and board never carry over between rows.
        BoardFixture f(QStringList{});
        for (const QString &file : c.files)
            addFile(f.program, file);
        // An empty ini leaves the fixture's INI as it is, which is how the rows with no saved
        // lesson start.
        if (!c.ini.isEmpty())
            f.program.writeIni(c.ini);
        auto board = f.start();
        ASSERT_NE(board, nullptr);
        // Starting must raise no message box; any message is printed on failure.
        EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(QLatin1Char('\n')).toStdString();
        c.before(*board, f.program);
        // The first deal finds what changed on the disk; the second deals all the drop-downs then offer.
        dealAll(*board);
        const QSet<QString> first = dealtPictures(*board, f.program.parole());
        // The first deal only has to be a non-empty subset of the final picture set, while the
        // second must deal that set exactly.
        EXPECT_FALSE(first.isEmpty());
        EXPECT_TRUE(c.dealt.contains(first)) << QStringList(first.values()).join(QLatin1Char('|')).toStdString();
        dealAll(*board);
        EXPECT_EQ(dealtPictures(*board, f.program.parole()), c.dealt);
        // Compared as "shown". When there is no lesson folder, the drop-down is hidden and its
        // entries are not checked.
        EXPECT_EQ(!board->Combo2->isHidden(), c.lessonShown);
        if (c.lessonShown) {
            EXPECT_EQ(entries(board->Combo2), c.lessons);
            EXPECT_EQ(board->Combo2->currentText(), c.current);
        }
        EXPECT_EQ(entries(board->Combo1), c.counts);
        // Every dealt index must have a half card that exists and is visible.
        for (int index : board->round().indexes())
            EXPECT_FALSE(board->Picture1->at(index) == nullptr || board->Picture1->at(index)->isHidden());
        // The board is closed and destroyed before the INI is read, since Lezione is written as it
        // closes.
        board->close();
        board.reset();
        EXPECT_EQ(savedLesson(f.program), c.saved) << f.program.readIni().constData();
    }
}

TEST(LessonsBoardTest, TheDropDownStandsFlatLeftOfAvvia)
{
    BoardFixture f(QStringList{});
    for (const QString &file : TwoLessons)
        addFile(f.program, file);
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->Combo2->isHidden());
    EXPECT_EQ(board->Combo2->toolTip(), QStringLiteral("Lezione"));
    // Both drop-downs carry the same Tag property.
    EXPECT_EQ(board->Combo2->property("Tag"), board->Combo1->property("Tag"));
    EXPECT_EQ(board->Combo2->focusPolicy(), Qt::NoFocus);
    const QRect lesson = board->Combo2->geometry();
    const QRect start = board->Command1->geometry();
    EXPECT_EQ(lesson.top(), start.top());
    EXPECT_EQ(lesson.height(), board->Combo1->height());
    EXPECT_GT(start.left(), lesson.right());
    // Avvia stands right of the lesson drop-down with a gap of at most 10 pixels, and the
    // drop-down stands right of the title label.
    EXPECT_LE(start.left() - lesson.right(), 10);
    EXPECT_GT(lesson.left(), board->Label1->geometry().right());
}

TEST(LessonsBoardTest, TheDropDownShowsItsLongestNameWholeAsFarAsTheStripAllows)
{
    const struct
    {
        const char *name;
        QString lesson;
        // Whether the choice itself has room for the whole name.
        bool fits;
    } cases[] = {
        {"a short name", QStringLiteral("1 Sillabe"), true},
        {"a long name", QStringLiteral("2 Animali della fattoria e del bosco"), true},
        {"a name longer than the strip", QStringLiteral("3 ") + QString(60, u'W') + QStringLiteral(" fine"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f(QStringList{});
        addFile(f.program, c.lesson + QStringLiteral("/LU-NA.gif"));
        auto board = f.start();
        ASSERT_NE(board, nullptr);
        QComboBox *choice = board->Combo2;
        const QFontMetrics metrics(choice->font());
        const int nameWidth = metrics.horizontalAdvance(c.lesson);
        QStyleOptionComboBox option;
        option.initFrom(choice);
        // The style's edit-field rectangle is the room the closed combo has for text, which is
        // narrower than the widget by its frame and arrow.
        const QRect field =
            choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice);
        EXPECT_EQ(field.width() >= nameWidth, c.fits) << field.width() << " for " << nameWidth;
        // The drop-down never shrinks below Board::LessonWidth, even for a short name.
        EXPECT_GE(choice->width(), Board::LessonWidth);
        // Between the title and Avvia, whatever its width.
        EXPECT_GT(choice->geometry().left(), board->Label1->geometry().right());
        EXPECT_LT(choice->geometry().right(), board->Command1->geometry().left());
        // The list shows every name whole.
        EXPECT_GE(choice->view()->minimumWidth(), nameWidth);
    }
}

TEST(LessonsBoardTest, TheChoiceIsKeptInTheIniAndNoLessonLeavesItAlone)
{
    {
        // This block's fixture is destroyed before the second fixture below starts.
        BoardFixture f(QStringList{});
        for (const QString &file : TwoLessons)
            addFile(f.program, file);
        auto board = f.start();
        ASSERT_NE(board, nullptr);
        const int index = board->Combo2->findText(QStringLiteral("2 Doppie"));
        board->Combo2->setCurrentIndex(index);
        emit board->Combo2->activated(index);
        board->close();
        board.reset();
        EXPECT_TRUE(f.program.readIni().contains("Lezione=2 Doppie")) << f.program.readIni().constData();
        // A second board started on the same fixture reads back the saved choice, both in the
        // drop-down and in lesson().
        auto again = f.start();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Combo2->currentText(), QStringLiteral("2 Doppie"));
        EXPECT_EQ(again->lesson(), QStringLiteral("2 Doppie"));
    }
    // With the default fixture the board shows no lesson, and closing it must not add a Lezione
    // key.
    BoardFixture f;
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    board->close();
    EXPECT_FALSE(f.program.readIni().contains("Lezione")) << f.program.readIni().constData();
}

TEST(LessonsBoardTest, AWordInTwoLessonsSpeaksWithItsOwnLessonsVoice)
{
    BoardFixture f(QStringList{});
    // GAT-TO has a picture and a GATTO recording in each of two lessons, plus another GATTO.wav
    // directly in Parole. LU-NA has only the recording in Parole.
    for (const char *file : {"1 Sillabe/GAT-TO.gif", "1 Sillabe/GATTO.wav", "2 Doppie/GAT-TO.bmp",
                                "2 Doppie/GATTO.wav", "GATTO.wav", "LU-NA.gif", "LUNA.wav"})
        addFile(f.program, QString::fromLatin1(file));
    auto board = f.start();
    ASSERT_NE(board, nullptr);
    dealAll(*board);
    // Three pictures deal as three pairs, that is six half cards.
    ASSERT_EQ(board->round().indexes().size(), 6);
    for (int pair = 0; pair < 3; ++pair) {
        const int left = 2 * pair;
        const QString picture = board->round().picturePath(left);
        f.sound.played.clear();
        // The right half is placed HalfWidth to the right of the left half before Unisci joins
        // them.
        board->Picture1->at(left + 1)->move(board->Picture1->at(left)->pos() + QPoint(Board::HalfWidth, 0));
        board->Unisci(left);
        ASSERT_FALSE(f.sound.played.isEmpty()) << picture.toStdString();
        const QString voice = f.sound.played.constFirst().path;
        // A GAT-TO picture must speak the recording in its own lesson folder, never the one in
        // Parole. LU-NA speaks the one in Parole.
        const QString expected = picture.contains(QStringLiteral("LU-NA"))
                                     ? f.program.parole() + QStringLiteral("/LUNA.wav")
                                     : QFileInfo(picture).path() + QStringLiteral("/GATTO.wav");
        EXPECT_EQ(voice, expected) << picture.toStdString();
    }
}
}
