// A word's voice recorded through the teacher's window from SDL's real capture
// path (the disk driver's input file stands for the microphone): the level
// meter moves with the voice, and the saved recording is the voice alone,
// trimmed and padded, under the word's name.
#include "platform/data_locations.h"
#include "modal_driver.h"
#include "qt_app.h"
#include "recording_sound.h"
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

// What the microphone hears: silence, a tone, silence, as raw 16-bit samples.
QByteArray microphone()
{
    QByteArray raw;
    auto append = [&raw](qint16 sample) {
        char bytes[2];
        qToLittleEndian(sample, bytes);
        raw.append(bytes, 2);
    };
    for (qsizetype n = 0; n < LeadFrames; ++n)
        append(0);
    for (qsizetype n = 0; n < ToneFrames; ++n)
        append(qint16(std::lround(ToneShare * 32767 * std::cos(2 * std::numbers::pi * ToneHz * double(n) / VoiceRate))));
    for (qsizetype n = 0; n < TailFrames; ++n)
        append(0);
    return raw;
}

TEST(TeacherRecording, TheRecordButtonRecordsTheVoiceAloneIntoTheWordsRecording)
{
    ensureApplication();
    TempProgram program({QStringLiteral("GAT-TO.gif")});
    const QString input = program.folder() + QStringLiteral("/microphone.raw");
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(microphone());
    file.close();
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(input));
    qputenv("SDL_DISKAUDIOFILE", "/dev/null");
    qputenv("SDL_DISKAUDIODELAY", DiskDelayMs);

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

}
