// Lesson files in the teacher's window: what the import shows and asks, what it
// writes and removes, and the export's file; the archive itself is a fake here.
#include "game/card_face.h"
#include "modal_driver.h"
#include "platform/data_locations.h"
#include "platform/lesson_archive.h"
#include "platform/picture_loader.h"
#include "qt_app.h"
#include "recording_sound.h"
#include "settings/option_values.h"
#include "settings/settings_io.h"
#include "settings/wrini.h"
#include "teacher/card_faces.h"
#include "teacher/collection_window.h"
#include "teacher/lesson_import_dialog.h"
#include "teacher/lesson_import_plan.h"
#include "teacher/lesson_transfer.h"
#include "temp_program.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QMutex>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <map>

namespace {
// The separator passed to the planning functions, as the game splits names.
const QString Separator = QStringLiteral("-");

// Builds an entry from a name, with the name's UTF-8 bytes as its second field and zero and an
// empty value for the rest.
LessonFileEntry entry(const QString &name)
{
    return {name, name.toUtf8(), 0, {}};
}

// Lists a folder tree sorted by name: a subfolder becomes "name/" followed by its own listing
// joined with '|', such as "Animali/TOP-O.gif". Two calls compare a whole tree before and after.
QStringList listing(const QString &folder)
{
    QStringList files;
    const QFileInfoList found = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &file : found)
        files << (file.isDir() ? file.fileName() + u'/' + listing(file.filePath()).join(u'|') : file.fileName());
    return files;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are created first, so paths inside lessons such as "Animali/TOP-O.gif" can be
    // written directly.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed open ends only this helper; the test goes on and fails later on missing files.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

// What the fake archive was asked to do.
struct ImportCall
{
    QString path;
    QString wordsFolder;
    QString lessonName;
    // Names without extension, such as "GATT-O", of the lesson's words that the import must not
    // write.
    QStringList skipWords;
    // The files kept from the collection, by name, with their bytes.
    std::map<QString, QByteArray> kept;
};
struct WriteCall
{
    // The folders to put in the lesson file, the lesson's name and the target path, as the export
    // passed them.
    QStringList folders;
    QString lessonName;
    QString target;
};

// A collection beside the program: GAT-TO with its voice and CA-NE in Parole,
// TOP-O in the lesson Animali. The lesson file offered holds a new GATT-O
// (the same word as GAT-TO, split elsewhere), PE-SCE and TOP-O.
class LessonTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        writeFile(parole() + QStringLiteral("GAT-TO.gif"), TempProgram::tinyGif());
        // The "RIFF" content is checked later as the bytes of the voice kept for GATTO.
        writeFile(parole() + QStringLiteral("GATTO.wav"), QByteArray("RIFF"));
        writeFile(parole() + QStringLiteral("CA-NE.gif"), TempProgram::tinyGif());
        writeFile(parole() + QStringLiteral("Animali/TOP-O.gif"), TempProgram::tinyGif());
        WRini ini(program.folder());
        openGameIni(ini, dataBesideProgram(program.folder()));
        LoadSettings(ini, Settings);
        // The offered lesson is named Animali, which clashes with the existing lesson. GATT-O and
        // TOP-O share a word with GAT-TO and TOP-O, while PE-SCE is new.
        contents = {QStringLiteral("Animali"), QStringLiteral("1.0"),
                    {entry(QStringLiteral("GATT-O.gif")), entry(QStringLiteral("PE-SCE.bmp")),
                     entry(QStringLiteral("PESCE.wav")), entry(QStringLiteral("TOP-O.gif"))}};
    }

    // The trailing slash lets file names be appended directly.
    QString parole() const { return program.parole() + u'/'; }
    QString lessonPath() const { return program.folder() + QStringLiteral("/Animali.bolmarindo"); }

    // Each fake records how it was called, then returns the result set in the fixture fields, so a
    // test changes behaviour by setting a field before acting.
    LessonFileOps fakes()
    {
        LessonFileOps ops;
        // A non-empty refusal is returned as the error text. Otherwise .bmp entries load as the
        // disc picture and the rest as a tiny GIF, so PE-SCE's card face differs from the others.
        ops.read = [this](const QString &path) -> std::variant<ReadLessonFile, QString> {
            reads << path;
            if (!refusal.isEmpty())
                return refusal;
            return ReadLessonFile{contents, [](const LessonFileEntry &file) {
                return file.name.endsWith(QStringLiteral(".bmp")) ? TempProgram::discPicture()
                                                                  : TempProgram::tinyGif();
            }};
        };
        // Writes the lesson as the real import would, so that what is removed afterwards shows.
        ops.import = [this](const QString &path, const HeldFolder &words, const QString &name, const QStringList &skip,
                            const std::vector<KeptFile> &kept) {
            // Kept files are keyed by their decoded name, so tests compare names and bytes without
            // caring about order.
            std::map<QString, QByteArray> keptFiles;
            for (const KeptFile &file : kept)
                keptFiles[QFile::decodeName(file.name)] = file.bytes;
            // The call is recorded before the failure check, so a failed import still shows in
            // imports.
            imports.push_back({path, words.path(), name, skip, keptFiles});
            if (!importFailure.isEmpty())
                return importFailure;
            // Every entry whose stem is not skipped is written as "new" into the lesson folder.
            // Skipping GATT-O and TOP-O leaves PE-SCE.bmp and PESCE.wav.
            const QString lesson = QDir(words.path()).filePath(name) + u'/';
            for (const LessonFileEntry &file : contents.files)
                if (!skip.contains(pictureStem(file.name)))
                    writeFile(lesson + file.name, "new");
            // Kept voices are written with their old bytes beside the new files.
            for (const auto &[keptName, bytes] : keptFiles)
                writeFile(lesson + keptName, bytes);
            // An empty string is how success is told.
            return QString();
        };
        ops.write = [this](const QStringList &folders, const QString &name, const QString &target) {
            writes.push_back({folders, name, target});
            // writeFailure starts empty, which is taken as success.
            return writeFailure;
        };
        // An empty exportAnswer stands for the teacher cancelling the save dialog, and no write
        // follows.
        ops.askExportTarget = [this](QWidget *, const QString &proposed) {
            proposedNames << proposed;
            return exportAnswer;
        };
        // The import button always gets the fixture's lesson path, so a click and a drop read the
        // same file.
        ops.askImportFile = [this](QWidget *) { return lessonPath(); };
        return ops;
    }

    std::unique_ptr<CollectionWindow> open()
    {
        // The window is shown so that dialogs and drag-and-drop have a visible parent.
        auto window = std::make_unique<CollectionWindow>(dataBesideProgram(program.folder()), sound);
        window->setLessonFileOps(fakes());
        window->show();
        return window;
    }

    // Confirms the import dialog, answering the replace questions in turn.
    void confirmAnswering(const QList<QMessageBox::StandardButton> &answers)
    {
        whenShown<LessonImportDialog>([this, answers](LessonImportDialog *dialog) {
            // The name proposed by the dialog is recorded before anything changes it.
            shownName = child<QLineEdit>(dialog, "lessonNameEdit")->text();
            // The answers are queued before the click, because the click runs the question boxes
            // modally inside it.
            answerQuestions(answers);
            child<QPushButton>(dialog, "importButton")->click();
            // If importing did not close the dialog, it is rejected so openLessonFile can return.
            stillOpen = dialog->isVisible();
            if (stillOpen)
                dialog->reject();
        });
    }

    // Answers in order: each box's handler queues the handler for the next box before clicking, so
    // with {No, Yes} the first box gets No and the second Yes. The list is taken by value because
    // takeFirst changes it.
    void answerQuestions(QList<QMessageBox::StandardButton> answers)
    {
        if (answers.isEmpty())
            return;
        const QMessageBox::StandardButton answer = answers.takeFirst();
        whenShown<QMessageBox>([this, answer, answers](QMessageBox *box) {
            questions << box->text();
            answerQuestions(answers);
            // The box must offer the answered button; button() returns null otherwise.
            box->button(answer)->click();
        });
    }

    TempProgram program;
    RecordingSound sound;
    LessonFileContents contents;
    // Non-empty: the fake read refuses the file with this text.
    QString refusal;
    // Non-empty: the fake import fails with this text after recording its call.
    QString importFailure;
    QString writeFailure;
    // The path the export's save question answers; empty means cancel.
    QString exportAnswer;
    QStringList reads;
    QStringList proposedNames;
    std::vector<ImportCall> imports;
    std::vector<WriteCall> writes;
    QString shownName;
    QStringList questions;
    // Whether the import dialog was still visible after its import button was clicked.
    bool stillOpen = false;
};

