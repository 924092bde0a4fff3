/*
 * Exercises WordFiles, which changes a collection folder where each word is a picture named by its
 * syllables and separator, plus an optional recording named after the word, alongside a praise
 * recording. A fixture fills a temporary folder with two words and the praise and snapshots every
 * file's bytes. Each test compares the folder afterwards with that snapshot, edited through with()
 * and without(), so any stray, missing or altered file fails. The tests cover adding, renaming,
 * deleting, replacing pictures and voices, refusing an existing word unless asked to replace it,
 * bad input, recording limits, raw-byte names and missing folders. They also cover failures
 * partway through, such as a full disk or a refused name, after which the folder must be exactly
 * as before.
 */
#include "teacher/word_files.h"
#include "collection_files.h"
#include "crafted_wavs.h"
#include "picture_files.h"
#include "qt_app.h"
#include "qt_printers.h"
#include "teacher/collection_report.h"
#include "teacher/folder_access.h"
#include "teacher/replace_question.h"
#include "ordinary_user.h"
#include "temp_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using CollectionFiles::Snapshot;

// The folder's entries without the named ones; the others with the same bytes.
Snapshot without(Snapshot files, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        files.erase(QByteArray(name));
    return files;
}

// Assigning by name also overwrites an entry already there, so with() describes both new files and
// files whose bytes changed.
Snapshot with(Snapshot files, std::initializer_list<std::pair<const char *, QByteArray>> added)
{
    for (const auto &[name, bytes] : added)
        files[QByteArray(name)] = bytes;
    return files;
}

class WordFilesTest : public ::testing::Test
{
protected:
    // Builds two words, GATTO and CANE, each with a picture and a recording, plus the praise with
    // an upper-case extension. m_before is taken only after all five are written.
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
        put("GAT-TO.gif", m_gattoPicture);
        put("GATTO.wav", m_gattoVoice);
        put("CA-NE.bmp", m_canePicture);
        put("CANE.wav", m_caneVoice);
        put("COMPLIMENTI.WAV", m_praise);
        m_before = CollectionFiles::snapshot(folder());
    }

    // The name is raw bytes appended to the encoded folder path, so a test can create names that
    // are not valid in the local encoding.
    void put(const QByteArray &name, const QByteArray &bytes) const
    {
        ASSERT_TRUE(CollectionFiles::put(QFile::encodeName(folder()) + '/' + name, bytes));
    }

    QString folder() const { return m_dir.path(); }
    Snapshot now() const { return CollectionFiles::snapshot(folder()); }
    // A fresh WordFiles on the fixture folder with separator "-", matching the names put in SetUp.
    WordFiles files() const { return WordFiles(folder(), QStringLiteral("-")); }

    QTemporaryDir m_dir;
    const QByteArray m_gattoPicture = TempProgram::tinyGif();
    const QByteArray m_canePicture = TempProgram::discPicture();
    // Each recording is built with different arguments so that a snapshot shows which recording
    // ended up under which name.
    const QByteArray m_gattoVoice = CollectionFiles::pcmWav(300, 1);
    const QByteArray m_caneVoice = CollectionFiles::pcmWav(300, 2);
    const QByteArray m_praise = CollectionFiles::pcmWav(300, 3);
    const QByteArray m_newVoice = CollectionFiles::pcmWav(2000, 4);
    // A PNG picture stored with the extension "png", the picture used by every add and replace.
    const StoredPicture m_png{TestPictures::encoded(TestPictures::keyedPicture(20), "PNG"), QStringLiteral("png")};
    Snapshot m_before;
};

Syllables syllables(const char *left, const char *right)
{
    return {QString::fromUtf8(left), QString::fromUtf8(right)};
}

