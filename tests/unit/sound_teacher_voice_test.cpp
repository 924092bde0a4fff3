// A word's voice recorded through the teacher's window from SDL's real capture
// path (the disk driver's input file stands for the microphone): the level
// meter moves with the voice, and the saved recording is the voice alone,
// trimmed and padded, under the word's name.
#include "platform/data_locations.h"
#include "modal_driver.h"
#include "qt_app.h"
#include "recording_sound.h"
#include "room_noise.h"
#include "settings/option_values.h"
#include "settings/settings_io.h"
#include "settings/wrini.h"
#include "teacher/collection_window.h"
#include "teacher/voice_dialog.h"
#include "teacher/voice_samples.h"
#include "temp_program.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double ToneShare = 0.25;
constexpr double ToneHz = 440;
constexpr qsizetype LeadFrames = VoiceRate / 4;
constexpr qsizetype ToneFrames = VoiceRate / 2;
constexpr qsizetype TailFrames = VoiceRate / 2;
// 0.05 s of silence after the voice, half a sample rounded up.
constexpr qsizetype PadFrames = 1103;
constexpr const char *DiskDelayMs = "5";
constexpr int GiveUpMs = 20000;

QByteArray rawBytes(const VoiceSamples &samples)
{
    QByteArray raw;
    for (const qint16 sample : samples) {
        char bytes[2];
        qToLittleEndian(sample, bytes);
        raw.append(bytes, 2);
    }
    return raw;
}

// What the microphone hears: silence, a tone, silence, as raw 16-bit samples.
QByteArray microphone(qsizetype toneFrames = ToneFrames)
{
    VoiceSamples samples(LeadFrames, 0);
    for (qsizetype n = 0; n < toneFrames; ++n)
        samples.append(qint16(std::lround(ToneShare * 32767 * std::cos(2 * std::numbers::pi * ToneHz * double(n) / VoiceRate))));
    samples.append(VoiceSamples(TailFrames, 0));
    return rawBytes(samples);
}

// The disk driver's input file stands for the microphone.
void hearFrom(const QString &folder, const QByteArray &raw)
{
    const QString input = folder + QStringLiteral("/microphone.raw");
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(raw);
    file.close();
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(input));
    qputenv("SDL_DISKAUDIOFILE", "/dev/null");
    qputenv("SDL_DISKAUDIODELAY", DiskDelayMs);
}

TEST(TeacherRecording, TheRecordButtonRecordsTheVoiceAloneIntoTheWordsRecording)
{
    ensureApplication();
    TempProgram program({QStringLiteral("GAT-TO.gif")});
    hearFrom(program.folder(), microphone());

    WRini ini(program.folder());
    openGameIni(ini, dataBesideProgram(program.folder()));
    LoadSettings(ini, Settings);
    RecordingSound sound;
    CollectionWindow window(dataBesideProgram(program.folder()), sound);
    window.selectCard(QStringLiteral("GAT-TO.gif"));

    int loudest = 0;
    QString status;
    whenShown<VoiceDialog>([&](VoiceDialog *dialog) {
        auto *record = child<QPushButton>(dialog, "recordButton");
        auto *meter = child<QProgressBar>(dialog, "levelMeter");
        ASSERT_TRUE(record->isEnabled()) << qPrintable(child<QLabel>(dialog, "voiceStatus")->text());
        QTest::mouseClick(record, Qt::LeftButton);
        // The tone moves the meter; the silence after it brings it back to rest.
        const bool heard = QTest::qWaitFor([&] {
            loudest = std::max(loudest, meter->value());
            return loudest > 0 && meter->value() == 0;
        }, GiveUpMs);
        QTest::mouseClick(record, Qt::LeftButton);
        status = child<QLabel>(dialog, "voiceStatus")->text();
        if (heard)
            QTest::mouseClick(child<QPushButton>(dialog, "saveVoice"), Qt::LeftButton);
        else
            dialog->reject();
    });
    window.replaceSelectedVoice();

    EXPECT_EQ(loudest, qRound(ToneShare * 100)) << "the meter shows the tone's peak";
    EXPECT_TRUE(status.startsWith(QStringLiteral("Registrazione pronta"))) << qPrintable(status);
    QFile saved(program.parole() + QStringLiteral("/GATTO.wav"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::optional<VoiceSamples> voice = wavVoiceSamples(saved.readAll());
    ASSERT_TRUE(voice.has_value());
    EXPECT_NEAR(double(voice->size()), double(ToneFrames + PadFrames), 2.0);
    // Evened before the pad was added: the voice itself is at the collection's loudness.
    const VoiceLevels levels = voiceLevels(voice->first(voice->size() - PadFrames));
    EXPECT_NEAR(levels.rmsDb, -20.0, 0.1);
    EXPECT_LE(levels.peakDb, -1.0);
}

// A take longer than a recording may be is told at once, and nothing of it is kept.
TEST(TeacherRecording, ATakeBeyondTheRecordingLimitIsRefusedAtOnce)
{
    ensureApplication();
    TempProgram program({QStringLiteral("GAT-TO.gif")});
    constexpr qsizetype ElevenSeconds = 11 * VoiceRate;
    hearFrom(program.folder(), microphone(ElevenSeconds));
    WRini ini(program.folder());
    openGameIni(ini, dataBesideProgram(program.folder()));
    LoadSettings(ini, Settings);
    RecordingSound sound;
    CollectionWindow window(dataBesideProgram(program.folder()), sound);
    window.selectCard(QStringLiteral("GAT-TO.gif"));

    QString status;
    bool saveEnabled = true;
    whenShown<VoiceDialog>([&](VoiceDialog *dialog) {
        auto *record = child<QPushButton>(dialog, "recordButton");
        auto *meter = child<QProgressBar>(dialog, "levelMeter");
        QTest::mouseClick(record, Qt::LeftButton);
        int loudest = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            loudest = std::max(loudest, meter->value());
            return loudest > 0 && meter->value() == 0;
        }, GiveUpMs));
        QTest::mouseClick(record, Qt::LeftButton);
        status = child<QLabel>(dialog, "voiceStatus")->text();
        saveEnabled = child<QPushButton>(dialog, "saveVoice")->isEnabled();
        dialog->reject();
    });
    window.replaceSelectedVoice();

    EXPECT_EQ(status, QStringLiteral("La registrazione dura più di 10 secondi: una parola, o la frase di lode, ne "
                                     "dura al massimo 10."));
    EXPECT_FALSE(saveEnabled);
    EXPECT_TRUE(sound.played.isEmpty()) << "the refused take was played";
    EXPECT_FALSE(QFile::exists(program.parole() + QStringLiteral("/GATTO.wav")));
}