TEST(LessonImportPlan, WordsAreTheSameWholeWordWhateverTheirSplitExtensionOrCase)
{
    // wordKey drops the extension and a single separator and upper-cases the rest. CA-NE-LLO has
    // two separators and keeps them, and É is upper-cased too.
    const struct
    {
        const char *picture;
        const char *key;
    } cases[] = {
        {"GAT-TO.gif", "GATTO"}, {"gatt-o.png", "GATTO"}, {"GATTO.jpeg", "GATTO"},
        {"per-ché.svg", "PERCHÉ"}, {"CA-NE-LLO.bmp", "CA-NE-LLO"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wordKey(QString::fromUtf8(c.picture), Separator), QString::fromUtf8(c.key)) << c.picture;
}

TEST(LessonImportPlan, EachPictureIsNewOrReplacesTheWordsOfTheSameName)
{
    const LessonFileContents contents{QStringLiteral("Animali"), QStringLiteral("1.0"),
                                      {entry(QStringLiteral("GATT-O.gif")), entry(QStringLiteral("GATTO.wav")),
                                       entry(QStringLiteral("PE-SCE.png")), entry(QStringLiteral("to-po.svg"))}};
    // An empty lesson means a word outside any lesson. GAT-TO.gif and Mare/GATTO.png share the key
    // GATTO, while PE-SCI differs from PE-SCE.
    const QList<CollectionWord> existing{{QString(), QStringLiteral("GAT-TO.gif")},
                                         {QStringLiteral("Casa"), QStringLiteral("TO-PO.bmp")},
                                         {QStringLiteral("Mare"), QStringLiteral("GATTO.png")},
                                         {QString(), QStringLiteral("PE-SCI.png")}};
    const QList<ImportedWord> plan = planImport(contents, existing, Separator);
    // GATTO.wav is a recording and yields no planned word.
    ASSERT_EQ(plan.size(), 3) << "the recording is no card";
    const struct
    {
        QString name;
        QStringList replaced;
    } expected[] = {
        {QStringLiteral("GATT-O"), {QStringLiteral("/GAT-TO.gif"), QStringLiteral("Mare/GATTO.png")}},
        {QStringLiteral("PE-SCE"), {}},
        {QStringLiteral("to-po"), {QStringLiteral("Casa/TO-PO.bmp")}},
    };
    for (int i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].name, expected[i].name);
        QStringList replaced;
        // A word outside any lesson is written with a leading slash, such as "/GAT-TO.gif".
        for (const CollectionWord &word : plan[i].replaces)
            replaced << word.lesson + u'/' + word.pictureName;
        EXPECT_EQ(replaced, expected[i].replaced) << qPrintable(plan[i].name);
    }
}

