// The teacher's window driven as a teacher would: every change checked on the disk.
#include "board_fixture.h"
#include "bundled_files.h"
#include "app/card_array.h"
#include "game/card_face.h"
#include "app/half_card.h"
#include "modal_driver.h"
#include "ordinary_user.h"
#include "picture_files.h"
#include "platform/data_locations.h"
#include "platform/picture_loader.h"
#include "qt_app.h"
#include "recording_sound.h"
#include "settings/option_values.h"
#include "settings/settings_io.h"
#include "settings/wrini.h"
#include "teacher/card_faces.h"
#include "teacher/collection_window.h"
#include "teacher/new_word_dialog.h"
#include "teacher/picture_replace_dialog.h"
#include "teacher/rename_dialog.h"
#include "teacher/stored_picture.h"
#include "teacher/voice_dialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sys/stat.h>

namespace {
using namespace TestPictures;

// Returns an empty array when the file cannot be opened, so a missing file shows up as a mismatch
// in the caller's comparison rather than as a failure inside this helper.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing alone truncates, so an existing file is replaced whole. The ASSERT leaves
// only this helper on failure; the calling test carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

// Only plain files, sorted by name: a lesson subfolder never appears, and every expected list
// below is written in that order.
QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The settings the window starts with: those of the program folder, the game's defaults.
void loadSettingsOf(const QString &programFolder)
{
    // Settings are read from the given folder into the shared Settings object, so each test starts
    // from the same values whatever an earlier test changed.
    WRini ini(programFolder);
    openGameIni(ini, dataBesideProgram(programFolder));
    LoadSettings(ini, Settings);
}

// Types the word into a dialog's word field, as from the keyboard.
void typeWord(QWidget *dialog, const QString &word)
{
    // Clearing first lets a second call replace the word rather than append to it, as the loop
    // over several words relies on.
    auto *edit = child<QLineEdit>(dialog, "wordEdit");
    edit->clear();
    // One key event per character, so the dialog reacts after each letter as it would to real
    // typing.
    for (const QChar c : word) {
        // QTest has key codes only for ASCII; an accented letter comes as its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}


// A collection beside the program: GAT-TO with its voice, CA-NE without one.
class TeacherWindow : public ::testing::Test
{
protected:
    // Every file is written before any window opens, so each window starts on the same three
    // files. The voice is named GATTO.wav, but its bytes are CANE.wav's.
    void SetUp() override
    {
        ensureApplication();
        writeFile(parole() + QStringLiteral("GAT-TO.gif"), TempProgram::tinyGif());
        // Another word's voice, so that a new synthetic GATTO differs from it.
        writeFile(parole() + QStringLiteral("GATTO.wav"), fileBytes(BundledFiles::named(QStringLiteral("CANE.wav"))));
        // No CANE.wav is written, which is why CANE is listed with a warning.
        writeFile(parole() + QStringLiteral("CA-NE.png"), encoded(keyedPicture(100), "PNG"));
        // An 80-pixel PNG outside the collection; the drop test reads its size back as 80 × 80.
        writeFile(pictureFile(), encoded(transparentPicture(80), "PNG"));
        loadSettingsOf(program.folder());
    }

    // The trailing slash lets file names be appended directly.
    QString parole() const { return program.parole() + QLatin1Char('/'); }
    // A picture the teacher has somewhere else, to pick.
    QString pictureFile() const { return m_elsewhere.filePath(QStringLiteral("pesce.png")); }

    // Each call builds a fresh window on the program folder's data and shares the fixture's
    // RecordingSound, so a test can see what was played. The window is shown because tests check
    // visibility and keyboard focus.
    std::unique_ptr<CollectionWindow> open()
    {
        auto window = std::make_unique<CollectionWindow>(dataBesideProgram(program.folder()), sound);
        window->show();
        return window;
    }

    // Owns the temporary program folder whose Parole folder holds the collection.
    TempProgram program;
    RecordingSound sound;
    // A folder outside the collection, for pictures the teacher picks, drops or squares.
    QTemporaryDir m_elsewhere;
};

// Two rows come from three files: the recording is shown on its card, not as a card of its own.
// The rows are sorted, so CANE comes before GATTO.
TEST_F(TeacherWindow, ListsTheCollectionAsCardsWithTheCheckersRemarks)
{
    auto window = open();
    auto *list = child<QListView>(window.get(), "cardList");
    ASSERT_EQ(list->model()->rowCount(), 2);
    const QString first = list->model()->index(0, 0).data().toString();
    const QString second = list->model()->index(1, 0).data().toString();
    // CA-NE has no recording: it is marked and its remark is in its tooltip.
    EXPECT_EQ(first, QStringLiteral("⚠ CANE"));
    EXPECT_EQ(second, QStringLiteral("GATTO"));
    EXPECT_TRUE(list->model()->index(0, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("CANE.wav")));
    const QIcon face = list->model()->index(1, 0).data(Qt::DecorationRole).value<QIcon>();
    // The icon carries exactly one size, that of a whole card.
    EXPECT_EQ(face.availableSizes(), QList<QSize>{QSize(Board::CardWidth, Board::CardHeight)});
    EXPECT_TRUE(child<QLabel>(window.get(), "folderInfo")->text().startsWith(QStringLiteral("2 parole nella cartella")));

    // Cards are chosen by file name, split and extension included, not by the word.
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    EXPECT_EQ(child<QLabel>(window.get(), "cardWord")->text(), QStringLiteral("GATTO"));
    EXPECT_TRUE(child<QLabel>(window.get(), "cardFiles")->text().contains(QStringLiteral("GATTO.wav")));
    // RecordingSound keeps the path it was asked to play, so the check below is on the file
    // chosen, not on any sound.
    QTest::mouseClick(child<QPushButton>(window.get(), "listenButton"), Qt::LeftButton);
    ASSERT_EQ(sound.played.size(), 1);
    EXPECT_EQ(QFileInfo(sound.played[0].path).fileName(), QStringLiteral("GATTO.wav"));
}

TEST_F(TeacherWindow, ARecordingTheGameCannotPlayIsNotOfferedToBeHeard)
{
    // A 16-byte file that starts like a WAV but holds no sound the game can play: the card's
    // remarks name it, and the listen button follows whichever card is chosen.
    writeFile(parole() + QStringLiteral("CANE.wav"), QByteArray("RIFF\x08\0\0\0WAVEjunk", 16));
    auto window = open();
    auto *listen = child<QPushButton>(window.get(), "listenButton");
    window->selectCard(QStringLiteral("CA-NE.png"));
    EXPECT_TRUE(child<QLabel>(window.get(), "cardRemarks")->text().contains(QStringLiteral("CANE.wav")));
    EXPECT_FALSE(listen->isEnabled());
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    EXPECT_TRUE(listen->isEnabled());
}

// The handler is set up before addWord shows the dialog. The checks after addWord rely on the
// dialog having been driven and closed by then.
TEST_F(TeacherWindow, AddsAWordWithItsProposedSplitAndSyntheticVoice)
{
    auto window = open();
    QString split;
    whenShown<NewWordDialog>([&](NewWordDialog *dialog) {
        typeWord(dialog, QStringLiteral("pesce"));
        split = child<QLabel>(dialog, "splitLabel")->text();
        QTest::mouseClick(child<QPushButton>(dialog, "syntheticButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
    });
    window->addWord(pictureFromFile(pictureFile()));
    // The proposed split of PESCE is PE-SCE. The picture takes the split as its name and keeps the
    // source's extension; the voice takes the word without the dash.
    EXPECT_EQ(split, QStringLiteral("PE-SCE"));
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png", "GAT-TO.gif", "GATTO.wav", "PE-SCE.png", "PESCE.wav"}));
    // The picture is kept byte for byte; the voice is a WAV the game plays.
    EXPECT_EQ(fileBytes(parole() + QStringLiteral("PE-SCE.png")), fileBytes(pictureFile()));
    EXPECT_TRUE(fileBytes(parole() + QStringLiteral("PESCE.wav")).startsWith("RIFF"));
    // The new word is added to the list and becomes the chosen card.
    EXPECT_EQ(child<QListView>(window.get(), "cardList")->model()->rowCount(), 3);
    EXPECT_EQ(child<QLabel>(window.get(), "cardWord")->text(), QStringLiteral("PESCE"));
}

// One click on splitLater moves the dash one letter later: SE-DIA becomes SED-IA, and the stored
// picture is named after the split shown when Aggiungi was clicked.
TEST_F(TeacherWindow, TheSplitMovesWithTheArrowsAndTheFileFollows)
{
    auto window = open();
    QStringList splits;
    whenShown<NewWordDialog>([&](NewWordDialog *dialog) {
        typeWord(dialog, QStringLiteral("sedia"));
        splits << child<QLabel>(dialog, "splitLabel")->text();
        QTest::mouseClick(child<QToolButton>(dialog, "splitLater"), Qt::LeftButton);
        splits << child<QLabel>(dialog, "splitLabel")->text();
        QTest::mouseClick(child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
    });
    window->addWord(pictureFromFile(pictureFile()));
    EXPECT_EQ(splits, (QStringList{"SE-DIA", "SED-IA"}));
    EXPECT_TRUE(QFile::exists(parole() + QStringLiteral("SED-IA.png")));
    // No voice was made: the word has no recording yet.
    EXPECT_FALSE(QFile::exists(parole() + QStringLiteral("SEDIA.wav")));
}

// Answering No leaves the dialog open, so the teacher can change the word; reject then closes it
// so addWord returns. The inner handler is set up before the click on Aggiungi, which brings up
// the question.
TEST_F(TeacherWindow, ASecondWordOfTheSameNameNeedsTheTeachersYes)
{
    auto window = open();
    const QStringList before = listing(parole());
    bool asked = false;
    bool stillOpen = false;
    whenShown<NewWordDialog>([&](NewWordDialog *dialog) {
        typeWord(dialog, QStringLiteral("gatto"));
        whenShown<QMessageBox>([&](QMessageBox *box) {
            asked = true;
            box->button(QMessageBox::No)->click();
        });
        QTest::mouseClick(child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    window->addWord(pictureFromFile(pictureFile()));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(listing(parole()), before);
    // The old picture is untouched, byte for byte.
    EXPECT_EQ(fileBytes(parole() + QStringLiteral("GAT-TO.gif")), TempProgram::tinyGif());

    // These are CANE.wav's bytes, as written in SetUp; they show whether the voice was kept or
    // replaced.
    const QByteArray oldVoice = fileBytes(parole() + QStringLiteral("GATTO.wav"));
    QString question;
    whenShown<NewWordDialog>([&](NewWordDialog *dialog) {
        typeWord(dialog, QStringLiteral("gatto"));
        whenShown<QMessageBox>([&](QMessageBox *box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
    });
    window->addWord(pictureFromFile(pictureFile()));
    // No new voice was made: the new picture replaces the old one, the voice stays.
    EXPECT_EQ(question, QStringLiteral("La parola GATTO è già nella raccolta.\n"
                                       "Vuoi sostituire la sua immagine? La sua voce resta quella di prima."));
    // The new picture's extension differs from the old one's, so GAT-TO.gif is gone and GAT-TO.png
    // stands in its place rather than beside it.
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png", "GAT-TO.png", "GATTO.wav"}));
    EXPECT_EQ(fileBytes(parole() + QStringLiteral("GAT-TO.png")), fileBytes(pictureFile()));
    EXPECT_EQ(fileBytes(parole() + QStringLiteral("GATTO.wav")), oldVoice);
    EXPECT_TRUE(child<QLabel>(window.get(), "cardFiles")->text().contains(QStringLiteral("GATTO.wav")));

    // With a new voice both go, and the question says so.
    whenShown<NewWordDialog>([&](NewWordDialog *dialog) {
        typeWord(dialog, QStringLiteral("gatto"));
        QTest::mouseClick(child<QPushButton>(dialog, "syntheticButton"), Qt::LeftButton);
        whenShown<QMessageBox>([&](QMessageBox *box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
    });
    window->addWord(pictureFromFile(pictureFile()));
    EXPECT_TRUE(question.endsWith(QStringLiteral("Vuoi sostituire la sua immagine e la sua voce?")))
        << qPrintable(question);
    // The same three names as before, but GATTO.wav now holds a new synthetic voice.
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png", "GAT-TO.png", "GATTO.wav"}));
    const QByteArray newVoice = fileBytes(parole() + QStringLiteral("GATTO.wav"));
    EXPECT_TRUE(newVoice.startsWith("RIFF"));
    EXPECT_NE(newVoice, oldVoice);
}

// What the microphone hears on SDL's disk driver: a tone between two silences.
QByteArray microphoneTone()
{
    // 0.3 s of silence: 22050 × 3 / 10 = 6615 samples of 2 bytes, 13230 bytes in all. Then 0.5 s
    // of a 440 Hz tone (11025 samples), then 0.5 s of silence (22050 bytes). Samples are 16-bit
    // little-endian.
    constexpr int Rate = 22050;
    constexpr double Share = 0.25;
    constexpr double Hz = 440;
    QByteArray raw(Rate * 3 / 10 * 2, '\0');
    for (int n = 0; n < Rate / 2; ++n) {
        // The peak is a quarter of full scale: lround(0.25 × 32767) = 8192.
        const auto sample = qint16(std::lround(Share * 32767 * std::sin(2 * std::numbers::pi * Hz * n / Rate)));
        char bytes[2];
        qToLittleEndian(sample, bytes);
        raw.append(bytes, 2);
    }
    raw.append(QByteArray(Rate / 2 * 2, '\0'));
    return raw;
}

// A microphone for the tests that record: SDL's disk driver reading a file.
class DiskMicrophone
{
public:
    // The variables must be set before the window opens its audio, which is why the test builds
    // the microphone before calling open(). SDL's disk driver reads captured samples from the IN
    // file and writes played ones to the other file. The delay is the driver's pause between
    // reads, in milliseconds.
    DiskMicrophone()
    {
        writeFile(m_dir.filePath(QStringLiteral("microphone.raw")), microphoneTone());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(m_dir.filePath(QStringLiteral("microphone.raw"))));
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_dir.filePath(QStringLiteral("speakers.raw"))));
        qputenv("SDL_DISKAUDIODELAY", "5");
    }
    // Only the driver is put back, to the value read when the object was built. The other
    // variables are left set.
    ~DiskMicrophone() { qputenv("SDL_AUDIODRIVER", m_driver); }
    // Not copyable, so only one object restores the driver and owns the temporary folder.
    DiskMicrophone(const DiskMicrophone &) = delete;
    DiskMicrophone &operator=(const DiskMicrophone &) = delete;

private:
    QTemporaryDir m_dir;
    // Member initialisers run before the constructor body, so this reads the driver in force
    // before the body sets "disk".
    QByteArray m_driver = qgetenv("SDL_AUDIODRIVER");
};

// Records the tone with the panel's own buttons: Registra, the tone on the meter, Ferma after it.
void recordTone(QWidget *dialog)
{
    // The same button starts and stops the recording.
    auto *record = child<QPushButton>(dialog, "recordButton");
    auto *meter = child<QProgressBar>(dialog, "levelMeter");
    QTest::mouseClick(record, Qt::LeftButton);
    // Waiting for the tone and then for the silence after it puts the whole tone inside the
    // recording. Each wait allows 20 s, and EXPECT rather than ASSERT still lets the stop click
    // happen after a timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return meter->value() > 10; }, 20000)) << "the tone never showed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return meter->value() == 0; }, 20000)) << "the silence never came";
    QTest::mouseClick(record, Qt::LeftButton);
}

enum class VoiceAnswer { Keep, Record, Synthetic };

// Each case opens its own window and puts the collection back at the end, so the three answers do
// not affect one another.
TEST_F(TeacherWindow, RenameToAnotherWordAsksWhatItsVoiceBecomes)
{
    const QByteArray oldVoice = fileBytes(parole() + QStringLiteral("GATTO.wav"));
    const struct
    {
        const char *name;
        VoiceAnswer answer;
    } cases[] = {{"keep", VoiceAnswer::Keep}, {"record", VoiceAnswer::Record}, {"synthetic", VoiceAnswer::Synthetic}};
    for (const auto &c : cases) {
        // Only the recording case gets the disk microphone. It is declared before the window, so
        // it outlives it and is destroyed at the end of each pass.
        std::optional<DiskMicrophone> microphone;
        if (c.answer == VoiceAnswer::Record)
            microphone.emplace();
        auto window = open();
        window->selectCard(QStringLiteral("GAT-TO.gif"));
        bool askedForSplitOnly = true;
        bool renameBeforeAnswer = true;
        whenShown<RenameDialog>([&](RenameDialog *dialog) {
            auto *choice = child<QWidget>(dialog, "voiceChoice");
            // Moving the split alone keeps the word GATTO, so the voice choice must stay hidden;
            // typing a different word must show it and keep OK disabled until an answer is given.
            QTest::mouseClick(child<QToolButton>(dialog, "splitLater"), Qt::LeftButton);
            askedForSplitOnly = choice->isVisibleTo(dialog);
            typeWord(dialog, QStringLiteral("prato"));
            renameBeforeAnswer = child<QPushButton>(dialog, "renameOk")->isEnabled();
            switch (c.answer) {
            case VoiceAnswer::Keep:
                child<QRadioButton>(dialog, "keepVoice")->click();
                break;
            case VoiceAnswer::Record:
                recordTone(dialog);
                break;
            case VoiceAnswer::Synthetic:
                QTest::mouseClick(child<QPushButton>(dialog, "syntheticButton"), Qt::LeftButton);
                break;
            }
            EXPECT_TRUE(choice->isVisibleTo(dialog)) << c.name;
            QTest::mouseClick(child<QPushButton>(dialog, "renameOk"), Qt::LeftButton);
            // If OK did not close the dialog, it is closed here so renameSelected returns and the
            // loop can go on.
            if (dialog->isVisible()) {
                ADD_FAILURE() << c.name << ": the rename did not happen";
                dialog->reject();
            }
        });
        window->renameSelected();
        EXPECT_FALSE(askedForSplitOnly) << c.name;
        EXPECT_FALSE(renameBeforeAnswer) << c.name;
        // The picture keeps its extension under the new split, and the voice moves to the new
        // word's name: GATTO.wav is gone in every case.
        EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png", "PRA-TO.gif", "PRATO.wav"})) << c.name;
        const QByteArray voice = fileBytes(parole() + QStringLiteral("PRATO.wav"));
        // Keeping the voice moves the same bytes; recording or synthesis writes a new WAV.
        if (c.answer == VoiceAnswer::Keep) {
            EXPECT_EQ(voice, oldVoice) << c.name;
        } else {
            EXPECT_TRUE(voice.startsWith("RIFF")) << c.name;
            EXPECT_NE(voice, oldVoice) << c.name;
        }
        EXPECT_EQ(child<QLabel>(window.get(), "cardWord")->text(), QStringLiteral("PRATO")) << c.name;
        // The window is closed before the files are put back, so no open window sees those
        // changes.
        window.reset();
        // The collection as it was, for the next answer.
        QFile::remove(parole() + QStringLiteral("PRATO.wav"));
        // Undoes the rename and rewrites GATTO.wav, which every case removed.
        QFile::rename(parole() + QStringLiteral("PRA-TO.gif"), parole() + QStringLiteral("GAT-TO.gif"));
        writeFile(parole() + QStringLiteral("GATTO.wav"), oldVoice);
    }
}

// splitEarlier turns GAT-TO into GA-TTO. The word is still GATTO, so no voice question comes and
// GATTO.wav is left byte for byte.
TEST_F(TeacherWindow, MovingTheSplitOfTheSameWordKeepsItsVoiceUnasked)
{
    const QByteArray voice = fileBytes(parole() + QStringLiteral("GATTO.wav"));
    auto window = open();
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    bool asked = true;
    whenShown<RenameDialog>([&](RenameDialog *dialog) {
        QTest::mouseClick(child<QToolButton>(dialog, "splitEarlier"), Qt::LeftButton);
        asked = child<QWidget>(dialog, "voiceChoice")->isVisibleTo(dialog);
        QTest::mouseClick(child<QPushButton>(dialog, "renameOk"), Qt::LeftButton);
    });
    window->renameSelected();
    EXPECT_FALSE(asked);
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png", "GA-TTO.gif", "GATTO.wav"}));
    EXPECT_EQ(fileBytes(parole() + QStringLiteral("GATTO.wav")), voice);
}

// Renaming GATTO to CANE would land on CA-NE.png. Even with the voice kept, GATTO.wav would become
// CANE.wav, so the question speaks of both picture and voice. No leaves every file as it was.
TEST_F(TeacherWindow, RenameOntoAnotherWordNeedsTheTeachersYes)
{
    auto window = open();
    const QStringList before = listing(parole());
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    QString question;
    whenShown<RenameDialog>([&](RenameDialog *dialog) {
        typeWord(dialog, QStringLiteral("cane"));
        child<QRadioButton>(dialog, "keepVoice")->click();
        whenShown<QMessageBox>([&](QMessageBox *box) {
            question = box->text();
            box->button(QMessageBox::No)->click();
        });
        QTest::mouseClick(child<QPushButton>(dialog, "renameOk"), Qt::LeftButton);
        dialog->reject();
    });
    window->renameSelected();
    // GATTO's recording would take CANE's place.
    EXPECT_TRUE(question.endsWith(QStringLiteral("Vuoi sostituire la sua immagine e la sua voce?")))
        << qPrintable(question);
    EXPECT_EQ(listing(parole()), before);
}

TEST_F(TeacherWindow, ReplacePictureAndVoiceOfAWord)
{
    auto window = open();
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    // The file chooser is replaced by a function that always returns pesce.png, so no real dialog
    // opens.
    window->setPictureAsker([this](QWidget *, const QString &) { return pictureFile(); });
    const QStringList before = listing(parole());
    // The new picture is shown first, drawn as the game draws it; cancelled, nothing changes.
    QImage shown;
    whenShown<PictureReplaceDialog>([&](PictureReplaceDialog *dialog) {
        shown = child<QLabel>(child<QWidget>(dialog, "previewAfter"), "previewJoined")->pixmap().toImage();
        dialog->reject();
    });
    window->replaceSelectedPicture();
    EXPECT_EQ(listing(parole()), before);
    EXPECT_EQ(fileBytes(parole() + QStringLiteral("GAT-TO.gif")), TempProgram::tinyGif());
    // The expected preview is the game's own drawing of the new picture under the name the card
    // would get, GAT-TO.png. Converting the shown image to the same pixel format lets the two be
    // compared pixel for pixel.
    const CardFaces faces = drawCardFaces(loadPicture(pictureFile(), CardPictureSize), QStringLiteral("GAT-TO.png"));
    EXPECT_EQ(shown.convertToFormat(faces.joined.format()), faces.joined);

    whenShown<PictureReplaceDialog>([](PictureReplaceDialog *dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "replaceButton"), Qt::LeftButton);
    });
    // Replacing swaps the gif for a png of the picked file's bytes; the voice is untouched.
    window->replaceSelectedPicture();
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png", "GAT-TO.png", "GATTO.wav"}));
    EXPECT_EQ(fileBytes(parole() + QStringLiteral("GAT-TO.png")), fileBytes(pictureFile()));

    const QByteArray oldVoice = fileBytes(parole() + QStringLiteral("GATTO.wav"));
    // The voice dialog replaces the voice alone; the file names stay the same.
    whenShown<VoiceDialog>([](VoiceDialog *dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "syntheticButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, "saveVoice"), Qt::LeftButton);
    });
    window->replaceSelectedVoice();
    const QByteArray newVoice = fileBytes(parole() + QStringLiteral("GATTO.wav"));
    EXPECT_TRUE(newVoice.startsWith("RIFF"));
    EXPECT_NE(newVoice, oldVoice);
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png", "GAT-TO.png", "GATTO.wav"}));
}

// The lesson subfolder holds a card of its own. Each case selects a card by its path inside the
// collection, and the caption is drawn from the file name alone, without the lesson folder.
TEST_F(TeacherWindow, TheNewPicturesPreviewCarriesTheWordInALessonOrNot)
{
    const QString lesson = QStringLiteral("1 Animali della fattoria");
    // listing() shows plain files only, so this folder never appears in the expected lists.
    ASSERT_TRUE(QDir(parole()).mkpath(lesson));
    writeFile(parole() + lesson + QStringLiteral("/O-CA.gif"), TempProgram::tinyGif());
    const struct
    {
        const char *listed;
        const char *captions;
    } cases[] = {
        {"GAT-TO.gif", "GAT-TO.png"},
        {"1 Animali della fattoria/O-CA.gif", "O-CA.png"},
    };
    auto window = open();
    window->setPictureAsker([this](QWidget *, const QString &) { return pictureFile(); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.listed);
        window->selectCard(QString::fromUtf8(c.listed));
        QImage shown;
        whenShown<PictureReplaceDialog>([&](PictureReplaceDialog *dialog) {
            shown = child<QLabel>(child<QWidget>(dialog, "previewAfter"), "previewJoined")->pixmap().toImage();
            dialog->reject();
        });
        window->replaceSelectedPicture();
        const CardFaces faces =
            drawCardFaces(loadPicture(pictureFile(), CardPictureSize), QString::fromUtf8(c.captions));
        EXPECT_EQ(shown.convertToFormat(faces.joined.format()), faces.joined);
    }
}

// A 120 × 60 picture squared becomes 120 × 120: the longer side is kept.
TEST_F(TeacherWindow, ANewPictureCanBeSquaredBeforeItReplacesTheOld)
{
    QImage wide(120, 60, QImage::Format_RGB32);
    wide.fill(qRgb(200, 40, 40));
    const QString widePath = m_elsewhere.filePath(QStringLiteral("largo.png"));
    writeFile(widePath, encoded(wide, "PNG"));
    auto window = open();
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    window->setPictureAsker([&](QWidget *, const QString &) { return widePath; });
    whenShown<PictureReplaceDialog>([](PictureReplaceDialog *dialog) {
        child<QCheckBox>(dialog, "squareBox")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(dialog, "replaceButton"), Qt::LeftButton);
    });
    window->replaceSelectedPicture();
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png", "GAT-TO.png", "GATTO.wav"}));
    // The stored file is read back as PNG and measured.
    const QImage stored = QImage::fromData(fileBytes(parole() + QStringLiteral("GAT-TO.png")), "PNG");
    EXPECT_EQ(stored.size(), QSize(120, 120));
}

// No leaves the files as they were; Yes removes both the picture and its recording, and the card
// leaves the list.
TEST_F(TeacherWindow, DeleteAsksFirstThenRemovesPictureAndRecording)
{
    auto window = open();
    const QStringList before = listing(parole());
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    whenShown<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
    window->deleteSelected();
    EXPECT_EQ(listing(parole()), before);

    whenShown<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    window->deleteSelected();
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png"}));
    EXPECT_EQ(child<QListView>(window.get(), "cardList")->model()->rowCount(), 1);
}

// Delete on the list asks the same question as Elimina, and both answers are checked.
TEST_F(TeacherWindow, TheDeleteKeyOnAChosenCardAsksAsElimina)
{
    auto window = open();
    auto *list = child<QListView>(window.get(), "cardList");
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    // As after a click on the card: the list has the keyboard (the offscreen
    // platform does not give it back by itself once a question has closed).
    const auto pressDelete = [&] {
        window->activateWindow();
        list->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(list, Qt::Key_Delete);
    };
    QString question;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    pressDelete();
    EXPECT_TRUE(question.startsWith(QStringLiteral("Eliminare la parola GATTO?"))) << qPrintable(question);
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png", "GAT-TO.gif", "GATTO.wav"}));

    whenShown<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    pressDelete();
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png"}));
}

// Each word is typed in turn into one dialog. gatto2 and l'ape have characters outside the
// alphabet, and x has no split; none of them can be added.
TEST_F(TeacherWindow, AWordOutsideTheAlphabetOrWithoutASplitCannotBeAdded)
{
    auto window = open();
    struct Typed
    {
        QString word;
        bool problem;
        bool addable;
    };
    QList<Typed> seen;
    whenShown<NewWordDialog>([&](NewWordDialog *dialog) {
        for (const QString &word : {QStringLiteral("gatto2"), QStringLiteral("l'ape"), QStringLiteral("x"),
                                   QStringLiteral("tè")}) {
            typeWord(dialog, word);
            seen.append({word, child<QLabel>(dialog, "wordProblem")->isVisibleTo(dialog),
                         child<QPushButton>(dialog, "addButton")->isEnabled()});
        }
        // The dialog is only read, never accepted, so the collection stays at its three files.
        dialog->reject();
    });
    window->addWord(pictureFromFile(pictureFile()));
    ASSERT_EQ(seen.size(), 4);
    for (const Typed &typed : seen.first(3)) {
        EXPECT_TRUE(typed.problem) << qPrintable(typed.word);
        EXPECT_FALSE(typed.addable) << qPrintable(typed.word);
    }
    // A one-syllable word is not split: it has no two halves.
    EXPECT_TRUE(seen[3].problem);
    EXPECT_FALSE(seen[3].addable);
    EXPECT_EQ(listing(parole()).size(), 3);
}

// A picture brought by the mouse or the clipboard opens the new word's dialog with it.
TEST_F(TeacherWindow, ADroppedFileOrAPastedImageStartsANewWord)
{
    auto window = open();
    QStringList infos;
    auto readInfo = [&](NewWordDialog *dialog) {
        infos << child<QLabel>(dialog, "pictureInfo")->text();
        dialog->reject();
    };

    whenShown<NewWordDialog>(readInfo);
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(pictureFile())});
    // A drop reaches the window its drag entered, as when the mouse brings it.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // Unless the drag is accepted on entering, the drop that follows is not taken.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return infos.size() == 1; }, 5000));

    whenShown<NewWordDialog>(readInfo);
    // keyedPicture(60) is 60 pixels a side; the info line reports a clipboard image as PNG as
    // well.
    QApplication::clipboard()->setImage(keyedPicture(60));
    // Ctrl+V reaches the window only once it is the active one.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return infos.size() == 2; }, 5000));

    EXPECT_EQ(infos[0], QStringLiteral("Immagine PNG, 80 × 80 pixel."));
    EXPECT_EQ(infos[1], QStringLiteral("Immagine PNG, 60 × 60 pixel."));
    // Nothing is written until the teacher adds the word.
    EXPECT_EQ(listing(parole()).size(), 3);
}

// The tests run on SDL's dummy driver, which has no microphone: the window says
// so and offers the synthetic voice.
TEST_F(TeacherWindow, WithoutAMicrophoneTheSyntheticVoiceIsOfferedAndTheWindowSaysWhy)
{
    // recordButton disabled and syntheticButton enabled: the voice dialog reports the missing
    // microphone and offers synthesis instead.
    auto window = open();
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    bool canRecord = true;
    bool canSpeak = false;
    QString status;
    whenShown<VoiceDialog>([&](VoiceDialog *dialog) {
        canRecord = child<QPushButton>(dialog, "recordButton")->isEnabled();
        canSpeak = child<QPushButton>(dialog, "syntheticButton")->isEnabled();
        status = child<QLabel>(dialog, "voiceStatus")->text();
        dialog->reject();
    });
    window->replaceSelectedVoice();
    EXPECT_FALSE(canRecord);
    EXPECT_TRUE(canSpeak);
    EXPECT_TRUE(status.contains(QStringLiteral("microfono"))) << qPrintable(status);
    EXPECT_TRUE(status.contains(QStringLiteral("voce sintetica"))) << qPrintable(status);
}

// POSIX chmod on the encoded path; the ASSERT leaves only this helper.
void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << qPrintable(path);
}

// Root writes wherever the permissions say no: the window asks as an ordinary user would.
TEST_F(TeacherWindow, AReadOnlyFolderIsSaidAtOnceAndItsChangesAreDisabled)
{
    // The program folder stays writable; only Parole is made read-only, 0555.
    setMode(program.folder(), 0755);
    setMode(parole(), 0555);
    const QStringList before = listing(parole());
    // writeProblemForOrdinaryUser judges writability by the permission bits, as an ordinary user
    // would, so the test holds even when run as root.
    auto window = std::make_unique<CollectionWindow>(dataBesideProgram(program.folder()), sound,
                                                     writeProblemForOrdinaryUser);
    window->show();
    auto *status = child<QLabel>(window.get(), "writeStatus");
    auto *add = child<QPushButton>(window.get(), "addWordButton");
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    EXPECT_TRUE(status->isVisibleTo(window.get()));
    EXPECT_TRUE(status->text().contains(QStringLiteral("di sola lettura"))) << qPrintable(status->text());
    const auto enabled = [&](const char *name) { return child<QPushButton>(window.get(), name)->isEnabled(); };
    for (const char *name : {"addWordButton", "praiseButton", "renameButton", "replacePictureButton",
                             "replaceVoiceButton", "deleteButton"})
        EXPECT_FALSE(enabled(name)) << name;
    // Listening writes nothing, so it stays enabled in a read-only folder.
    EXPECT_TRUE(enabled("listenButton"));

    // Made writable, then read-only again, while the window is open.
    setMode(parole(), 0777);
    EXPECT_TRUE(QTest::qWaitFor([&] { return add->isEnabled(); }, 5000));
    EXPECT_FALSE(status->isVisibleTo(window.get()));
    EXPECT_TRUE(enabled("renameButton"));
    QString message;
    bool stillOpen = false;
    whenShown<RenameDialog>([&](RenameDialog *dialog) {
        typeWord(dialog, QStringLiteral("micio"));
        child<QRadioButton>(dialog, "keepVoice")->click();
        // The folder is made read-only again only after the dialog is open, so the failure comes
        // on OK. It is reported in a message, the dialog stays open with the typed word, and no
        // file changes.
        setMode(parole(), 0555);
        whenShown<QMessageBox>([&](QMessageBox *box) {
            message = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(child<QPushButton>(dialog, "renameOk"), Qt::LeftButton);
        // The teacher's work is still there, to keep once the folder can be written.
        stillOpen = dialog->isVisible() && child<QLineEdit>(dialog, "wordEdit")->text() == QStringLiteral("micio");
        dialog->reject();
    });
    window->renameSelected();
    EXPECT_TRUE(message.contains(QStringLiteral("di sola lettura"))) << qPrintable(message);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(listing(parole()), before);
    // After the failed rename, the window goes back to read-only: the buttons are disabled and the
    // status is shown again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !add->isEnabled(); }, 5000));
    EXPECT_TRUE(status->isVisibleTo(window.get()));
    // Writable again, so the temporary folder can delete its files when the test ends.
    setMode(parole(), 0755);
}

// The file is renamed behind the window's back. The window notes that GATTO is gone and lists
// MICIO with a warning, since GATTO.wav no longer matches it.
TEST_F(TeacherWindow, AWordRenamedByAnotherProgramIsSaidAndNothingIsLost)
{
    auto window = open();
    auto *list = child<QListView>(window.get(), "cardList");
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    ASSERT_TRUE(QFile::rename(parole() + QStringLiteral("GAT-TO.gif"), parole() + QStringLiteral("MI-CIO.gif")));
    auto *note = child<QLabel>(window.get(), "changeNote");
    EXPECT_TRUE(QTest::qWaitFor([&] { return note->text().contains(QStringLiteral("GATTO non c'è più")); }, 5000))
        << qPrintable(note->text());
    // Row 1, since CANE sorts first.
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("⚠ MICIO"));

    // Renamed again while the teacher renames it here.
    window->selectCard(QStringLiteral("MI-CIO.gif"));
    QString message;
    bool stillOpen = false;
    whenShown<RenameDialog>([&](RenameDialog *dialog) {
        // The rename happens after the dialog opened, so OK finds MI-CIO.gif missing. The message
        // names it, the dialog stays open, and TO-PO.gif and GATTO.wav are left as they are.
        ASSERT_TRUE(QFile::rename(parole() + QStringLiteral("MI-CIO.gif"), parole() + QStringLiteral("TO-PO.gif")));
        typeWord(dialog, QStringLiteral("pesce"));
        whenShown<QMessageBox>([&](QMessageBox *box) {
            message = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(child<QPushButton>(dialog, "renameOk"), Qt::LeftButton);
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    window->renameSelected();
    EXPECT_TRUE(message.contains(QStringLiteral("MI-CIO.gif non c'è più"))) << qPrintable(message);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(listing(parole()), (QStringList{"CA-NE.png", "GATTO.wav", "TO-PO.gif"}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list->model()->index(1, 0).data().toString() == QStringLiteral("⚠ TOPO"); }, 5000));
}

// The check that the folder can be written writes there; the window must not take that for a change.
TEST_F(TeacherWindow, ItsOwnChecksDoNotKeepTheWindowReloading)
{
    auto window = open();
    QApplication::setActiveWindow(window.get());
    window->selectCard(QStringLiteral("GAT-TO.gif"));
    // The first second lets the start-up loading settle. Only resets after the connection count,
    // and over the next second there must be none.
    QTest::qWait(1000);
    int reloads = 0;
    QObject::connect(child<QListView>(window.get(), "cardList")->model(), &QAbstractItemModel::modelReset,
                     window.get(), [&] { ++reloads; });
    QTest::qWait(1000);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(child<QLabel>(window.get(), "cardWord")->text(), QStringLiteral("GATTO"));
}

// An installed game starts on the bundled folder. The first change copies every file,
// COMPLIMENTI.WAV too, into the teacher's own folder and renames there; the bundled folder keeps
// its files.
TEST(TeacherWindowInstalled, TheFirstChangeMakesTheTeachersOwnCopy)
{
    ensureApplication();
    QTemporaryDir root;
    // The root has no settings file of its own, so the window starts from the settings read there.
    loadSettingsOf(root.path());
    const QString bundled = root.filePath(QStringLiteral("share/bolmarindo/Parole/"));
    const QString own = root.filePath(QStringLiteral("home/.local/share/bolmarindo/Parole/"));
    QDir().mkpath(bundled);
    writeFile(bundled + QStringLiteral("GAT-TO.gif"), TempProgram::tinyGif());
    writeFile(bundled + QStringLiteral("COMPLIMENTI.WAV"), fileBytes(BundledFiles::named(QStringLiteral("COMPLIMENTI.WAV"))));
    DataLocations locations;
    // Both folders live under the temporary root, so nothing outside it is touched.
    locations.installed = true;
    locations.pictureFolder = bundled;
    locations.userPictureFolder = own;
    RecordingSound sound;
    CollectionWindow window(locations, sound);
    EXPECT_EQ(window.folder(), bundled);

    window.selectCard(QStringLiteral("GAT-TO.gif"));
    whenShown<RenameDialog>([&](RenameDialog *dialog) {
        typeWord(dialog, QStringLiteral("micio"));
        QTest::mouseClick(child<QPushButton>(dialog, "renameOk"), Qt::LeftButton);
    });
    window.renameSelected();
    EXPECT_EQ(window.folder(), own);
    EXPECT_EQ(listing(bundled), (QStringList{"COMPLIMENTI.WAV", "GAT-TO.gif"}));
    EXPECT_EQ(listing(own), (QStringList{"COMPLIMENTI.WAV", "MI-CIO.gif"}));
}

// The preview draws exactly the pixels the game deals and joins.
TEST(TeacherPreview, IsTheGamesOwnDrawingOfTheCards)
{
    ensureApplication();
    // A board with one picture, GAT-TO.png. Picking 1 in Combo1 and clicking Command1 starts a
    // round, and pairsLeft confirms one pair was dealt. Both halves sit in Picture1.
    BoardFixture fixture(QStringList{});
    writeFile(fixture.program.parole() + QStringLiteral("/GAT-TO.png"), encoded(transparentPicture(100), "PNG"));
    auto board = fixture.start();
    ASSERT_NE(board, nullptr);
    board->Combo1->setCurrentIndex(board->Combo1->findText(QStringLiteral("1")));
    QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
    ASSERT_EQ(board->round().pairsLeft(), 1);
    HalfCard *left = board->Picture1->at(0);
    HalfCard *right = board->Picture1->at(1);

    // The left half's tag is the file it was drawn from, so the preview is drawn from the same
    // picture and the same name.
    const CardFaces faces = drawCardFaces(loadPicture(left->tag(), CardPictureSize), QStringLiteral("GAT-TO.png"));
    EXPECT_EQ(faces.left, left->surface().image());
    EXPECT_EQ(faces.right, right->surface().image());

    // The right half is set against the left one before Unisci joins them.
    right->move(left->x() + Board::HalfWidth, left->y());
    QImage joined;
    // The first pause in the joining captures the left surface, the joined card, before later
    // steps change it.
    fixture.pacing.onSleep = [&](int) {
        if (joined.isNull())
            joined = left->surface().image();
    };
    board->Unisci(0);
    // Cleared, so the callback, which refers to the local image, is not called again after this
    // block.
    fixture.pacing.onSleep = nullptr;
    EXPECT_EQ(faces.joined, joined);
}

}