TEST_F(WordFilesTest, AddsAPictureAndItsVoice)
{
    // Overwrite::Refuse is enough here: no existing file belongs to APE.
    const FileChange change = files().addWord(syllables("A", "PE"), m_png, m_newVoice, Overwrite::Refuse);
    ASSERT_TRUE(change.ok) << change.message.toStdString();
    EXPECT_TRUE(change.message.isEmpty());
    // Exactly two files appear, and readCard reads the new picture back with APE.wav as its
    // recording and no remarks.
    EXPECT_EQ(now(), with(m_before, {{"A-PE.png", m_png.bytes}, {"APE.wav", m_newVoice}}));
    const CollectionCard card = readCard(folder(), QStringLiteral("A-PE.png"), QStringLiteral("-"));
    EXPECT_EQ(card.recordingName, QStringLiteral("APE.wav"));
    EXPECT_TRUE(card.remarks.isEmpty());
}

TEST_F(WordFilesTest, AddsAPictureWithoutVoice)
{
    const FileChange change = files().addWord(syllables("A", "PE"), m_png, {}, Overwrite::Refuse);
    ASSERT_TRUE(change.ok) << change.message.toStdString();
    EXPECT_EQ(now(), with(m_before, {{"A-PE.png", m_png.bytes}}));
}

// A word exists if any picture or recording carries it, in any case. ORSO has only a recording and
// LUNA only a picture, while GAT is only a syllable of GATTO and APE has no files at all.
TEST_F(WordFilesTest, KnowsAWordByAnyPictureOrRecordingInAnyCase)
{
    put("ORSO.wav", m_newVoice);
    put("LUNA.png", m_png.bytes);
    WordFiles words = files();
    EXPECT_TRUE(words.wordExists(QStringLiteral("GATTO")));
    EXPECT_TRUE(words.wordExists(QStringLiteral("gatto")));
    EXPECT_TRUE(words.wordExists(QStringLiteral("ORSO")));
    EXPECT_TRUE(words.wordExists(QStringLiteral("LUNA")));
    EXPECT_FALSE(words.wordExists(QStringLiteral("GAT")));
    EXPECT_FALSE(words.wordExists(QStringLiteral("APE")));
}

TEST_F(WordFilesTest, ASecondWordOfTheSameNameIsRefusedThenReplacedWhenAsked)
{
    // Another split and another format: still the word GATTO.
    const FileChange refused = files().addWord(syllables("GA", "TTO"), m_png, m_newVoice, Overwrite::Refuse);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("GATTO"))) << refused.message.toStdString();
    EXPECT_EQ(now(), m_before);

    // Lower-case syllables name the same word, so this is refused too.
    const FileChange lowerCase = files().addWord(syllables("gat", "to"), m_png, {}, Overwrite::Refuse);
    EXPECT_FALSE(lowerCase.ok);
    EXPECT_EQ(now(), m_before);

    // With Replace, the old picture GAT-TO.gif goes, the picture appears under the new split and
    // GATTO.wav takes the new voice's bytes.
    const FileChange replaced = files().addWord(syllables("GA", "TTO"), m_png, m_newVoice, Overwrite::Replace);
    ASSERT_TRUE(replaced.ok) << replaced.message.toStdString();
    EXPECT_EQ(now(), with(without(m_before, {"GAT-TO.gif"}), {{"GA-TTO.png", m_png.bytes}, {"GATTO.wav", m_newVoice}}));
}

// A second recording of GATTO differs only in case. Without a new voice, both recordings stay as
// they were and only the picture changes format.
TEST_F(WordFilesTest, AReplacedWordWithoutANewVoiceKeepsItsOldVoice)
{
    put("gatto.WAV", m_gattoVoice);
    const Snapshot before = now();
    const FileChange replaced = files().addWord(syllables("GAT", "TO"), m_png, {}, Overwrite::Replace);
    ASSERT_TRUE(replaced.ok) << replaced.message.toStdString();
    // GAT-TO.png replaces GAT-TO.gif, while GATTO.wav and gatto.WAV are left as they were.
    EXPECT_EQ(now(), with(without(before, {"GAT-TO.gif"}), {{"GAT-TO.png", m_png.bytes}}));
}