// A word replaced keeps its voice when the lesson brings none of its own: the
// first replaced word's that has one, where the game finds it.
TEST(LessonImportPlan, AWordReplacedKeepsItsVoiceWhenTheLessonBringsNone)
{
    // pesce.WAV, with its upper-case extension, is PE-SCE's own voice in the lesson.
    const LessonFileContents contents{QStringLiteral("Animali"), QStringLiteral("1.0"),
                                      {entry(QStringLiteral("GATT-O.gif")), entry(QStringLiteral("PE-SCE.png")),
                                       entry(QStringLiteral("pesce.WAV")), entry(QStringLiteral("TO-PO.gif")),
                                       entry(QStringLiteral("CA-NE.gif")), entry(QStringLiteral("LU-NA.gif"))}};
    // The third field is the recording path relative to the words folder, with the lesson folder
    // included where the voice lives in one.
    const QList<CollectionWord> existing{
        {QString(), QStringLiteral("GAT-TO.gif"), QStringLiteral("GATTO.wav")},
        {QStringLiteral("Mare"), QStringLiteral("PE-SCE.gif"), QStringLiteral("Mare/PESCE.wav")},
        {QStringLiteral("Casa"), QStringLiteral("TO-PO.bmp"), QString()},
        {QStringLiteral("Casa"), QStringLiteral("CA-NE.gif"), QString()},
        {QStringLiteral("Mare"), QStringLiteral("CAN-E.gif"), QStringLiteral("Mare/cane.wav")},
    };
    // CA-NE shows the rule: of the words it replaces, Casa/CA-NE.gif has no voice and
    // Mare/CAN-E.gif has Mare/cane.wav, so that voice is kept. PE-SCE brings its own, so it keeps
    // none.
    const struct
    {
        const char *name;
        bool bringsVoice;
        const char *keptVoice;
    } expected[] = {
        {"GATT-O", false, "GATTO.wav"}, {"PE-SCE", true, ""}, {"TO-PO", false, ""},
        {"CA-NE", false, "Mare/cane.wav"}, {"LU-NA", false, ""},
    };
    const QList<ImportedWord> plan = planImport(contents, existing, Separator);
    ASSERT_EQ(plan.size(), int(std::size(expected)));
    for (int i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(plan[i].bringsVoice, expected[i].bringsVoice) << expected[i].name;
        EXPECT_EQ(plan[i].keptVoice, QString::fromUtf8(expected[i].keptVoice)) << expected[i].name;
    }
    // keptVoiceName gives the kept voice's file name, which here equals its path because GATTO.wav
    // is outside any lesson.
    EXPECT_EQ(keptVoiceName(plan[0]), QStringLiteral("GATTO.wav"));
}

// The voice of each word as the game finds it: its lesson's own, else the words folder's.
TEST(LessonImportPlan, EachWordOfTheCollectionComesWithTheVoiceTheGameSpeaks)
{
    // At the top, gatto.WAV serves GAT-TO. Animali has CANE.wav but no TOPO.wav, so TOP-O falls
    // back to the top's TOPO.wav, and Animali/GATTO.wav belongs to no picture there.
    const TempProgram program;
    const QString parole = program.parole() + u'/';
    for (const char *name : {"GAT-TO.gif", "gatto.WAV", "TOPO.wav", "LU-NA.gif", "Animali/TOP-O.gif",
                             "Animali/CA-NE.gif", "Animali/CANE.wav", "Animali/GATTO.wav"})
        writeFile(parole + QString::fromUtf8(name), "x");
    QStringList found;
    for (const CollectionWord &word : collectionWords(program.parole(), Separator))
        found << QStringLiteral("%1/%2=%3").arg(word.lesson, word.pictureName, word.recording);
    // Words outside lessons come first, then each lesson's words by name; recordings are not
    // words.
    EXPECT_EQ(found, (QStringList{"/GAT-TO.gif=gatto.WAV", "/LU-NA.gif=", "Animali/CA-NE.gif=Animali/CANE.wav",
                                  "Animali/TOP-O.gif=TOPO.wav"}));
}

