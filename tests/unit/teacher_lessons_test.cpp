// Lessons in the teacher's window: the naming rules, the changes on the disk,
// and the window driven as a teacher would, every change checked on the disk.
#include "collection_files.h"
#include "modal_driver.h"
#include "ordinary_user.h"
#include "picture_files.h"
#include "platform/data_locations.h"
#include "platform/lesson_order.h"
#include "qt_app.h"
#include "qt_printers.h"
#include "recording_sound.h"
#include "settings/option_values.h"
#include "settings/settings_io.h"
#include "settings/wrini.h"
#include "teacher/card_list_model.h"
#include "teacher/collection_window.h"
#include "teacher/lesson_files.h"
#include "teacher/lesson_names.h"
#include "teacher/lesson_texts.h"
#include "teacher/new_word_dialog.h"
#include "teacher/picture_input.h"
#include "temp_program.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
using namespace TestPictures;

// A tenth of a second at the game's rate: a voice the game can play.
constexpr int VoiceFrames = 2205;
// The mark that splits a picture's name into parts, as in CA-SA.gif, while the voice carries the
// whole word, CASA.wav; every LessonFiles call here is given it, so words are matched by name with
// the mark removed.
const QString Sep = QStringLiteral("-");

// A file that cannot be opened reads as an empty array, so a check on a missing file fails as a
// wrong value rather than stopping the test.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first, so a case can write "1 A/CASA.wav" before the lesson folder
// exists. The fatal assertion returns only from this helper, not from the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