// Every case uses Replace, so a refusal here comes from the input itself and never from an
// existing word.
TEST_F(WordFilesTest, BadInputIsRefusedAndNothingIsWritten)
{
    const struct
    {
        const char *name;
        Syllables syllables;
        StoredPicture picture;
        QByteArray wav;
    } cases[] = {
        {"empty syllable", syllables("", "PE"), m_png, {}},
        {"separator inside a syllable", syllables("A-", "PE"), m_png, {}},
        {"slash", syllables("A/", "PE"), m_png, {}},
        {"hidden name", syllables(".A", "PE"), m_png, {}},
        {"no picture", syllables("A", "PE"), {QByteArray(), QStringLiteral("png")}, {}},
        {"format the game does not read", syllables("A", "PE"), {m_png.bytes, QStringLiteral("tif")}, {}},
        {"broken recording", syllables("A", "PE"), m_png, CollectionFiles::brokenWav()},
    };
    // Each case must fail, say why, and leave every file as in m_before.
    for (const auto &c : cases) {
        const FileChange change = files().addWord(c.syllables, c.picture, c.wav, Overwrite::Replace);
        EXPECT_FALSE(change.ok) << c.name;
        EXPECT_FALSE(change.message.isEmpty()) << c.name;
        EXPECT_EQ(now(), m_before) << c.name;
    }
}

// Every way a recording enters the folder from the window holds it to the recording limits.
TEST_F(WordFilesTest, ARecordingBeyondTheLimitsIsRefusedByNameAndNothingIsWritten)
{
    for (const CraftedWavs::Case &c : CraftedWavs::refusedRecordings()) {
        // The same bytes are fed through all four ways a recording can be written: add, rename, a
        // new voice and the praise.
        const FileChange changes[] = {
            files().addWord(syllables("ME", "LA"), m_png, c.bytes, Overwrite::Replace),
            files().renameWord(QStringLiteral("GAT-TO.gif"), syllables("MI", "CIO"), c.bytes, Overwrite::Refuse),
            files().replaceVoice(QStringLiteral("CA-NE.bmp"), c.bytes),
            files().savePraise(c.bytes),
        };
        // The recording file each of the four calls would have written, in the same order as
        // changes.
        const char *names[] = {"MELA.wav", "MICIO.wav", "CANE.wav", "COMPLIMENTI.WAV"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(changes[i].ok) << c.name << " as " << names[i];
            // The refusal must begin by naming that file, e.g. "La registrazione MELA.wav ".
            const QString named = QStringLiteral("La registrazione %1 ").arg(QLatin1String(names[i]));
            EXPECT_TRUE(changes[i].message.startsWith(named)) << c.name << ": " << changes[i].message.toStdString();
        }
        EXPECT_EQ(now(), m_before) << c.name;
    }
    // Accepted recordings pass the same call, so the refusals above come from the recordings and
    // not from replaceVoice itself.
    for (const CraftedWavs::Case &c : CraftedWavs::acceptedRecordings())
        EXPECT_TRUE(files().replaceVoice(QStringLiteral("CA-NE.bmp"), c.bytes).ok) << c.name;
}

// The picture and recording move with their bytes unchanged, and readCard derives syllables, word
// and recording from the new picture name.
TEST_F(WordFilesTest, RenamingMovesThePictureAndItsRecordingAndTheCaptionsFollow)
{
    const FileChange change = files().renameWord(QStringLiteral("GAT-TO.gif"), syllables("MI", "CIO"), {}, Overwrite::Refuse);
    ASSERT_TRUE(change.ok) << change.message.toStdString();
    EXPECT_EQ(now(), with(without(m_before, {"GAT-TO.gif", "GATTO.wav"}),
                          {{"MI-CIO.gif", m_gattoPicture}, {"MICIO.wav", m_gattoVoice}}));
    const CollectionCard card = readCard(folder(), QStringLiteral("MI-CIO.gif"), QStringLiteral("-"));
    ASSERT_TRUE(card.syllables);
    EXPECT_EQ(card.syllables->left, QStringLiteral("MI"));
    EXPECT_EQ(card.syllables->right, QStringLiteral("CIO"));
    EXPECT_EQ(card.word, QStringLiteral("MICIO"));
    EXPECT_EQ(card.recordingName, QStringLiteral("MICIO.wav"));
}