TEST(LessonImportPlan, AClashingLessonNameIsOfferedTheFirstFreeNumber)
{
    // Names clash ignoring case, so "Casa" collides with "casa". Animali becomes (3) because (2)
    // is taken, and "Animali (2)" gets its own " (2)" appended.
    const QStringList lessons{QStringLiteral("Animali"), QStringLiteral("Animali (2)"), QStringLiteral("casa")};
    const struct
    {
        const char *wanted;
        const char *offered;
    } cases[] = {
        {"Mare", "Mare"}, {"Animali", "Animali (3)"}, {"Casa", "Casa (2)"}, {"Animali (2)", "Animali (2) (2)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(freeLessonName(QString::fromUtf8(c.wanted), lessons), QString::fromUtf8(c.offered)) << c.wanted;
}

TEST(LessonImportPlan, ALessonNameMustBeAFreeFolderName)
{
    const QStringList lessons{QStringLiteral("Animali")};
    const struct
    {
        const char *name;
        bool allowed;
    } cases[] = {
        {"Mare", true}, {"Animali (2)", true}, {"", false}, {"animali", false},
        {".nascosta", false}, {"a/b", false}, {"..", false}, {"Tutte le parole", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LessonImportDialog::nameProblem(QString::fromUtf8(c.name), lessons).isEmpty(), c.allowed) << c.name;
}

TEST(LessonImportPlan, TheFileGivenOnTheCommandLineOrDroppedAlone)
{
    // The first argument is the program itself, so only a second one is taken as the lesson.
    EXPECT_EQ(lessonFileArgument({QStringLiteral("bolmarindo-raccolta")}), QString());
    EXPECT_EQ(lessonFileArgument({QStringLiteral("bolmarindo-raccolta"), QStringLiteral("/tmp/Animali.bolmarindo")}),
              QStringLiteral("/tmp/Animali.bolmarindo"));
    const struct
    {
        QList<QUrl> urls;
        QString lesson;
    } drops[] = {
        {{QUrl::fromLocalFile(QStringLiteral("/tmp/Animali.bolmarindo"))}, QStringLiteral("/tmp/Animali.bolmarindo")},
        {{QUrl::fromLocalFile(QStringLiteral("/tmp/Animali.BOLMARINDO"))}, QStringLiteral("/tmp/Animali.BOLMARINDO")},
        {{QUrl::fromLocalFile(QStringLiteral("/tmp/gatto.png"))}, QString()},
        {{QUrl(QStringLiteral("https://example.org/Animali.bolmarindo"))}, QString()},
        {{QUrl::fromLocalFile(QStringLiteral("/tmp/a.bolmarindo")),
          QUrl::fromLocalFile(QStringLiteral("/tmp/b.bolmarindo"))},
         QString()},
    };
    for (const auto &drop : drops) {
        QMimeData data;
        data.setUrls(drop.urls);
        EXPECT_EQ(lessonFileOf(data), drop.lesson) << qPrintable(drop.urls.first().toString());
    }
}

TEST_F(LessonTransfer, TheDialogShowsTheCardsAsTheGameDrawsThemAndWhichReplaceAWord)
{
    auto window = open();
    const QStringList before = listing(program.folder());
    QStringList texts;
    QList<bool> replacing;
    QList<QImage> faces;
    QString summary;
    // Starting true makes the later EXPECT_FALSE prove the label was read as hidden.
    bool clashShown = true;
    // The expected face of PE-SCE is its disc picture decoded at card size and drawn with its
    // name, as the game draws it.
    const QImage pesce = drawJoinedFace(decodePicture(TempProgram::discPicture(), CardPictureSize),
                                        QStringLiteral("PE-SCE.bmp"));
    // A card's face is its icon rendered at card size and converted to ARGB32, so that format
    // differences do not break image equality.
    const auto face = [](const QModelIndex &card) {
        return card.data(Qt::DecorationRole)
            .value<QIcon>()
            .pixmap(QSize(Board::CardWidth, Board::CardHeight))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    };
    whenShown<LessonImportDialog>([&](LessonImportDialog *dialog) {
        const QAbstractItemModel *cards = child<QListView>(dialog, "importCards")->model();
        // The cards come as their pictures are drawn, off the window's thread.
        EXPECT_TRUE(QTest::qWaitFor([&] { return face(cards->index(1, 0)) == pesce.convertToFormat(QImage::Format_ARGB32); }));
        for (int row = 0; row < cards->rowCount(); ++row) {
            // Each card's text is its word and, on a second line, whether it replaces a word or is
            // new.
            texts << cards->index(row, 0).data().toString();
            replacing << cards->index(row, 0).data(Qt::UserRole).toBool();
            faces << face(cards->index(row, 0));
        }
        summary = child<QLabel>(dialog, "importSummary")->text();
        clashShown = child<QLabel>(dialog, "nameClash")->isVisibleTo(dialog);
        // Cancelling must leave the disk as it was, as checked below.
        child<QPushButton>(dialog, "cancelButton")->click();
    });
    // With the lesson named Mare there is no clash, so the clash label must stay hidden.
    contents.lessonName = QStringLiteral("Mare");
    window->openLessonFile(lessonPath());
    EXPECT_EQ(texts, (QStringList{"GATTO\nsostituisce", "PESCE\nnuova", "TOPO\nsostituisce"}));
    EXPECT_EQ(replacing, (QList<bool>{true, false, true}));
    EXPECT_EQ(summary, QStringLiteral("Una parola nuova; 2 parole ci sono già nella raccolta: prima di sostituire "
                                      "ciascuna ti sarà chiesto."));
    EXPECT_FALSE(clashShown);
    ASSERT_EQ(faces.size(), 3);
    EXPECT_EQ(faces[1], pesce.convertToFormat(QImage::Format_ARGB32));
    // GATTO's face comes from the tiny GIF, which shows that faces differ card by card.
    EXPECT_NE(faces[0], pesce.convertToFormat(QImage::Format_ARGB32));
    // Cancelled: nothing imported, nothing written.
    EXPECT_TRUE(imports.empty());
    EXPECT_EQ(listing(program.folder()), before);
}

TEST_F(LessonTransfer, TheCardsAreDrawnOffTheWindowsThreadTheOnesInViewFirst)
{
    // Far more cards than fit in view, so reading every card up front would show in the count.
    constexpr int Cards = 400;
    contents.files.clear();
    for (int i = 0; i < Cards; ++i)
        contents.files.push_back(entry(QStringLiteral("CAR-TA%1.gif").arg(i)));
    // Which cards were read, and whether any on the window's thread; the reads come from the cards' threads.
    struct Reads
    {
        QMutex mutex;
        QSet<QString> names;
        bool onWindowThread = false;
    };
    // Shared ownership keeps the record alive for as long as the loader may run on a card's
    // thread; the mutex guards both fields.
    auto reads = std::make_shared<Reads>();
    auto window = open();
    LessonFileOps ops = fakes();
    ops.read = [this, reads](const QString &) -> std::variant<ReadLessonFile, QString> {
        return ReadLessonFile{contents, [reads](const LessonFileEntry &file) {
            const QMutexLocker lock(&reads->mutex);
            reads->names.insert(file.name);
            // The flag only ever turns on, so one read on the window's thread is enough to fail
            // the test.
            reads->onWindowThread = reads->onWindowThread || QThread::currentThread() == qApp->thread();
            return TempProgram::tinyGif();
        }};
    };
    window->setLessonFileOps(ops);
    const auto wasRead = [reads](int card) {
        const QMutexLocker lock(&reads->mutex);
        return reads->names.contains(QStringLiteral("CAR-TA%1.gif").arg(card));
    };
    const auto readCount = [reads] {
        const QMutexLocker lock(&reads->mutex);
        return reads->names.size();
    };
    // A card far from the first, read once it is scrolled into view.
    constexpr int Far = Cards / 2;
    qsizetype inView = 0;
    bool farBeforeScrolling = true;
    bool farAfterScrolling = false;
    whenShown<LessonImportDialog>([&](LessonImportDialog *dialog) {
        auto *cards = child<QListView>(dialog, "importCards");
        // Waits until the first card is read before counting.
        EXPECT_TRUE(QTest::qWaitFor([&] { return wasRead(0); }));
        // Whatever the view shows has been asked for by now.
        QTest::qWait(300);
        inView = readCount();
        farBeforeScrolling = wasRead(Far);
        // Card 200 lies far outside the first view and must be read only once it is scrolled to.
        cards->scrollTo(cards->model()->index(Far, 0));
        farAfterScrolling = QTest::qWaitFor([&] { return wasRead(Far); });
        dialog->reject();
    });
    window->openLessonFile(lessonPath());
    EXPECT_GT(inView, 0);
    // Fewer than 100 of 400 cards were read before scrolling, so loading follows what is in view.
    EXPECT_LT(inView, Cards / 4);
    EXPECT_FALSE(farBeforeScrolling);
    EXPECT_TRUE(farAfterScrolling);
    EXPECT_FALSE(reads->onWindowThread);
}

TEST_F(LessonTransfer, AClashingNameIsOfferedANewOneThatTheTeacherMayChange)
{
    auto window = open();
    bool clashShown = false;
    QString warning;
    whenShown<LessonImportDialog>([&](LessonImportDialog *dialog) {
        auto *name = child<QLineEdit>(dialog, "lessonNameEdit");
        shownName = name->text();
        clashShown = child<QLabel>(dialog, "nameClash")->isVisibleTo(dialog);
        // Typed back to the lesson that exists: refused, nothing imported.
        name->setText(QStringLiteral("animali"));
        // The warning handler is registered before the click, because the refusal is shown modally
        // inside the click.
        whenShown<QMessageBox>([&](QMessageBox *box) {
            warning = box->text();
            box->accept();
        });
        // The refused name leaves the dialog open, so the name can be changed and import clicked
        // again.
        child<QPushButton>(dialog, "importButton")->click();
        name->setText(QStringLiteral("Animali della fattoria"));
        // Both replace questions, for GATTO and then TOPO, are answered No.
        answerQuestions({QMessageBox::No, QMessageBox::No});
        child<QPushButton>(dialog, "importButton")->click();
    });
    window->openLessonFile(lessonPath());
    // "Animali (2)" is offered because Animali already exists.
    EXPECT_EQ(shownName, QStringLiteral("Animali (2)"));
    EXPECT_TRUE(clashShown);
    EXPECT_EQ(warning, QStringLiteral("C'è già una lezione di nome «animali»."));
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].lessonName, QStringLiteral("Animali della fattoria"));
    // Paths are compared cleaned, because a trailing slash may differ.
    EXPECT_EQ(QDir::cleanPath(imports[0].wordsFolder), QDir::cleanPath(program.parole()));
    EXPECT_EQ(imports[0].path, lessonPath());
}

// The whole collection exported comes back under the game's name for every
// word, which no lesson may take.
TEST_F(LessonTransfer, TheGamesEntryForEveryWordIsNoLessonsName)
{
    // The lesson comes named as the game names all the words together.
    contents.lessonName = QStringLiteral("Tutte le parole");
    auto window = open();
    QString warning;
    QString clash;
    whenShown<LessonImportDialog>([&](LessonImportDialog *dialog) {
        auto *name = child<QLineEdit>(dialog, "lessonNameEdit");
        shownName = name->text();
        clash = child<QLabel>(dialog, "nameClash")->text();
        // A differently-cased spelling of the reserved name is refused too.
        name->setText(QStringLiteral("tutte le parole"));
        whenShown<QMessageBox>([&](QMessageBox *box) {
            warning = box->text();
            box->accept();
        });
        child<QPushButton>(dialog, "importButton")->click();
        dialog->reject();
    });
    window->openLessonFile(lessonPath());
    // The reserved name gets a number like any clashing one.
    EXPECT_EQ(shownName, QStringLiteral("Tutte le parole (2)"));
    EXPECT_EQ(warning, QStringLiteral("«tutte le parole» è il nome che il gioco dà a tutte le parole insieme."));
    EXPECT_EQ(clash, QStringLiteral("«Tutte le parole» è il nome che il gioco dà a tutte le parole insieme: la nuova "
                                    "lezione avrà il nome che scrivi qui sotto."));
    EXPECT_TRUE(imports.empty());
}

// Installed, the lesson goes into the teacher's own copy, made by the import as by any first change.
TEST_F(LessonTransfer, InstalledTheLessonGoesToTheTeachersOwnCopy)
{
    // The teacher's own folder is inside the temporary program folder, so the test writes nothing
    // outside it.
    const QString own = program.folder() + QStringLiteral("/home/.local/share/bolmarindo/Parole/");
    DataLocations locations;
    locations.installed = true;
    locations.pictureFolder = parole();
    locations.userPictureFolder = own;
    CollectionWindow window(locations, sound);
    window.setLessonFileOps(fakes());
    const QStringList bundled = listing(program.parole());
    // Both replace questions are answered No, so GATT-O and TOP-O are skipped.
    confirmAnswering({QMessageBox::No, QMessageBox::No});
    window.openLessonFile(lessonPath());
    ASSERT_EQ(imports.size(), 1u);
    // The import targets the own copy, never the bundled words folder.
    EXPECT_EQ(imports[0].wordsFolder, QDir::cleanPath(own));
    EXPECT_EQ(window.folder(), own);
    EXPECT_EQ(listing(program.parole()), bundled);
    // With both words skipped, the new lesson holds only PE-SCE.bmp and PESCE.wav.
    EXPECT_EQ(QDir(own + QStringLiteral("Animali (2)")).entryList(QDir::Files, QDir::Name),
              (QStringList{"PE-SCE.bmp", "PESCE.wav"}));
    // GAT-TO.gif in the own copy shows the collection was copied there before the import.
    EXPECT_TRUE(QFile::exists(own + QStringLiteral("GAT-TO.gif")));
}

// The teacher's answers about GATTO and TOPO, and what the collection holds afterwards.
struct ReplaceCase
{
    QMessageBox::StandardButton gatto;
    QMessageBox::StandardButton topo;
    // The words expected in skipWords, those answered No.
    QStringList skipped;
    // Entries expected at the top of the words folder after the import.
    QStringList parole;
    QStringList animali;
    QStringList imported;
};

// gtest prints a parameter with this, so a failing case is named by the words it skips.
void PrintTo(const ReplaceCase &c, std::ostream *os)
{
    *os << "skipping " << c.skipped.join(u',').toStdString();
}

class LessonReplace : public LessonTransfer, public ::testing::WithParamInterface<ReplaceCase>
{
};

TEST_P(LessonReplace, EachReplacementIsAskedAndOnlyTheWordsReplacedAreRemoved)
{
    const ReplaceCase &c = GetParam();
    auto window = open();
    confirmAnswering({c.gatto, c.topo});
    window->openLessonFile(lessonPath());
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].lessonName, QStringLiteral("Animali (2)"));
    EXPECT_EQ(imports[0].skipWords, c.skipped);
    ASSERT_EQ(questions.size(), 2);
    // A word outside any lesson is said to be among the words "senza lezione".
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("La parola GATTO c'è già tra le parole senza lezione "
                                                       "(GAT-TO.gif).")))
        << qPrintable(questions[0]);
    EXPECT_TRUE(questions[1].startsWith(QStringLiteral("La parola TOPO c'è già nella lezione Animali (TOP-O.gif)")))
        << qPrintable(questions[1]);
    // A successful import closes the dialog.
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(QDir(program.parole()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), c.parole);
    EXPECT_EQ(QDir(parole() + QStringLiteral("Animali")).entryList(QDir::Files, QDir::Name), c.animali);
    EXPECT_EQ(QDir(parole() + QStringLiteral("Animali (2)")).entryList(QDir::Files, QDir::Name), c.imported);
}