TEST(TeacherRecording, SaveWaitsWhileANewTakeIsRecorded)
{
    ensureApplication();
    TempProgram program({QStringLiteral("GAT-TO.gif")});
    hearFrom(program.folder(), microphone());
    WRini ini(program.folder());
    openGameIni(ini, dataBesideProgram(program.folder()));
    LoadSettings(ini, Settings);
    RecordingSound sound;
    CollectionWindow window(dataBesideProgram(program.folder()), sound);
    window.selectCard(QStringLiteral("GAT-TO.gif"));

    QList<bool> saveEnabled;
    whenShown<VoiceDialog>([&](VoiceDialog *dialog) {
        auto *record = child<QPushButton>(dialog, "recordButton");
        auto *save = child<QPushButton>(dialog, "saveVoice");
        auto *meter = child<QProgressBar>(dialog, "levelMeter");
        const auto take = [&] {
            QTest::mouseClick(record, Qt::LeftButton);
            int loudest = 0;
            EXPECT_TRUE(QTest::qWaitFor([&] {
                loudest = std::max(loudest, meter->value());
                return loudest > 0 && meter->value() == 0;
            }, GiveUpMs));
            saveEnabled.append(save->isEnabled());
            QTest::mouseClick(record, Qt::LeftButton);
            saveEnabled.append(save->isEnabled());
        };
        saveEnabled.append(save->isEnabled());
        take();
        take();
        dialog->reject();
    });
    window.replaceSelectedVoice();

    // Before the first take; once the word was heard in it, and after it; the same for the second.
    EXPECT_EQ(saveEnabled, (QList<bool>{false, false, true, false, true}));
}

// In a room: 0.9 s of its noise, the word (a tone) with the noise going on,
// then the noise for longer than the take lasts.
constexpr qsizetype RoomLeadFrames = VoiceRate * 9 / 10;
constexpr qsizetype RoomTailFrames = VoiceRate * 20;
VoiceSamples steadyWord()
{
    return RoomNoise::tone(ToneFrames, ToneShare);
}

// A short word whose RMS is 4 dB above a room at -24 dBFS, its stressed
// syllable 12 dB louder than the rest: only that syllable stands 10 dB above the room.
constexpr double VeryNoisyRoomDb = -24;
VoiceSamples stressedWord()
{
    return RoomNoise::stressedWord(VoiceRate * 29 / 100, VoiceRate * 6 / 100, 12, VeryNoisyRoomDb + 4);
}
// The word is found within 50 ms of its ends.
constexpr qsizetype RoomToleranceFrames = VoiceRate / 20;

