/*
 * Checks how recordings are found by name and how Voice plays them. Two tables test the free
 * functions recordingStem and findRecording directly. The VoiceTest fixture builds a Voice over
 * three things: a RecordingSound that logs each play request, a FileList of .wav and .wave files
 * in a temporary folder, and a mute flag that Voice reads through a lambda on every call. Each
 * test sets sound.devices and muted, calls SpeakWord or PlayPop, and then inspects the path, bytes
 * and wait flag logged in sound.played.
 */
#include "platform/file_list.h"
#include "recording_sound.h"
#include "platform/recording_lookup.h"
#include "sound/voice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Semicolon-separated filter given to every FileList here, so only these two extensions are
// listed.
const QString kRecordingPattern = QStringLiteral("*.wav;*.wave");

// Case does not matter for the extension, and only one extension is dropped: "wave.wav" gives
// "wave". A name that is only an extension gives an empty stem.
TEST(RecordingLookup, StemDropsEitherExtensionInAnyCase)
{
    const struct
    {
        const char *name;
        const char *stem;
    } cases[] = {
        {"GATTO.wav", "GATTO"},
        {"gatto.WAV", "gatto"},
        {"Gatto.wave", "Gatto"},
        {"Gatto.WaVe", "Gatto"},
        {"SCO-IAT-TOLO.wav", "SCO-IAT-TOLO"},
        {"COMPLIMENTI.WAV", "COMPLIMENTI"},
        {".wav", ""},
        {"wave.wav", "wave"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(recordingStem(QString::fromUtf8(c.name)), QString::fromUtf8(c.stem)) << c.name;
}

// Three spellings of gatto sit at indexes 1 to 3, and both GATTO and gatto expect 1. So matching
// ignores case and the earliest name in the list wins. A prefix such as GATT, a full file name, or
// an empty word gives -1.
TEST(RecordingLookup, FirstNameWhoseStemMatchesWithoutCaseWins)
{
    const QStringList names{"CANE.wav", "GATTO.WAV", "Gatto.wave", "gatto.wav", "PERCHÉ.wav"};
    const struct
    {
        const char *word;
        int index;
    } cases[] = {
        {"GATTO", 1},
        {"gatto", 1},
        {"cane", 0},
        {"perché", 4},            // accented letters lower-case too
        {"GATT", -1},
        {"GATTO.wav", -1},        // the word is a stem, not a file name
        {"", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(findRecording(names, QString::fromUtf8(c.word)), c.index) << c.word;
}

class VoiceTest : public testing::Test
{
protected:
    // A failed ASSERT in SetUp stops the test before its body runs, so no test works on a missing
    // folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The files are left empty because lookup goes only by name. setPath comes after every file
    // exists, and the tests then read names and paths back from this list.
    void addRecordings(const QStringList &names)
    {
        for (const QString &name : names) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        recordings.setPath(folder.path());
    }

    // Uses native separators so the result can be compared as a string with the path Voice handed
    // to the sound.
    QString pathOf(const QString &name) const
    {
        return QDir::toNativeSeparators(folder.path()) + QDir::separator() + name;
    }

    QTemporaryDir folder;
    FileList recordings{kRecordingPattern};
    RecordingSound sound;
    bool muted = false;
    // Declared after sound, recordings and muted, so those members already exist when voice is
    // built from them. The lambda captures this, so a test that changes muted is seen on the next
    // call.
    Voice voice{sound, recordings, [this] { return muted; }};
};

// Expected rule from the table: enabled needs at least one device and muted false. hasOutputDevice
// ignores the mute, so 1 device while muted gives enabled false but device true.
TEST_F(VoiceTest, SoundIsEnabledOnlyWithADeviceAndTheToggleUp)
{
    const struct
    {
        int devices;
        bool muted;
        bool enabled;
        bool device;
    } cases[] = {
        {1, false, true, true},
        {1, true, false, true},
        {0, false, false, false},
        {0, true, false, false},
        {3, false, true, true},
    };
    for (const auto &c : cases) {
        sound.devices = c.devices;
        muted = c.muted;
        SCOPED_TRACE(testing::Message() << c.devices << " devices, muted " << c.muted);
        EXPECT_EQ(voice.SoundEnabled(), c.enabled);
        EXPECT_EQ(voice.hasOutputDevice(), c.device);
    }
}

// Each spelling gets its own folder, list and Voice, so exactly one recording can match. The word
// is spoken twice, first with wait true and then false, and both plays are checked in that order.
TEST_F(VoiceTest, WordFindsItsRecordingInAnyCaseAndPassesTheWait)
{
    for (const QString name : {"gatto.wav", "GATTO.WAV", "Gatto.wave"}) {
        QTemporaryDir own;
        ASSERT_TRUE(own.isValid());
        QFile file(own.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FileList list{kRecordingPattern};
        list.setPath(own.path());
        RecordingSound heard;
        Voice speaker{heard, list, [] { return false; }};

        for (const bool wait : {true, false})
            speaker.SpeakWord(QStringLiteral("GATTO"), wait);

        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(heard.played.size(), 2);
        EXPECT_EQ(heard.played.at(0).path, list.fullPath(0));
        EXPECT_TRUE(heard.played.at(0).path.endsWith(QDir::separator() + name));
        EXPECT_TRUE(heard.played.at(0).wait);
        EXPECT_FALSE(heard.played.at(1).wait);
    }
}

TEST_F(VoiceTest, FirstRecordingInListOrderWins)
{
    addRecordings({"gatto.wav", "Gatto.wave", "GATTO.WAV", "CANE.wav"});
    // The list's order need not be the creation order. This assert pins the order the test depends
    // on, so the expected winner is GATTO.WAV at index 1, not the first file created.
    ASSERT_EQ(recordings.names().indexOf("GATTO.WAV"), 1) << "the list's name order";

    voice.SpeakWord(QStringLiteral("gatto"), false);

    ASSERT_EQ(sound.played.size(), 1);
    EXPECT_EQ(sound.played.at(0).path, pathOf("GATTO.WAV"));
}

// A mixed-case phrase matches an upper-case file in the same way as any single word.
TEST_F(VoiceTest, PraisePhraseIsLookedUpLikeAnyWord)
{
    addRecordings({"CANE.wav", "COMPLIMENTI.WAV"});

    voice.SpeakWord(QStringLiteral("Complimenti"), true);

    ASSERT_EQ(sound.played.size(), 1);
    EXPECT_EQ(sound.played.at(0).path, pathOf("COMPLIMENTI.WAV"));
    EXPECT_TRUE(sound.played.at(0).wait);
}

TEST_F(VoiceTest, NothingPlaysWithoutRecordingDeviceOrWithTheToggleDown)
{
    addRecordings({"GATTO.wav"});
    const struct
    {
        const char *word;
        int devices;
        bool muted;
    } cases[] = {
        {"CANE", 1, false},      // no recording
        {"GATTO", 1, true},      // muted
        {"GATTO", 0, false},     // no output device
    };
    // All three cases share one fixture, and played is never cleared. A single stray play would
    // therefore make this and every later case fail.
    for (const auto &c : cases) {
        sound.devices = c.devices;
        muted = c.muted;
        voice.SpeakWord(QString::fromUtf8(c.word), true);
        EXPECT_TRUE(sound.played.isEmpty()) << c.word << " devices " << c.devices << " muted " << c.muted;
    }
}

// PlayPop ignores the mute flag: with muted true, both calls still reach the sound.
TEST_F(VoiceTest, PopPlaysTheBuiltInSoundFromMemoryWithTheWait)
{
    // Callers make the sound test; the pop itself plays even with the toggle down.
    muted = true;
    voice.PlayPop(true);
    voice.PlayPop(false);

    ASSERT_EQ(sound.played.size(), 2);
    for (const RecordingSound::Played &played : sound.played) {
        // The path is empty and the bytes equal PopSound, so the pop is played from bytes in
        // memory, not from a file.
        EXPECT_TRUE(played.path.isEmpty());
        EXPECT_EQ(played.wav, Voice::PopSound());
    }
    // Without this check, an empty PopSound would make the equality above pass trivially.
    EXPECT_FALSE(Voice::PopSound().isEmpty());
    EXPECT_TRUE(sound.played.at(0).wait);
    EXPECT_FALSE(sound.played.at(1).wait);
}

} // namespace