// No/No keeps everything old. Yes/No removes GAT-TO.gif and the top GATTO.wav, whose bytes
// reappear as the kept voice in "Animali (2)". No/Yes removes Animali/TOP-O.gif, leaving Animali
// empty.
INSTANTIATE_TEST_SUITE_P(
    Answers, LessonReplace,
    ::testing::Values(ReplaceCase{QMessageBox::No, QMessageBox::No, {"GATT-O", "TOP-O"},
                                  {"Animali", "Animali (2)", "CA-NE.gif", "GAT-TO.gif", "GATTO.wav"}, {"TOP-O.gif"},
                                  {"PE-SCE.bmp", "PESCE.wav"}},
                      // The lesson brings no voice of GATTO: it keeps the one it had.
                      ReplaceCase{QMessageBox::Yes, QMessageBox::No, {"TOP-O"},
                                  {"Animali", "Animali (2)", "CA-NE.gif"}, {"TOP-O.gif"},
                                  {"GATT-O.gif", "GATTO.wav", "PE-SCE.bmp", "PESCE.wav"}},
                      ReplaceCase{QMessageBox::No, QMessageBox::Yes, {"GATT-O"},
                                  {"Animali", "Animali (2)", "CA-NE.gif", "GAT-TO.gif", "GATTO.wav"}, {},
                                  {"PE-SCE.bmp", "PESCE.wav", "TOP-O.gif"}}));