// GA-TTO is still the word GATTO, so only the picture is renamed and GATTO.wav stays.
TEST_F(WordFilesTest, MovingTheSplitKeepsTheRecording)
{
    const FileChange change = files().renameWord(QStringLiteral("GAT-TO.gif"), syllables("GA", "TTO"), {}, Overwrite::Refuse);
    ASSERT_TRUE(change.ok) << change.message.toStdString();
    EXPECT_EQ(now(), with(without(m_before, {"GAT-TO.gif"}), {{"GA-TTO.gif", m_gattoPicture}}));
}

// CANE already has a picture and a recording, so Refuse stops the rename and the message names
// CANE.
TEST_F(WordFilesTest, RenamingOntoAnotherWordIsRefusedThenReplacesItWhenAsked)
{
    const FileChange refused = files().renameWord(QStringLiteral("GAT-TO.gif"), syllables("CA", "NE"), {}, Overwrite::Refuse);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("CANE"))) << refused.message.toStdString();
    EXPECT_EQ(now(), m_before);

    const FileChange replaced = files().renameWord(QStringLiteral("GAT-TO.gif"), syllables("CA", "NE"), {}, Overwrite::Replace);
    ASSERT_TRUE(replaced.ok) << replaced.message.toStdString();
    // With Replace, CANE's picture is removed and GATTO's picture and voice move onto CANE's
    // names.
    EXPECT_EQ(now(), with(without(m_before, {"GAT-TO.gif", "GATTO.wav", "CA-NE.bmp"}),
                          {{"CA-NE.gif", m_gattoPicture}, {"CANE.wav", m_gattoVoice}}));
}

// Even under Refuse, moving the split onto a name another picture of the same word already uses
// must fail.
TEST_F(WordFilesTest, RenamingOntoAnotherPictureOfTheSameWordIsRefused)
{
    put("GA-TTO.gif", m_png.bytes);
    const Snapshot before = now();
    const FileChange refused = files().renameWord(QStringLiteral("GAT-TO.gif"), syllables("GA", "TTO"), {}, Overwrite::Refuse);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(now(), before);
}

// What each word's recording becomes when GATTO is renamed, with or without a new voice.
TEST_F(WordFilesTest, ARenamedWordTakesItsNewVoiceOrKeepsItsOld)
{
    // Each case builds its own folder from m_before plus its put and removed files, then checks
    // only the difference the rename makes.
    const QByteArray none;
    const struct
    {
        const char *name;
        // Set up before the rename: files put, files removed.
        std::vector<std::pair<const char *, QByteArray>> put;
        std::vector<const char *> removed;
        Syllables to;
        QByteArray voice;
        // The folder after it, from the one before the rename.
        std::vector<const char *> gone;
        std::vector<std::pair<const char *, QByteArray>> added;
    } cases[] = {
        {"a new voice replaces the old word's", {}, {}, syllables("MI", "CIO"), m_newVoice,
         {"GAT-TO.gif", "GATTO.wav"}, {{"MI-CIO.gif", m_gattoPicture}, {"MICIO.wav", m_newVoice}}},
        {"a new voice replaces the replaced word's", {}, {}, syllables("CA", "NE"), m_newVoice,
         {"GAT-TO.gif", "GATTO.wav", "CA-NE.bmp"}, {{"CA-NE.gif", m_gattoPicture}, {"CANE.wav", m_newVoice}}},
        {"a word without voice leaves the replaced word's", {}, {"GATTO.wav"}, syllables("CA", "NE"), none,
         {"GAT-TO.gif", "CA-NE.bmp"}, {{"CA-NE.gif", m_gattoPicture}}},
        {"another picture of the old word keeps its voice, the new word has a copy", {{"GA-TTO.png", m_png.bytes}},
         {}, syllables("MI", "CIO"), none, {"GAT-TO.gif"}, {{"MI-CIO.gif", m_gattoPicture}, {"MICIO.wav", m_gattoVoice}}},
        {"another picture of the old word keeps its voice, the new word has its own", {{"GA-TTO.png", m_png.bytes}},
         {}, syllables("MI", "CIO"), m_newVoice, {"GAT-TO.gif"},
         {{"MI-CIO.gif", m_gattoPicture}, {"MICIO.wav", m_newVoice}}},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        for (const auto &[name, bytes] : m_before)
            ASSERT_TRUE(CollectionFiles::put(QFile::encodeName(dir.path()) + '/' + name, bytes));
        for (const auto &[name, bytes] : c.put)
            ASSERT_TRUE(CollectionFiles::put(QFile::encodeName(dir.path()) + '/' + name, bytes));
        for (const char *name : c.removed)
            std::remove((QFile::encodeName(dir.path()) + '/' + name).constData());
        const Snapshot before = CollectionFiles::snapshot(dir.path());
        const FileChange change =
            WordFiles(dir.path(), QStringLiteral("-")).renameWord(QStringLiteral("GAT-TO.gif"), c.to, c.voice,
                                                                   Overwrite::Replace);
        ASSERT_TRUE(change.ok) << c.name << ": " << change.message.toStdString();
        Snapshot expected = before;
        for (const char *name : c.gone)
            expected.erase(QByteArray(name));
        for (const auto &[name, bytes] : c.added)
            expected[QByteArray(name)] = bytes;
        EXPECT_EQ(CollectionFiles::snapshot(dir.path()), expected) << c.name;
    }
}