// What becomes of the take once it is tidied.
enum class Kept
{
    // Trimmed to the word: saved and checked.
    TheWord,
    // Warned and not saved.
    Nothing,
    // Warned, saved and checked: the whole take, the word never cut.
    TheWholeTake,
};

struct RoomCase
{
    const char *name;
    double noiseDb;
    VoiceSamples (*word)();
    // The meter's loudest share of full scale with the word.
    double wordPeak;
    // The take stops once the meter has come back down from the word to this share of its loudest.
    double stopShare;
    Kept kept;
    // How the status line begins.
    const char *status;
};

void PrintTo(const RoomCase &c, std::ostream *out)
{
    *out << c.name;
}

class TeacherRecordingInARoom : public testing::TestWithParam<RoomCase>
{
};

TEST_P(TeacherRecordingInARoom, TheWordIsTrimmedFromTheNoiseOrTheWindowWarns)
{
    const RoomCase &c = GetParam();
    ensureApplication();
    TempProgram program({QStringLiteral("GAT-TO.gif")});
    const VoiceSamples word = c.word();
    hearFrom(program.folder(), rawBytes(RoomNoise::wordInRoom(RoomLeadFrames, word, RoomTailFrames, c.noiseDb)));

    WRini ini(program.folder());
    openGameIni(ini, dataBesideProgram(program.folder()));
    LoadSettings(ini, Settings);
    RecordingSound sound;
    CollectionWindow window(dataBesideProgram(program.folder()), sound);
    window.selectCard(QStringLiteral("GAT-TO.gif"));

    QString status;
    whenShown<VoiceDialog>([&](VoiceDialog *dialog) {
        auto *record = child<QPushButton>(dialog, "recordButton");
        auto *meter = child<QProgressBar>(dialog, "levelMeter");
        QTest::mouseClick(record, Qt::LeftButton);
        // The word lifts the meter well above the room; the take stops once the
        // meter has come back down to the room, long before the noise runs out.
        int loudest = 0;
        const bool heard = QTest::qWaitFor([&] {
            loudest = std::max(loudest, meter->value());
            return loudest >= qRound(c.wordPeak * 100) && meter->value() < loudest * c.stopShare;
        }, GiveUpMs);
        QTest::mouseClick(record, Qt::LeftButton);
        EXPECT_TRUE(heard);
        status = child<QLabel>(dialog, "voiceStatus")->text();
        if (c.kept != Kept::Nothing)
            QTest::mouseClick(child<QPushButton>(dialog, "saveVoice"), Qt::LeftButton);
        else
            dialog->reject();
    });
    window.replaceSelectedVoice();

    EXPECT_TRUE(status.startsWith(QString::fromUtf8(c.status))) << qPrintable(status);
    if (c.kept == Kept::Nothing)
        return;
    QFile saved(program.parole() + QStringLiteral("/GATTO.wav"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::optional<VoiceSamples> voice = wavVoiceSamples(saved.readAll());
    ASSERT_TRUE(voice.has_value());
    if (c.kept == Kept::TheWholeTake) {
        // The room before the word and the word whole, whatever of the room came after.
        EXPECT_GE(voice->size() - PadFrames, RoomLeadFrames + word.size());
        return;
    }
    EXPECT_NEAR(double(voice->size() - PadFrames), double(word.size()), double(RoomToleranceFrames));
    // It starts and ends with the word, not with the room's noise raised by the evening gain.
    const VoiceSamples spoken = voice->first(voice->size() - PadFrames);
    const double peakDb = voiceLevels(spoken).peakDb;
    constexpr qsizetype EdgeFrames = VoiceRate / 50;
    constexpr double HalfDb = 6.0;
    EXPECT_GT(voiceLevels(spoken.first(EdgeFrames)).peakDb, peakDb - HalfDb);
    EXPECT_GT(voiceLevels(spoken.last(EdgeFrames)).peakDb, peakDb - HalfDb);
}

INSTANTIATE_TEST_SUITE_P(
    Voice, TeacherRecordingInARoom,
    testing::Values(RoomCase{"OrdinaryRoom", -42, steadyWord, ToneShare, 0.5, Kept::TheWord, "Registrazione pronta"},
                    RoomCase{"NoisyRoom", -20, steadyWord, ToneShare, 0.5, Kept::Nothing, "C'è molto rumore"},
                    // Stopped once the meter is back to the room, below the word's quieter syllable.
                    RoomCase{"VeryNoisyRoom", VeryNoisyRoomDb, stressedWord, 0.35, 0.35, Kept::TheWholeTake,
                             "C'è molto rumore"}),
    [](const testing::TestParamInfo<RoomCase> &info) { return std::string(info.param.name); });

}