// Through the dialog: the question says the voice stays, and the lesson takes
// the old recording's bytes along, wherever the old word was.
TEST_F(LessonTransfer, AWordReplacedWithoutANewVoiceKeepsItsOldOneAndTheQuestionSaysSo)
{
    // Gives the old TOPO a voice inside its own lesson, so the kept voice comes from a lesson
    // folder.
    writeFile(parole() + QStringLiteral("Animali/TOPO.wav"), "RIFF topo");
    auto window = open();
    QStringList tooltips;
    whenShown<LessonImportDialog>([&](LessonImportDialog *dialog) {
        const QAbstractItemModel *cards = child<QListView>(dialog, "importCards")->model();
        for (int row = 0; row < cards->rowCount(); ++row)
            tooltips << cards->index(row, 0).data(Qt::ToolTipRole).toString();
        answerQuestions({QMessageBox::Yes, QMessageBox::Yes});
        child<QPushButton>(dialog, "importButton")->click();
    });
    window->openLessonFile(lessonPath());
    const QString kept = QStringLiteral("La lezione non porta la sua voce: resterà quella di prima.");
    ASSERT_EQ(questions.size(), 2);
    for (const QString &question : questions)
        EXPECT_TRUE(question.contains(kept)) << qPrintable(question);
    ASSERT_EQ(tooltips.size(), 3);
    EXPECT_TRUE(tooltips[0].contains(kept)) << qPrintable(tooltips[0]);
    EXPECT_TRUE(tooltips[1].isEmpty()) << "PESCE is new";
    EXPECT_TRUE(tooltips[2].contains(kept)) << qPrintable(tooltips[2]);
    ASSERT_EQ(imports.size(), 1u);
    // Both old voices are kept: GATTO.wav from the top with "RIFF", and TOPO.wav from Animali with
    // "RIFF topo".
    EXPECT_EQ(imports[0].kept, (std::map<QString, QByteArray>{{"GATTO.wav", "RIFF"}, {"TOPO.wav", "RIFF topo"}}));
    const QString imported = parole() + QStringLiteral("Animali (2)/");
    EXPECT_EQ(QDir(imported).entryList(QDir::Files, QDir::Name),
              (QStringList{"GATT-O.gif", "GATTO.wav", "PE-SCE.bmp", "PESCE.wav", "TOP-O.gif", "TOPO.wav"}));
    // A kept voice leaves its old place along with the word it belonged to.
    EXPECT_FALSE(QFile::exists(parole() + QStringLiteral("GATTO.wav")));
    EXPECT_FALSE(QFile::exists(parole() + QStringLiteral("Animali/TOPO.wav")));
}