TEST_F(WordFilesTest, ARenameWithABrokenVoiceIsRefused)
{
    const FileChange change =
        files().renameWord(QStringLiteral("GAT-TO.gif"), syllables("MI", "CIO"), CollectionFiles::brokenWav(),
                           Overwrite::Refuse);
    EXPECT_FALSE(change.ok);
    EXPECT_EQ(now(), m_before);
}

// The parent folder is 0705 so others may pass through it. "aperta" is writable by all and
// "chiusa" is read-only for all.
TEST(FolderWriteProblem, IsFoundByWritingThereAsTheUserWould)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString open = dir.filePath(QStringLiteral("aperta"));
    const QString closed = dir.filePath(QStringLiteral("chiusa"));
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_TRUE(QDir().mkdir(closed));
    // Everyone may pass through; only the first may be written in.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                       | QFileDevice::ExeOther));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0555), 0);

    // Both probes report nothing for the writable folder.
    EXPECT_EQ(writeProblemForOrdinaryUser(open), QString());
    EXPECT_EQ(folderWriteProblem(open), QString());
    const QString refused = writeProblemForOrdinaryUser(closed);
    EXPECT_TRUE(refused.contains(QStringLiteral("di sola lettura"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(closed)) << refused.toStdString();
    // The read-only folder's message names the folder, and a folder that does not exist is
    // reported as absent.
    const QString missing = folderWriteProblem(dir.filePath(QStringLiteral("nessuna")));
    EXPECT_TRUE(missing.contains(QStringLiteral("non c'è"))) << missing.toStdString();
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(open).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    ::chmod(QFile::encodeName(closed).constData(), 0755);
}

// The first line is the same for every case; only the second changes with what becomes of the
// voice.
TEST(ReplaceQuestion, SaysWhatBecomesOfTheVoice)
{
    const struct
    {
        ReplacedVoice voice;
        const char *asked;
    } cases[] = {
        {ReplacedVoice::Replaced, "Vuoi sostituire la sua immagine e la sua voce?"},
        {ReplacedVoice::Kept, "Vuoi sostituire la sua immagine? La sua voce resta quella di prima."},
        {ReplacedVoice::None, "Vuoi sostituire la sua immagine?"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(replaceQuestion(QStringLiteral("CANE"), c.voice),
                  QStringLiteral("La parola CANE è già nella raccolta.\n") + QString::fromUtf8(c.asked));
}

TEST_F(WordFilesTest, DeletingTakesThePictureAndItsRecording)
{
    const FileChange change = files().deleteWord(QStringLiteral("CA-NE.bmp"));
    ASSERT_TRUE(change.ok) << change.message.toStdString();
    EXPECT_EQ(now(), without(m_before, {"CA-NE.bmp", "CANE.wav"}));
}

// CANE.png keeps the word CANE in the folder, so CANE.wav stays with it.
TEST_F(WordFilesTest, DeletingOnePictureOfAWordThatHasAnotherKeepsTheRecording)
{
    put("CANE.png", m_png.bytes);
    const FileChange change = files().deleteWord(QStringLiteral("CA-NE.bmp"));
    ASSERT_TRUE(change.ok) << change.message.toStdString();
    EXPECT_EQ(now(), with(without(m_before, {"CA-NE.bmp"}), {{"CANE.png", m_png.bytes}}));
}

// No file named TO-PO.gif exists. Every change refuses, the refused delete names the file, and the
// folder stays as it was.
TEST_F(WordFilesTest, AChangeToAFileThatIsGoneIsRefused)
{
    WordFiles words = files();
    const FileChange deleted = words.deleteWord(QStringLiteral("TO-PO.gif"));
    EXPECT_FALSE(deleted.ok);
    EXPECT_TRUE(deleted.message.contains(QStringLiteral("TO-PO.gif"))) << deleted.message.toStdString();
    EXPECT_FALSE(words.renameWord(QStringLiteral("TO-PO.gif"), syllables("TOP", "PO"), {}, Overwrite::Replace).ok);
    EXPECT_FALSE(words.replacePicture(QStringLiteral("TO-PO.gif"), m_png).ok);
    EXPECT_FALSE(words.replaceVoice(QStringLiteral("TO-PO.gif"), m_newVoice).ok);
    EXPECT_EQ(now(), m_before);
}

TEST_F(WordFilesTest, ReplacingThePictureWithAnotherFormatRemovesTheOldFile)
{
    const FileChange change = files().replacePicture(QStringLiteral("GAT-TO.gif"), m_png);
    ASSERT_TRUE(change.ok) << change.message.toStdString();
    EXPECT_EQ(now(), with(without(m_before, {"GAT-TO.gif"}), {{"GAT-TO.png", m_png.bytes}}));
}

TEST_F(WordFilesTest, ReplacingThePictureInItsFormatKeepsItsName)
{
    const QByteArray other = TestPictures::encoded(TestPictures::keyedPicture(30), "BMP");
    const FileChange change = files().replacePicture(QStringLiteral("CA-NE.bmp"), {other, QStringLiteral("bmp")});
    ASSERT_TRUE(change.ok) << change.message.toStdString();
    EXPECT_EQ(now(), with(m_before, {{"CA-NE.bmp", other}}));
}

// The only recording of GATTO left is gatto.WAV, and the new voice is written into that file
// rather than a new GATTO.wav.
TEST_F(WordFilesTest, ReplacingTheVoiceWritesTheRecordingTheGameSpeaks)
{
    put("gatto.WAV", m_gattoVoice);
    std::remove((QFile::encodeName(folder()) + "/GATTO.wav").constData());
    const Snapshot before = now();
    const FileChange change = files().replaceVoice(QStringLiteral("GAT-TO.gif"), m_newVoice);
    ASSERT_TRUE(change.ok) << change.message.toStdString();
    EXPECT_EQ(now(), with(before, {{"gatto.WAV", m_newVoice}}));
}

// APE has a picture but no recording, so the voice is written as APE.wav. A broken recording
// afterwards is refused and leaves that file untouched.
TEST_F(WordFilesTest, AVoiceForAWordWithoutOneIsWordDotWav)
{
    put("A-PE.png", m_png.bytes);
    const Snapshot before = now();
    const FileChange change = files().replaceVoice(QStringLiteral("A-PE.png"), m_newVoice);
    ASSERT_TRUE(change.ok) << change.message.toStdString();
    EXPECT_EQ(now(), with(before, {{"APE.wav", m_newVoice}}));
    EXPECT_FALSE(files().replaceVoice(QStringLiteral("A-PE.png"), CollectionFiles::brokenWav()).ok);
    EXPECT_EQ(now(), with(before, {{"APE.wav", m_newVoice}}));
}

// The praise is first overwritten, then removed and written again, which ends with the folder
// equal to m_before.
TEST_F(WordFilesTest, ThePraiseIsReplacedOrMade)
{
    ASSERT_TRUE(files().savePraise(m_newVoice).ok);
    EXPECT_EQ(now(), with(m_before, {{"COMPLIMENTI.WAV", m_newVoice}}));
    std::remove((QFile::encodeName(folder()) + "/COMPLIMENTI.WAV").constData());
    ASSERT_TRUE(files().savePraise(m_praise).ok);
    EXPECT_EQ(now(), m_before);
}

TEST_F(WordFilesTest, NamesInWindows1252AreRenamedAndDeletedByTheirBytes)
{
    // CAFFÈ in Windows-1252: È is the byte C8.
    put("CAF-F\xC8.gif", m_gattoPicture);
    put("CAFF\xC8.wav", m_caneVoice);
    // The rename is asked by the Unicode name, but the files exist only under their raw bytes.
    // Both must be renamed, leaving no CAFFÈ file behind.
    const FileChange renamed = files().renameWord(QStringLiteral("CAF-FÈ.gif"), syllables("TOR", "TA"), {}, Overwrite::Refuse);
    ASSERT_TRUE(renamed.ok) << renamed.message.toStdString();
    EXPECT_EQ(now(), with(m_before, {{"TOR-TA.gif", m_gattoPicture}, {"TORTA.wav", m_caneVoice}}));

    put("PER-CH\xC9.gif", m_gattoPicture);
    put("PERCH\xC9.wav", m_caneVoice);
    const FileChange deleted = files().deleteWord(QStringLiteral("PER-CHÉ.gif"));
    ASSERT_TRUE(deleted.ok) << deleted.message.toStdString();
    EXPECT_EQ(now(), with(m_before, {{"TOR-TA.gif", m_gattoPicture}, {"TORTA.wav", m_caneVoice}}));
}

// The folder path points at GATTO.wav, a regular file.
TEST_F(WordFilesTest, AFolderThatIsAFileIsReported)
{
    const QString notAFolder = m_dir.filePath(QStringLiteral("GATTO.wav"));
    const FileChange change = WordFiles(notAFolder, QStringLiteral("-")).addWord(syllables("A", "PE"), m_png, {},
                                                                                Overwrite::Refuse);
    EXPECT_FALSE(change.ok);
    EXPECT_TRUE(change.message.contains(QStringLiteral("non è una cartella"))) << change.message.toStdString();
    EXPECT_EQ(now(), m_before);
}

TEST_F(WordFilesTest, AMissingFolderIsReported)
{
    const FileChange change = WordFiles(m_dir.filePath(QStringLiteral("Parole")), QStringLiteral("-"))
                                  .addWord(syllables("A", "PE"), m_png, {}, Overwrite::Refuse);
    EXPECT_FALSE(change.ok);
    EXPECT_TRUE(change.message.contains(QStringLiteral("non c'è o non è una cartella"))) << change.message.toStdString();
    EXPECT_EQ(now(), m_before);
}

// An empty folder path is refused with a message that mentions the folder.
TEST_F(WordFilesTest, NoFolderIsReported)
{
    const FileChange change = WordFiles(QString(), QStringLiteral("-")).addWord(syllables("A", "PE"), m_png, {},
                                                                              Overwrite::Refuse);
    EXPECT_FALSE(change.ok);
    EXPECT_TRUE(change.message.contains(QStringLiteral("cartella"))) << change.message.toStdString();
}

// Runs the change in a child process whose files may not grow past the limit,
// as on a disk that fills up; the child's exit status says whether it succeeded.
bool changeWithFileLimit(rlim_t limit, const std::function<FileChange()> &change, QString *message)
{
    // The pipe carries the child's message back to the parent.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return false;
    const pid_t child = ::fork();
    // Only the child reaches this branch. It never returns into the test, so the limit cannot
    // touch the parent's files.
    if (child == 0) {
        ::close(pipeEnds[0]);
        // A zero core-file limit keeps a crashing child from writing a core dump.
        const rlimit none{0, 0};
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_CORE, &none);
        // A write past the limit fails with EFBIG instead of ending the process.
        ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &size);
        const FileChange result = change();
        const QByteArray text = result.message.toUtf8();
        // _exit ends the child without running the parent's atexit handlers or flushing its copied
        // stdio buffers.
        [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], text.constData(), size_t(text.size()));
        ::_exit(result.ok ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    // The parent closes its write end first, so read returns 0 once the child exits instead of
    // waiting forever.
    QByteArray text;
    char buffer[512];
    ssize_t count;
    while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, qsizetype(count));
    ::close(pipeEnds[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    *message = QString::fromUtf8(text);
    // Success needs a normal exit with status 0; a child ended by a signal counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(WordFilesTest, ADiskThatFillsUpMidChangeLeavesTheFolderExactlyAsItWas)
{
    WordFiles words = files();
    // Replacing GATTO writes a picture, then a recording: the limit stops the
    // first write or the second, after the picture is whole.
    const qint64 picture = m_png.bytes.size();
    // RLIMIT_FSIZE limits each file written, not the total. A limit equal to the picture lets the
    // picture through but stops the larger recording, and voice - 1 stops only the recording's
    // last byte.
    const qint64 voice = m_newVoice.size();
    const struct
    {
        const char *name;
        rlim_t limit;
    } cases[] = {
        {"nothing can be written", 0},
        {"half the picture", rlim_t(picture / 2)},
        {"the picture, not the recording", rlim_t(picture)},
        {"all but the recording's last bytes", rlim_t(voice - 1)},
    };
    // The cases rely on the picture being smaller than the recording; otherwise the limits would
    // not fall between the two writes.
    ASSERT_LT(picture, voice);
    // After each failed attempt, every file, including the replaced GAT-TO.gif and GATTO.wav, must
    // be back as in m_before.
    for (const auto &c : cases) {
        QString message;
        const bool ok = changeWithFileLimit(
            c.limit, [&] { return words.addWord(syllables("GA", "TTO"), m_png, m_newVoice, Overwrite::Replace); },
            &message);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_TRUE(message.contains(QStringLiteral("più grande di quanto il disco consenta"))) << c.name << ": "
                                                                                               << message.toStdString();
        EXPECT_EQ(now(), m_before) << c.name;
    }
    QString message;
    // A limit equal to the recording's size lets both files be written whole, so the same change
    // now succeeds.
    EXPECT_TRUE(changeWithFileLimit(
        rlim_t(voice),
        [&] { return words.addWord(syllables("GA", "TTO"), m_png, m_newVoice, Overwrite::Replace); }, &message))
        << message.toStdString();
    EXPECT_EQ(now(), with(without(m_before, {"GAT-TO.gif"}), {{"GA-TTO.png", m_png.bytes}, {"GATTO.wav", m_newVoice}}));
}
}

namespace {
TEST_F(WordFilesTest, AFileThatCannotBeSetAsideMidChangePutsBackWhatWasMoved)
{
    // A folder under the new picture's name: the old picture and recording are
    // set aside first, then the folder cannot be.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("GA-TTO.png")));
    const Snapshot before = now();
    const FileChange change = files().addWord(syllables("GA", "TTO"), m_png, m_newVoice, Overwrite::Replace);
    EXPECT_FALSE(change.ok);
    EXPECT_FALSE(change.message.isEmpty());
    EXPECT_EQ(now(), before);
}

TEST_F(WordFilesTest, ANameTheDiskRefusesMidRenamePutsBackWhatWasRenamed)
{
    // The recording's new name fits the file system's 255 bytes, the picture's,
    // one byte longer, does not: the recording is renamed back.
    const QByteArray left(250, 'A');
    // The left syllable has 250 bytes. MICIO-style naming gives 250 + "B" + ".wav" = 255 bytes for
    // the recording, which fits, and 250 + "-" + "B" + ".gif" = 256 bytes for the picture, which
    // does not.
    const FileChange change =
        files().renameWord(QStringLiteral("GAT-TO.gif"), {QString::fromLatin1(left), QStringLiteral("B")}, {}, Overwrite::Refuse);
    EXPECT_FALSE(change.ok);
    EXPECT_FALSE(change.message.isEmpty());
    EXPECT_EQ(now(), m_before);
}
}