// Files only, hidden ones included, sorted by name and case-sensitive, so "CA-SA.gif" comes before
// "casa.WAV" and ".nascosto" before "RO-SA.gif"; the expected lists are written in that order.
QStringList files(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Subfolders by name, without "." and "..", so an empty result means no lesson folder is left.
QStringList folders(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// ---- The naming rules ----

TEST(LessonNames, TitleNumberAndRenumbering)
{
    // A lesson folder's name, the title expected once its number is stripped, and the name
    // expected once the title is changed.
    struct Case
    {
        QString name;
        QString title;
        QString retitled;  // as "Nuovo"
    };
    // "03Doppie" shows that a number with no space after it still counts, and the new name keeps
    // "03" and puts one space back. "2024" has no title after its digits, so it is read as a title
    // with no number. The spaces around " Nuovo " must not reach any result.
    const QList<Case> cases{
        {"1 Sillabe semplici", "Sillabe semplici", "1 Nuovo"},
        {"10 Dittonghi", "Dittonghi", "10 Nuovo"},
        {"03Doppie", "Doppie", "03 Nuovo"},
        {"Animali", "Animali", "Nuovo"},
        {"2024", "2024", "Nuovo"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Lessons::titleOf(c.name), c.title) << qPrintable(c.name);
        EXPECT_EQ(LessonNames::retitled(c.name, QStringLiteral(" Nuovo ")), c.retitled) << qPrintable(c.name);
    }

    // The lessons in the order wanted, and the names they should take in that order.
    struct Order
    {
        QStringList inOrder;
        QStringList names;
    };
    // Numbers are given by position from 1, whatever the old ones were: "5 B" becomes "2 B", the
    // unnumbered "Animali" becomes "3 Animali", and "9 Nove", "10 Dieci" become 1 and 2.
    const QList<Order> orders{
        {{}, {}},
        {{"2 Doppie", "1 Semplici"}, {"1 Doppie", "2 Semplici"}},
        {{"1 A", "5 B", "Animali", "12 C"}, {"1 A", "2 B", "3 Animali", "4 C"}},
        {{"9 Nove", "10 Dieci"}, {"1 Nove", "2 Dieci"}},
    };
    for (const Order &o : orders)
        EXPECT_EQ(LessonNames::renumbered(o.inOrder), o.names) << qPrintable(o.inOrder.join(u','));

    struct Append
    {
        QStringList lessons;
        QString name;
    };
    // The new lesson takes one more than the highest number found: "1 A" and "7 B" give 8, not 4,
    // and "Animali" adds nothing. "2024" and the ten-digit "1234567890 Troppo" are expected to
    // count as having no number, so both give "1 Nuova".
    const QList<Append> appends{
        {{}, "1 Nuova"},
        {{"1 A", "2 B"}, "3 Nuova"},
        {{"1 A", "7 B", "Animali"}, "8 Nuova"},
        {{"2024", "Animali"}, "1 Nuova"},
        {{"1234567890 Troppo"}, "1 Nuova"},
    };
    for (const Append &a : appends)
        EXPECT_EQ(LessonNames::appended(a.lessons, QStringLiteral("Nuova")), a.name) << qPrintable(a.lessons.join(u','));
}

TEST(LessonTexts, TheDeleteQuestionSaysWhatBecomesOfTheWords)
{
    // How many words the lesson holds, and a part of the sentence expected for that count.
    const struct
    {
        int words;
        const char *says;
    } cases[] = {
        {0, "È vuota: nessuna parola sarà spostata o cancellata."},
        {1, "La sua parola tornerà fuori dalle lezioni"},
        {7, "Le sue 7 parole torneranno fuori dalle lezioni"},
    };
    // Each count must keep the same first line. Zero has a sentence of its own, and no case may
    // show a bare " 0 ".
    for (const auto &c : cases) {
        const QString question = LessonTexts::deleteQuestion(QStringLiteral("3 Animali"), c.words);
        EXPECT_TRUE(question.startsWith(QStringLiteral("Eliminare la lezione 3 Animali?\n"))) << qPrintable(question);
        EXPECT_TRUE(question.contains(QString::fromUtf8(c.says))) << qPrintable(question);
        EXPECT_FALSE(question.contains(QStringLiteral(" 0 "))) << qPrintable(question);
    }
}

TEST(LessonTexts, AnEmptyLessonSaysEveryWayToFillItAndANewWordSaysWhereItGoes)
{
    // Each of the ways to fill a lesson must be named in the hint, the lesson's title quoted.
    const QString hint = LessonTexts::emptyLessonHint(QStringLiteral("3 Animali"));
    for (const char *way : {"La lezione «3 Animali» è vuota", "trascina le carte", "«Sposta nella lezione…»",
                            "«Aggiungi una parola…»"})
        EXPECT_TRUE(hint.contains(QString::fromUtf8(way))) << way;
    EXPECT_EQ(LessonTexts::newWordDestination(QStringLiteral("3 Animali")),
              QStringLiteral("La parola andrà nella lezione «3 Animali»."));
    // With no lesson, the destination names the words folder outside the lessons.
    EXPECT_EQ(LessonTexts::newWordDestination(QString()),
              QStringLiteral("La parola andrà nella cartella delle parole, fuori dalle lezioni."));
}

TEST(LessonNames, TitlesThatCannotNameALesson)
{
    const QStringList lessons{"1 Semplici", "2 Doppie"};
    // A title is allowed when titleProblem returns an empty text; otherwise the text says what is
    // wrong with it.
    struct Case
    {
        QString title;
        QString except;
        bool allowed;
    };
    // "doppie" is refused because "2 Doppie" exists, even with the other case. Giving "2 Doppie"
    // as the exception lets that lesson keep its own title on a rename. Slashes, a leading dot, 61
    // characters and a tab are all refused; an accented letter is allowed.
    const QList<Case> cases{
        {"Suoni difficili", {}, true},
        {"  ", {}, false},
        {"doppie", {}, false},
        {"Doppie", "2 Doppie", true},
        {"a/b", {}, false},
        {"a\\b", {}, false},
        {".nascosta", {}, false},
        {QString(61, u'x'), {}, false},
        {QStringLiteral("tab\tqui"), {}, false},
        {QStringLiteral("perché"), {}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LessonNames::titleProblem(c.title, lessons, c.except).isEmpty(), c.allowed) << qPrintable(c.title);
}

// ---- The changes on the disk ----

class LessonDisk : public ::testing::Test
{
protected:
    // Ends with a slash, so names are joined to it by plain concatenation.
    QString root() const { return m_dir.path() + u'/'; }
    QString at(const QString &name) const { return root() + name; }
    // With no bytes given, a small GIF is written, so a picture file is also a picture.
    void put(const QString &name, const QByteArray &bytes = TempProgram::tinyGif()) { writeFile(at(name), bytes); }

    // Removed with all it holds when the test ends.
    QTemporaryDir m_dir;
};

TEST_F(LessonDisk, MovingAWordCarriesItsPictureAndVoiceOrRefusesWithoutATouch)
{
    struct Case
    {
        // The name of the case, printed when it fails.
        const char *what;
        // Files written before the move, by path from the collection root.
        QList<QPair<QString, QByteArray>> before;
        // The lesson and picture of the card moved; an empty lesson means outside the lessons.
        CardPlace card;
        // The lesson it goes to; empty means back outside the lessons.
        QString to;
        bool ok;
        // Only checked for a part; for a refusal it names the reason.
        QString message;  // a part of it
        QStringList rootAfter;
        QStringList lessonAfter;  // of "1 A"
    };
    const QByteArray gif = TempProgram::tinyGif();
    // "a voice another picture speaks by is copied": CA-SA.gif and CAS-A.gif both make CASA, so
    // CASA.wav must be copied into 1 A and also stay at the root. In "the same voice there is one
    // voice" both CASA.wav files hold v1, so the move goes through and the root copy goes; with v2
    // it is refused. "a picture gone" is refused, and the voice stays put.
    const QList<Case> cases{
        {"picture and voice go", {{"CA-SA.gif", gif}, {"CASA.wav", "v1"}}, {"", "CA-SA.gif"}, "1 A", true, {},
         {}, {"CA-SA.gif", "CASA.wav"}},
        {"and come back", {{"1 A/CA-SA.gif", gif}, {"1 A/casa.WAV", "v1"}}, {"1 A", "CA-SA.gif"}, "", true, {},
         {"CA-SA.gif", "casa.WAV"}, {}},
        {"a voice another picture speaks by is copied", {{"CA-SA.gif", gif}, {"CAS-A.gif", gif}, {"CASA.wav", "v1"}},
         {"", "CA-SA.gif"}, "1 A", true, {}, {"CAS-A.gif", "CASA.wav"}, {"CA-SA.gif", "CASA.wav"}},
        {"a voice a lesson's word speaks by is copied", {{"CA-SA.gif", gif}, {"CASA.wav", "v1"}, {"2 B/CA-SA.gif", gif}},
         {"", "CA-SA.gif"}, "1 A", true, {}, {"CASA.wav"}, {"CA-SA.gif", "CASA.wav"}},
        {"the same word there refuses", {{"CA-SA.gif", gif}, {"CASA.wav", "v1"}, {"1 A/CAS-A.png", gif}},
         {"", "CA-SA.gif"}, "1 A", false, "c'è già una parola CASA", {"CA-SA.gif", "CASA.wav"}, {"CAS-A.png"}},
        {"another voice of the word there refuses", {{"CA-SA.gif", gif}, {"CASA.wav", "v1"}, {"1 A/CASA.wav", "v2"}},
         {"", "CA-SA.gif"}, "1 A", false, "registrazione diversa", {"CA-SA.gif", "CASA.wav"}, {"CASA.wav"}},
        {"the same voice there is one voice", {{"CA-SA.gif", gif}, {"CASA.wav", "v1"}, {"1 A/CASA.wav", "v1"}},
         {"", "CA-SA.gif"}, "1 A", true, {}, {}, {"CA-SA.gif", "CASA.wav"}},
        {"a word without a voice of its own", {{"1 A/CA-SA.gif", gif}, {"CASA.wav", "v1"}}, {"1 A", "CA-SA.gif"}, "",
         true, {}, {"CA-SA.gif", "CASA.wav"}, {}},
        {"a picture gone", {{"CASA.wav", "v1"}}, {"", "CA-SA.gif"}, "1 A", false, "non c'è più", {"CASA.wav"}, {}},
    };
    for (const Case &c : cases) {
        // A folder of its own for each case, so no case sees another's files; "1 A" is made even
        // when no file is written in it.
        QTemporaryDir dir;
        const QString root = dir.path() + u'/';
        QDir().mkpath(root + QStringLiteral("1 A"));
        for (const auto &[name, bytes] : c.before)
            writeFile(root + name, bytes);
        // The root is passed with its slash, as the window's own calls pass it.
        const FileChange change = LessonFiles::moveWord(root, c.card, c.to, Sep);
        EXPECT_EQ(change.ok, c.ok) << c.what << ": " << qPrintable(change.message);
        EXPECT_TRUE(change.message.contains(c.message)) << c.what << ": " << qPrintable(change.message);
        QStringList rootFiles = files(root);
        EXPECT_EQ(rootFiles, c.rootAfter) << c.what;
        EXPECT_EQ(files(root + QStringLiteral("1 A")), c.lessonAfter) << c.what;
    }
}

TEST_F(LessonDisk, LessonsSwapNamesInOneStepAndAFailureUndoesAll)
{
    put(QStringLiteral("1 A/LU-NA.gif"));
    put(QStringLiteral("2 B/PAL-LA.gif"));
    // Both renames are asked for in one call; afterwards each folder must hold the files it held
    // before its rename.
    const FileChange swap = LessonFiles::rename(root(), {"1 A", "2 B"}, {"2 A", "1 B"});
    ASSERT_TRUE(swap.ok) << qPrintable(swap.message);
    EXPECT_EQ(folders(root()), (QStringList{"1 B", "2 A"}));
    EXPECT_EQ(files(at("2 A")), QStringList{"LU-NA.gif"});

    // The second name is taken by a file: the first rename goes back too.
    put(QStringLiteral("9 X"), "file");
    // "2 A" to "3 A" could go, but "9 X" is a file, so "1 B" cannot be renamed. The test expects
    // the first rename undone too, the message to name "1 B", and the file to be left alone.
    const FileChange refused = LessonFiles::rename(root(), {"2 A", "1 B"}, {"3 A", "9 X"});
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("1 B"))) << qPrintable(refused.message);
    EXPECT_EQ(folders(root()), (QStringList{"1 B", "2 A"}));
    EXPECT_EQ(files(root()), QStringList{"9 X"});
}

TEST_F(LessonDisk, ADeletedLessonsWordsGoBackAndAWordOnBothSidesIsKeptAsChosen)
{
    struct Case
    {
        // Which of the two words named CASA is kept when the lesson's words come back.
        SameWord same;
        QStringList rootAfter;
        // The bytes CASA.wav must hold afterwards, showing whose voice was kept.
        QByteArray voice;
    };
    // A PNG picture unlike the root's tiny GIF, so the two CASA pictures differ and have different
    // names, CA-SA.gif and CAS-A.png.
    const QByteArray lessonPicture = encoded(keyedPicture(20), "PNG");
    // Keeping the folder's word leaves CA-SA.gif with the "outside" voice; keeping the lesson's
    // brings back CAS-A.png with the "inside" voice. LUNA has no match outside, so it comes back
    // in both cases.
    for (const Case &c : {Case{SameWord::KeepFolders, {"CA-SA.gif", "CASA.wav", "LU-NA.gif", "LUNA.wav"}, "outside"},
                          Case{SameWord::KeepLessons, {"CAS-A.png", "CASA.wav", "LU-NA.gif", "LUNA.wav"}, "inside"}}) {
        QTemporaryDir dir;
        const QString root = dir.path() + u'/';
        writeFile(root + QStringLiteral("CA-SA.gif"), TempProgram::tinyGif());
        writeFile(root + QStringLiteral("CASA.wav"), "outside");
        writeFile(root + QStringLiteral("1 A/CAS-A.png"), lessonPicture);
        writeFile(root + QStringLiteral("1 A/CASA.wav"), "inside");
        writeFile(root + QStringLiteral("1 A/LU-NA.gif"), TempProgram::tinyGif());
        writeFile(root + QStringLiteral("1 A/LUNA.wav"), "luna");
        // Only CASA is on both sides; LUNA is only in the lesson.
        EXPECT_EQ(LessonFiles::sameWords(root, QStringLiteral("1 A"), Sep), QStringList{"CASA"});
        const FileChange change = LessonFiles::remove(root, QStringLiteral("1 A"), Sep, c.same);
        ASSERT_TRUE(change.ok) << qPrintable(change.message);
        EXPECT_EQ(files(root), c.rootAfter);
        EXPECT_EQ(fileBytes(root + QStringLiteral("CASA.wav")), c.voice);
        EXPECT_EQ(fileBytes(root + QStringLiteral("LUNA.wav")), QByteArray("luna"));
        // The lesson's folder must be gone once its words have come back.
        EXPECT_TRUE(folders(root).isEmpty());
    }
    // The word kept has no voice of its own: the other's comes to it, whichever it was.
    for (const SameWord same : {SameWord::KeepFolders, SameWord::KeepLessons}) {
        QTemporaryDir dir;
        const QString root = dir.path() + u'/';
        writeFile(root + QStringLiteral("CA-SA.gif"), TempProgram::tinyGif());
        writeFile(root + QStringLiteral("1 A/CAS-A.png"), lessonPicture);
        writeFile(root + QStringLiteral("1 A/CASA.wav"), "inside");
        ASSERT_TRUE(LessonFiles::remove(root, QStringLiteral("1 A"), Sep, same).ok);
        EXPECT_EQ(fileBytes(root + QStringLiteral("CASA.wav")), QByteArray("inside"));
        // One picture of CASA and its voice, whichever side kept the picture.
        EXPECT_EQ(files(root).size(), 2);
    }
}

// A name in Windows-1252 ("CAFÈ" with 0xC8) keeps its bytes through a move and a deletion.
TEST_F(LessonDisk, AWindows1252NameKeepsItsBytes)
{
    // The path as bytes; the folder and the two files are made through byte paths, so the single
    // 0xC8 byte reaches the disk as it is.
    const QByteArray root = QFile::encodeName(m_dir.path());
    ASSERT_EQ(::mkdir(root + "/1 A", 0755), 0);
    ASSERT_TRUE(CollectionFiles::put(root + "/CA-F\xC8.gif", TempProgram::tinyGif()));
    ASSERT_TRUE(CollectionFiles::put(root + "/CAF\xC8.wav", "voce"));
    // The window names the card by the UTF-8 form of the same letter, two bytes, while the file on
    // the disk keeps its one byte.
    const QString picture = QString::fromUtf8("CA-F\xC3\x88.gif");
    const FileChange moved = LessonFiles::moveWord(this->root(), {QString(), picture}, QStringLiteral("1 A"), Sep);
    ASSERT_TRUE(moved.ok) << qPrintable(moved.message);
    // A snapshot holds the raw names and contents, so a name rewritten in another encoding would
    // not compare equal.
    const CollectionFiles::Snapshot lesson = CollectionFiles::snapshot(root + "/1 A");
    EXPECT_EQ(lesson, (CollectionFiles::Snapshot{{"CA-F\xC8.gif", TempProgram::tinyGif()}, {"CAF\xC8.wav", "voce"}}));

    const FileChange removed = LessonFiles::remove(this->root(), QStringLiteral("1 A"), Sep, SameWord::KeepFolders);
    ASSERT_TRUE(removed.ok) << qPrintable(removed.message);
    EXPECT_EQ(CollectionFiles::snapshot(root),
              (CollectionFiles::Snapshot{{"CA-F\xC8.gif", TempProgram::tinyGif()}, {"CAF\xC8.wav", "voce"}}));
}

TEST_F(LessonDisk, ADeletedLessonWhoseFileNameIsTakenStaysWhole)
{
    // The root already holds a Thumbs.db, so the lesson's own cannot come back without overwriting
    // it.
    put(QStringLiteral("Thumbs.db"), "outside");
    put(QStringLiteral("1 A/LU-NA.gif"));
    put(QStringLiteral("1 A/Thumbs.db"), "inside");
    put(QStringLiteral("2 B/Dentro/X.gif"));
    const FileChange taken = LessonFiles::remove(root(), QStringLiteral("1 A"), Sep, SameWord::KeepFolders);
    EXPECT_FALSE(taken.ok);
    EXPECT_TRUE(taken.message.contains(QStringLiteral("Thumbs.db"))) << qPrintable(taken.message);
    // Refused before any move: LU-NA.gif stays in the lesson as well.
    EXPECT_EQ(files(at("1 A")), (QStringList{"LU-NA.gif", "Thumbs.db"}));
    EXPECT_EQ(files(root()), QStringList{"Thumbs.db"});
    // A folder inside the lesson is refused too, and the test expects it kept.
    const FileChange nested = LessonFiles::remove(root(), QStringLiteral("2 B"), Sep, SameWord::KeepFolders);
    EXPECT_FALSE(nested.ok);
    EXPECT_TRUE(nested.message.contains(QStringLiteral("altre cartelle"))) << qPrintable(nested.message);
    EXPECT_EQ(folders(at("2 B")), QStringList{"Dentro"});
    // A hidden file keeps the folder: every word goes back into it.
    put(QStringLiteral("3 C/RO-SA.gif"));
    put(QStringLiteral("3 C/.nascosto"), "x");
    // ".nascosto" is refused as a hidden file; RO-SA.gif must stay in "3 C" beside it.
    const FileChange hidden = LessonFiles::remove(root(), QStringLiteral("3 C"), Sep, SameWord::KeepFolders);
    EXPECT_FALSE(hidden.ok);
    EXPECT_TRUE(hidden.message.contains(QStringLiteral("nascosti"))) << qPrintable(hidden.message);
    EXPECT_EQ(files(at("3 C")), (QStringList{".nascosto", "RO-SA.gif"}));
    EXPECT_EQ(files(root()), QStringList{"Thumbs.db"});
}

// ---- The window ----

// The settings the window starts with: those of the program folder, the game's defaults.
void loadSettingsOf(const QString &programFolder)
{
    // The ini of the program folder and the game's ini beside the data are read into Settings
    // before a window is made.
    WRini ini(programFolder);
    openGameIni(ini, dataBesideProgram(programFolder));
    LoadSettings(ini, Settings);
}

// A collection beside the program: GATTO and CANE outside the lessons, LUNA in
// "1 Facili" and PALLA in "2 Doppie".
class TeacherLessons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GATTO has a voice and CANE none; LUNA has one in "1 Facili" and PALLA none in "2
        // Doppie". Two lessons, four words in all.
        ensureApplication();
        writeFile(parole() + QStringLiteral("GAT-TO.gif"), TempProgram::tinyGif());
        writeFile(parole() + QStringLiteral("GATTO.wav"), CollectionFiles::pcmWav(VoiceFrames, 1));
        writeFile(parole() + QStringLiteral("CA-NE.gif"), TempProgram::tinyGif());
        writeFile(parole() + QStringLiteral("1 Facili/LU-NA.gif"), TempProgram::tinyGif());
        writeFile(parole() + QStringLiteral("1 Facili/LUNA.wav"), CollectionFiles::pcmWav(VoiceFrames, 2));
        writeFile(parole() + QStringLiteral("2 Doppie/PAL-LA.gif"), TempProgram::tinyGif());
        loadSettingsOf(program.folder());
    }

    // Ends with a slash, so file names are joined to it directly.
    QString parole() const { return program.parole() + QLatin1Char('/'); }

    std::unique_ptr<CollectionWindow> open()
    {
        // The window reads the data beside the program, and plays through the recording sound, so
        // the tests can see what was played.
        auto window = std::make_unique<CollectionWindow>(dataBesideProgram(program.folder()), sound);
        window->show();
        return window;
    }

    static QStringList entries(CollectionWindow *window)
    {
        QStringList texts;
        // Row 0 holds every word, then one row for each lesson in order.
        auto *list = child<QListWidget>(window, "lessonList");
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    static QStringList words(CollectionWindow *window)
    {
        QStringList shown;
        // The model's first column gives each card's word; the "⚠ " marker is removed so the names
        // compare as words.
        QAbstractItemModel *model = child<QListView>(window, "cardList")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString().remove(QStringLiteral("⚠ "));
        return shown;
    }

    // Row 0 shows every word; row 1 and after show the lessons in order.
    static void choose(CollectionWindow *window, int row) { child<QListWidget>(window, "lessonList")->setCurrentRow(row); }

    // The name dialog answered with a title.
    static void answerName(const QString &title)
    {
        // The answer is set up before the click that shows the dialog, as in every use below.
        whenShown<QInputDialog>([title](QInputDialog *dialog) {
            dialog->setTextValue(title);
            dialog->accept();
        });
    }

    // When asked is given, it receives the question's text before Yes is clicked.
    static void answerYes(QString *asked = nullptr)
    {
        whenShown<QMessageBox>([asked](QMessageBox *box) {
            if (asked)
                *asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
    }

    TempProgram program;
    RecordingSound sound;
};

TEST_F(TeacherLessons, TheListShowsEveryWordFirstThenEachLessonWithItsCount)
{
    auto window = open();
    // "1 parola" is singular, "4 parole" plural. The first row counts the lessons' words with the
    // rest, 2 outside plus 1 in each lesson.
    EXPECT_EQ(entries(window.get()),
              (QStringList{"Tutte le parole (4 parole)", "1 Facili (1 parola)", "2 Doppie (1 parola)"}));
    // Every word, sorted, from outside and inside the lessons alike.
    EXPECT_EQ(words(window.get()), (QStringList{"CANE", "GATTO", "LUNA", "PALLA"}));
    choose(window.get(), 1);
    EXPECT_EQ(words(window.get()), QStringList{"LUNA"});
    // The lesson's card speaks by its lesson's voice, and is drawn by its own file's name.
    window->selectCard(QStringLiteral("1 Facili/LU-NA.gif"));
    QTest::mouseClick(child<QPushButton>(window.get(), "listenButton"), Qt::LeftButton);
    // One click plays one sound, LUNA's from inside the lesson's folder.
    ASSERT_EQ(sound.played.size(), 1);
    EXPECT_TRUE(sound.played[0].path.endsWith(QStringLiteral("1 Facili/LUNA.wav"))) << qPrintable(sound.played[0].path);
    choose(window.get(), 2);
    EXPECT_EQ(words(window.get()), QStringList{"PALLA"});
    choose(window.get(), 0);
    EXPECT_EQ(words(window.get()).size(), 4);
}

TEST_F(TeacherLessons, MakeRenameReorderAndDeleteALessonOnTheDisk)
{
    auto window = open();
    // Made: numbered after the others, shown, empty.
    answerName(QStringLiteral("Suoni difficili"));
    // The new lesson takes the number after the highest, 3.
    QTest::mouseClick(child<QPushButton>(window.get(), "makeLesson"), Qt::LeftButton);
    EXPECT_EQ(folders(parole()), (QStringList{"1 Facili", "2 Doppie", "3 Suoni difficili"}));
    EXPECT_EQ(entries(window.get()).last(), QStringLiteral("3 Suoni difficili (0 parole)"));
    EXPECT_TRUE(words(window.get()).isEmpty());
    // In the cards' place, how to fill it.
    auto *hint = child<QLabel>(window.get(), "emptyLessonHint");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(child<QListView>(window.get(), "cardList")->isVisible());
    EXPECT_EQ(hint->text(), LessonTexts::emptyLessonHint(QStringLiteral("3 Suoni difficili")));

    // Renamed: its number kept.
    choose(window.get(), 2);
    answerName(QStringLiteral("Consonanti doppie"));
    // The title changes and the 2 stays; PAL-LA.gif moves with the folder.
    QTest::mouseClick(child<QPushButton>(window.get(), "renameLesson"), Qt::LeftButton);
    EXPECT_EQ(folders(parole()), (QStringList{"1 Facili", "2 Consonanti doppie", "3 Suoni difficili"}));
    EXPECT_EQ(files(parole() + QStringLiteral("2 Consonanti doppie")), QStringList{"PAL-LA.gif"});
    EXPECT_EQ(words(window.get()), QStringList{"PALLA"});
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(child<QListView>(window.get(), "cardList")->isVisible());

    // Moved up: the numbers follow the order, the lesson stays shown.
    QTest::mouseClick(child<QPushButton>(window.get(), "lessonUp"), Qt::LeftButton);
    EXPECT_EQ(folders(parole()), (QStringList{"1 Consonanti doppie", "2 Facili", "3 Suoni difficili"}));
    EXPECT_EQ(files(parole() + QStringLiteral("1 Consonanti doppie")), QStringList{"PAL-LA.gif"});
    EXPECT_EQ(files(parole() + QStringLiteral("2 Facili")), (QStringList{"LU-NA.gif", "LUNA.wav"}));
    EXPECT_EQ(entries(window.get()).at(1), QStringLiteral("1 Consonanti doppie (1 parola)"));
    EXPECT_EQ(words(window.get()), QStringList{"PALLA"});
    EXPECT_FALSE(child<QPushButton>(window.get(), "lessonUp")->isEnabled());
    // Moving down puts both numbers back.
    QTest::mouseClick(child<QPushButton>(window.get(), "lessonDown"), Qt::LeftButton);
    EXPECT_EQ(folders(parole()), (QStringList{"1 Facili", "2 Consonanti doppie", "3 Suoni difficili"}));

    // Deleted after a yes: its words back in Parole itself, its folder gone; a no changes nothing.
    choose(window.get(), 1);
    // No is answered first: all three folders must remain.
    whenShown<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
    QTest::mouseClick(child<QPushButton>(window.get(), "deleteLesson"), Qt::LeftButton);
    EXPECT_EQ(folders(parole()).size(), 3);
    QString asked;
    answerYes(&asked);
    // LUNA's picture and voice come back outside the lessons, so "Tutte le parole" still counts 4.
    QTest::mouseClick(child<QPushButton>(window.get(), "deleteLesson"), Qt::LeftButton);
    EXPECT_TRUE(asked.contains(QStringLiteral("1 Facili"))) << qPrintable(asked);
    // The lessons left are not renumbered: "2 Consonanti doppie" keeps its 2.
    EXPECT_EQ(folders(parole()), (QStringList{"2 Consonanti doppie", "3 Suoni difficili"}));
    EXPECT_EQ(files(parole()), (QStringList{"CA-NE.gif", "GAT-TO.gif", "GATTO.wav", "LU-NA.gif", "LUNA.wav"}));
    EXPECT_EQ(entries(window.get()).first(), QStringLiteral("Tutte le parole (4 parole)"));

    // The empty lesson is asked about in a sentence of its own.
    choose(window.get(), 2);
    answerYes(&asked);
    QTest::mouseClick(child<QPushButton>(window.get(), "deleteLesson"), Qt::LeftButton);
    EXPECT_EQ(asked, LessonTexts::deleteQuestion(QStringLiteral("3 Suoni difficili"), 0));
    EXPECT_EQ(folders(parole()), QStringList{"2 Consonanti doppie"});
}

TEST_F(TeacherLessons, AnotherLessonsCardsStartAtTheTop)
{
    // Two lessons of more cards than the list shows at once.
    constexpr int Many = 40;
    for (int n = 0; n < Many; ++n) {
        // n = 0 gives "PA-RAO" and n = 27 gives "PA-RBOO": letter and count of Os together keep
        // the 40 names apart.
        const QString word = QStringLiteral("PA-R%1").arg(QChar(u'A' + n % 26)) + QString(n / 26 + 1, u'O');
        writeFile(parole() + QStringLiteral("1 Facili/%1.gif").arg(word), TempProgram::tinyGif());
        writeFile(parole() + QStringLiteral("2 Doppie/%1.gif").arg(word), TempProgram::tinyGif());
    }
    auto window = open();
    window->resize(900, 500);
    auto *cards = child<QListView>(window.get(), "cardList");
    choose(window.get(), 1);
    // Events are run so the list is laid out and its scroll range is known before the check.
    QCoreApplication::processEvents();
    QScrollBar *bar = cards->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Scrolled to the bottom of "1 Facili", then "2 Doppie" is chosen: the bar must be back at 0.
    bar->setValue(bar->maximum());
    choose(window.get(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(TeacherLessons, DeletingALessonWhoseWordIsOutsideAsksWhichToKeep)
{
    // GATTO is now both outside, as GAT-TO.gif, and in "1 Facili", as GAT-TO.png.
    writeFile(parole() + QStringLiteral("1 Facili/GAT-TO.png"), encoded(keyedPicture(20), "PNG"));
    auto window = open();
    choose(window.get(), 1);
    QString which;
    // The second question only appears after the first Yes, so its answer is set up inside the
    // first one's.
    whenShown<QMessageBox>([&which](QMessageBox *box) {
        box->button(QMessageBox::Yes)->click();
        whenShown<QMessageBox>([&which](QMessageBox *second) {
            which = second->text();
            // Rejecting the second question gives up the whole deletion.
            second->reject();
        });
    });
    QTest::mouseClick(child<QPushButton>(window.get(), "deleteLesson"), Qt::LeftButton);
    EXPECT_TRUE(which.contains(QStringLiteral("GATTO"))) << qPrintable(which);
    // Given up: nothing moved.
    EXPECT_EQ(files(parole() + QStringLiteral("1 Facili")), (QStringList{"GAT-TO.png", "LU-NA.gif", "LUNA.wav"}));

    whenShown<QMessageBox>([](QMessageBox *box) {
        box->button(QMessageBox::Yes)->click();
        // keepLesson keeps the lesson's picture: GAT-TO.png replaces GAT-TO.gif outside, and the
        // voice outside stays.
        whenShown<QMessageBox>([](QMessageBox *second) { child<QPushButton>(second, "keepLesson")->click(); });
    });
    QTest::mouseClick(child<QPushButton>(window.get(), "deleteLesson"), Qt::LeftButton);
    EXPECT_EQ(files(parole()), (QStringList{"CA-NE.gif", "GAT-TO.png", "GATTO.wav", "LU-NA.gif", "LUNA.wav"}));
    EXPECT_EQ(folders(parole()), QStringList{"2 Doppie"});
}

TEST_F(TeacherLessons, ACardDroppedOnALessonMovesThereWithItsVoice)
{
    auto window = open();
    auto *cards = child<QListView>(window.get(), "cardList");
    auto *lessons = child<QListWidget>(window.get(), "lessonList");
    // GATTO's row in the every-word list that opens first.
    const int gatto = int(words(window.get()).indexOf(QStringLiteral("GATTO")));
    // The data the model returns for the dragged card belongs to the caller, so it is held here
    // and freed at the end.
    std::unique_ptr<QMimeData> data(cards->model()->mimeData({cards->model()->index(gatto, 0)}));
    // The lesson rows are laid out so the target rectangle is known before the drop.
    lessons->doItemsLayout();
    // Row 2 is "2 Doppie".
    const QPoint target = lessons->visualItemRect(lessons->item(2)).center();
    // A drop reaches the list its drag entered and moved over, as when the mouse brings it.
    QDragEnterEvent enter(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lessons->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent over(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lessons->viewport(), &over);
    ASSERT_TRUE(over.isAccepted());
    QDropEvent drop(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lessons->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Waits up to two seconds for the picture to reach the lesson.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(parole() + QStringLiteral("2 Doppie/GAT-TO.gif")); }, 2000));
    // GATTO's voice went with its picture, so only CANE is left outside.
    EXPECT_EQ(files(parole()), QStringList{"CA-NE.gif"});
    EXPECT_EQ(files(parole() + QStringLiteral("2 Doppie")), (QStringList{"GAT-TO.gif", "GATTO.wav", "PAL-LA.gif"}));
    EXPECT_EQ(entries(window.get()).at(2), QStringLiteral("2 Doppie (2 parole)"));
}

TEST_F(TeacherLessons, TheMenuEntryMovesTheChosenCardAndRefusesToOverwrite)
{
    // CANE is put in "2 Doppie" as a different picture, for the refusal below.
    writeFile(parole() + QStringLiteral("2 Doppie/CAN-E.png"), encoded(keyedPicture(20), "PNG"));
    auto window = open();
    auto *cards = child<QListView>(window.get(), "cardList");
    auto *move = cards->findChild<QAction *>(QStringLiteral("moveToLesson"));
    ASSERT_NE(move, nullptr);
    // The action belongs to the card list, so its shortcut works there.
    EXPECT_TRUE(cards->actions().contains(move));
    EXPECT_EQ(move->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));

    window->selectCard(QStringLiteral("GAT-TO.gif"));
    QStringList offered;
    whenShown<QInputDialog>([&offered](QInputDialog *dialog) {
        offered = dialog->comboBoxItems();
        dialog->setTextValue(QStringLiteral("1 Facili"));
        dialog->accept();
    });
    // The shortcut reaches the action only while the window is active and the list has the focus.
    window->activateWindow();
    cards->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(cards, Qt::Key_L, Qt::ControlModifier);
    // Only lessons are offered, never the every-word row.
    EXPECT_EQ(offered, (QStringList{"1 Facili", "2 Doppie"}));
    EXPECT_EQ(files(parole() + QStringLiteral("1 Facili")), (QStringList{"GAT-TO.gif", "GATTO.wav", "LU-NA.gif", "LUNA.wav"}));

    // CANE is in 2 Doppie already, as another picture: refused, told, nothing moved.
    window->selectCard(QStringLiteral("CA-NE.gif"));
    QString told;
    // The message box answer is set up before the dialog is accepted, so it is in place when the
    // refusal is shown.
    whenShown<QInputDialog>([&told](QInputDialog *dialog) {
        dialog->setTextValue(QStringLiteral("2 Doppie"));
        whenShown<QMessageBox>([&told](QMessageBox *box) {
            told = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        dialog->accept();
    });
    // Triggered directly, with no keys, since the shortcut was shown above.
    move->trigger();
    EXPECT_TRUE(told.contains(QStringLiteral("c'è già una parola CANE"))) << qPrintable(told);
    EXPECT_EQ(files(parole()), QStringList{"CA-NE.gif"});
    EXPECT_EQ(files(parole() + QStringLiteral("2 Doppie")), (QStringList{"CAN-E.png", "PAL-LA.gif"}));
}

TEST_F(TeacherLessons, ANewWordGoesIntoTheLessonShown)
{
    QTemporaryDir elsewhere;
    // The file's own name plays no part: the word is typed in the dialog.
    const QString picture = elsewhere.filePath(QStringLiteral("pesce.png"));
    writeFile(picture, encoded(transparentPicture(80), "PNG"));
    auto window = open();
    // "pesce" while "2 Doppie" is shown, "mela" while every word is shown, which puts it outside
    // the lessons.
    for (const auto &[row, word, folder] : {std::tuple{2, "pesce", "2 Doppie/"}, std::tuple{0, "mela", ""}}) {
        choose(window.get(), row);
        QString destination;
        whenShown<NewWordDialog>([word, &destination](NewWordDialog *dialog) {
            destination = child<QLabel>(dialog, "wordDestination")->text();
            auto *edit = child<QLineEdit>(dialog, "wordEdit");
            // Emptied first, so only the typed word is in the field.
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(word));
            QTest::mouseClick(child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
            // Not to hang the test when the word was not taken.
            if (dialog->isVisible())
                dialog->reject();
        });
        window->addWord(pictureFromFile(picture));
        // The typed word becomes the upper-case picture name with its parts marked: "pesce" gives
        // PE-SCE.png.
        const QString name = QString::fromLatin1(word) == u"pesce" ? QStringLiteral("PE-SCE.png") : QStringLiteral("ME-LA.png");
        EXPECT_TRUE(QFile::exists(parole() + QString::fromLatin1(folder) + name)) << word;
        // The label must say where the word goes: "2 Doppie", or outside the lessons when the
        // folder part is empty.
        EXPECT_EQ(destination, LessonTexts::newWordDestination(QString::fromLatin1(folder).remove(u'/')))
            << word;
    }
    EXPECT_EQ(files(parole() + QStringLiteral("2 Doppie")), (QStringList{"PAL-LA.gif", "PE-SCE.png"}));
}

TEST_F(TeacherLessons, AChangeInALessonFolderReloadsTheWindow)
{
    auto window = open();
    choose(window.get(), 1);
    // The window's own first check of the folder has come and gone: only the lesson changes.
    QTest::qWait(1000);
    // Written from outside the window, as another program would.
    writeFile(parole() + QStringLiteral("1 Facili/SO-LE.gif"), TempProgram::tinyGif());
    // Waits up to five seconds for the shown lesson to list SO-LE.gif beside LU-NA.gif.
    EXPECT_TRUE(QTest::qWaitFor([&] { return words(window.get()).size() == 2; }, 5000));
    EXPECT_EQ(entries(window.get()).at(1), QStringLiteral("1 Facili (2 parole)"));
    // Removed by another program: the list falls back to every word.
    QDir(parole() + QStringLiteral("1 Facili")).removeRecursively();
    // Two rows left: every word and "2 Doppie".
    EXPECT_TRUE(QTest::qWaitFor([&] { return entries(window.get()).size() == 2; }, 5000));
    // LUNA and SOLE left with their folder, so three words remain.
    EXPECT_EQ(words(window.get()), (QStringList{"CANE", "GATTO", "PALLA"}));
}

TEST_F(TeacherLessons, AReadOnlyLessonRefusesAMoveWithAClearMessage)
{
    ::chmod(QFile::encodeName(program.folder()).constData(), 0755);
    ::chmod(QFile::encodeName(parole()).constData(), 0777);
    ::chmod(QFile::encodeName(parole() + QStringLiteral("2 Doppie")).constData(), 0555);
    // Only "2 Doppie" is read-only; the program folder and the words folder above it can be
    // written.
    auto window = std::make_unique<CollectionWindow>(dataBesideProgram(program.folder()), sound,
                                                     writeProblemForOrdinaryUser);
    window->show();
    QString told;
    whenShown<QMessageBox>([&told](QMessageBox *box) {
        told = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // Called directly, without a drag or a menu.
    window->moveCards(QStringLiteral("2 Doppie"), {QStringLiteral("GAT-TO.gif")});
    EXPECT_TRUE(told.contains(QStringLiteral("2 Doppie")) && told.contains(QStringLiteral("sola lettura")))
        << qPrintable(told);
    // Nothing moved: the picture is still outside and the lesson holds only PALLA.
    EXPECT_EQ(files(parole() + QStringLiteral("2 Doppie")), QStringList{"PAL-LA.gif"});
    EXPECT_TRUE(QFile::exists(parole() + QStringLiteral("GAT-TO.gif")));
    ::chmod(QFile::encodeName(parole() + QStringLiteral("2 Doppie")).constData(), 0755);
}

// A user's own collection that already holds lessons is the one listed and changed.
TEST(TeacherLessonsInstalled, AUserFolderWithLessonsIsChangedInPlace)
{
    ensureApplication();
    QTemporaryDir root;
    loadSettingsOf(root.path());
    // A folder of bundled words and a user's own folder with a lesson, side by side under one
    // temporary root.
    const QString bundled = root.filePath(QStringLiteral("share/bolmarindo/Parole/"));
    const QString own = root.filePath(QStringLiteral("home/.local/share/bolmarindo/Parole/"));
    writeFile(bundled + QStringLiteral("GAT-TO.gif"), TempProgram::tinyGif());
    writeFile(own + QStringLiteral("1 Facili/LU-NA.gif"), TempProgram::tinyGif());
    writeFile(own + QStringLiteral("CA-NE.gif"), TempProgram::tinyGif());
    // Installed, with both picture folders set to the user's own.
    DataLocations locations;
    locations.installed = true;
    locations.pictureFolder = own;
    locations.userPictureFolder = own;
    RecordingSound sound;
    CollectionWindow window(locations, sound);
    // CANE moves from the user's own folder into its lesson.
    window.moveCards(QStringLiteral("1 Facili"), {QStringLiteral("CA-NE.gif")});
    EXPECT_EQ(files(own + QStringLiteral("1 Facili")), (QStringList{"CA-NE.gif", "LU-NA.gif"}));
    EXPECT_TRUE(files(own).isEmpty());
    // The bundled folder is not touched.
    EXPECT_EQ(files(bundled), QStringList{"GAT-TO.gif"});
}
}