// A lesson that brings the word's voice replaces the old one, and the question says nothing of keeping it.
TEST_F(LessonTransfer, AWordReplacedWithANewVoiceTakesIt)
{
    // The lesson now brings its own GATTO.wav, so no voice is kept for GATTO.
    contents.files.push_back(entry(QStringLiteral("GATTO.wav")));
    auto window = open();
    confirmAnswering({QMessageBox::Yes, QMessageBox::No});
    window->openLessonFile(lessonPath());
    ASSERT_EQ(questions.size(), 2);
    EXPECT_FALSE(questions[0].contains(QStringLiteral("resterà"))) << qPrintable(questions[0]);
    ASSERT_EQ(imports.size(), 1u);
    // Nothing is kept, and the fake writes the lesson's GATTO.wav as "new".
    EXPECT_TRUE(imports[0].kept.empty());
    QFile voice(parole() + QStringLiteral("Animali (2)/GATTO.wav"));
    ASSERT_TRUE(voice.open(QIODevice::ReadOnly));
    EXPECT_EQ(voice.readAll(), QByteArray("new"));
}

// The real import: the words folder replaced by a link while the dialog is
// open is refused with a message, and nothing goes where the link leads.
TEST_F(LessonTransfer, TheWordsFolderReplacedByALinkWhileTheDialogIsOpenIsRefused)
{
    // No fakes here: writeLessonFile builds a real lesson file from a folder holding LU-NA.gif.
    const QString source = program.folder() + QStringLiteral("/fonte/");
    writeFile(source + QStringLiteral("LU-NA.gif"), TempProgram::tinyGif());
    ASSERT_EQ(writeLessonFile({source}, QStringLiteral("Luna"), lessonPath()), QString());
    const QString elsewhere = program.folder() + QStringLiteral("/altrove");
    const QString moved = program.folder() + QStringLiteral("/Parole spostate");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    CollectionWindow window(dataBesideProgram(program.folder()), sound);
    window.show();
    const QStringList before = listing(program.parole());
    QString warning;
    whenShown<LessonImportDialog>([&](LessonImportDialog *dialog) {
        // While the dialog is open, the words folder is moved away and a symbolic link to an empty
        // folder takes its place.
        ASSERT_TRUE(QDir().rename(program.parole(), moved));
        ASSERT_TRUE(QFile::link(elsewhere, program.parole()));
        whenShown<QMessageBox>([&](QMessageBox *box) {
            warning = box->text();
            box->accept();
        });
        child<QPushButton>(dialog, "importButton")->click();
        // The refusal keeps the dialog open.
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    window.openLessonFile(lessonPath());
    EXPECT_TRUE(warning.contains(QStringLiteral("è stata spostata o sostituita"))) << qPrintable(warning);
    EXPECT_TRUE(stillOpen);
    // Nothing must appear where the link leads, and the moved folder must be untouched.
    EXPECT_TRUE(listing(elsewhere).isEmpty()) << qPrintable(listing(elsewhere).join(u' '));
    EXPECT_EQ(listing(moved), before);
}

TEST_F(LessonTransfer, AFailedImportIsToldAndReplacesNothing)
{
    // The fake import records its call, then fails before writing anything.
    importFailure = QStringLiteral("Il disco è pieno.");
    auto window = open();
    const QStringList before = listing(program.folder());
    QString warning;
    whenShown<LessonImportDialog>([&](LessonImportDialog *dialog) {
        // Both questions are answered Yes, so a success would have removed the old words.
        answerQuestions({QMessageBox::Yes, QMessageBox::Yes});
        // The warning comes after both questions.
        QTimer::singleShot(0, [&] {
            whenShown<QMessageBox>([&](QMessageBox *box) {
                warning = box->text();
                box->accept();
            });
        });
        child<QPushButton>(dialog, "importButton")->click();
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    window->openLessonFile(lessonPath());
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_TRUE(warning.contains(importFailure)) << qPrintable(warning);
    EXPECT_TRUE(stillOpen);
    // After the failure, the whole program folder is unchanged, old words included.
    EXPECT_EQ(listing(program.folder()), before);
}

TEST_F(LessonTransfer, ARefusedFileIsToldInAWindowAndNoDialogOpens)
{
    // A refusal from the read means no import dialog; the message must name the path.
    refusal = QStringLiteral("Il file non è una lezione di Bolmarindo.");
    auto window = open();
    QString warning;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        warning = box->text();
        box->accept();
    });
    window->openLessonFile(lessonPath());
    EXPECT_TRUE(warning.contains(refusal)) << qPrintable(warning);
    EXPECT_TRUE(warning.contains(lessonPath())) << qPrintable(warning);
    EXPECT_TRUE(imports.empty());
}

TEST_F(LessonTransfer, ExportProposesTheLessonsFileNameAndWritesTheWholeCollection)
{
    auto window = open();
    // An answer without extension gets ".bolmarindo" appended.
    exportAnswer = program.folder() + QStringLiteral("/per Anna");
    child<QPushButton>(window.get(), "exportLessonButton")->click();
    // With no lesson shown, the proposed file is named after all the words together.
    EXPECT_EQ(proposedNames, QStringList{QStringLiteral("Tutte le parole.bolmarindo")});
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].lessonName, QStringLiteral("Tutte le parole"));
    EXPECT_EQ(writes[0].target, exportAnswer + QStringLiteral(".bolmarindo"));
    QStringList folders;
    for (const QString &folder : writes[0].folders)
        folders << QDir::cleanPath(folder);
    // The words folder comes first, then each lesson folder.
    EXPECT_EQ(folders, (QStringList{QDir::cleanPath(program.parole()), parole() + QStringLiteral("Animali")}));

    // A name with its extension keeps it; giving up writes nothing; a failure is told.
    exportAnswer = program.folder() + QStringLiteral("/b.BOLMARINDO");
    writeFailure = QStringLiteral("Non c'è abbastanza spazio.");
    QString warning;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        warning = box->text();
        box->accept();
    });
    child<QPushButton>(window.get(), "exportLessonButton")->click();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1].target, exportAnswer);
    EXPECT_TRUE(warning.contains(writeFailure)) << qPrintable(warning);
    // An empty answer is a cancel, so no third write happens.
    exportAnswer.clear();
    child<QPushButton>(window.get(), "exportLessonButton")->click();
    EXPECT_EQ(writes.size(), 2u);
}

TEST_F(LessonTransfer, ALessonShownIsExportedAlone)
{
    auto window = open();
    // Showing a lesson makes the export take that lesson's folder alone.
    window->showLesson(QStringLiteral("Animali"));
    exportAnswer = program.folder() + QStringLiteral("/Animali.bolmarindo");
    child<QPushButton>(window.get(), "exportLessonButton")->click();
    EXPECT_EQ(proposedNames, QStringList{QStringLiteral("Animali.bolmarindo")});
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].lessonName, QStringLiteral("Animali"));
    ASSERT_EQ(writes[0].folders.size(), 1);
    EXPECT_EQ(QDir::cleanPath(writes[0].folders[0]), parole() + QStringLiteral("Animali"));
}

TEST_F(LessonTransfer, TheImportButtonAndADroppedLessonFileOpenTheDialog)
{
    auto window = open();
    int shown = 0;
    // Counts dialogs and rejects each, so every opening returns at once.
    auto count = [&](LessonImportDialog *dialog) {
        ++shown;
        dialog->reject();
    };
    // A handler is registered before each opening, because each shown dialog is handled by its own
    // registration.
    whenShown<LessonImportDialog>(count);
    child<QPushButton>(window.get(), "importLessonButton")->click();
    EXPECT_EQ(shown, 1);

    whenShown<LessonImportDialog>(count);
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(lessonPath())});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // The window must accept the drag-enter, or the drop would not be delivered.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    // The dialog opens after the drop event returns, so the test waits up to five seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 2; }, 5000));
    // Both ways read the same lesson path once each, and cancelling imports nothing.
    EXPECT_EQ(reads, (QStringList{lessonPath(), lessonPath()}));
    EXPECT_TRUE(imports.empty());
}
}
