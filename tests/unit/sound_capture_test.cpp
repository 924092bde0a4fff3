// Recording through SDL's real capture path: its disk driver reads what the
// "microphone" hears from a file. What is recorded is tidied, saved and played
// through the game's own sound code, which the same driver writes to a file.
#include "sound/output_format.h"
#include "sound/sdl_library.h"
#include "sound/sdl_sound.h"
#include "sound/wav_conversion.h"
#include "teacher/voice_recorder.h"
#include "teacher/voice_samples.h"
#include "qt_app.h"
#include "qt_printers.h"

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr int kFullScale = 32768;
constexpr double kToneShare = 0.25;
constexpr double kToneHz = 440;
constexpr qsizetype kLeadFrames = VoiceRate * 3 / 10;   // 0.3 s
constexpr qsizetype kToneFrames = VoiceRate / 2;        // 0.5 s: 220 whole periods
constexpr qsizetype kTailFrames = VoiceRate / 2;
// 0.05 s at 22050 Hz, rounded up as sox rounds half a sample.
constexpr qsizetype kPadFrames = 1103;
// The driver reads a buffer every 5 ms instead of in real time.
constexpr const char *kDiskDelayMs = "5";
// A recording that never shows its tone has failed long before this.
constexpr int kGiveUpMs = 20000;

// What the microphone hears, as the device's 16-bit mono samples.
VoiceSamples heard()
{
    VoiceSamples samples(kLeadFrames, 0);
    for (qsizetype n = 0; n < kToneFrames; ++n)
        samples.append(qint16(std::lround(kToneShare * (kFullScale - 1)
                                          * std::cos(2 * std::numbers::pi * kToneHz * double(n) / VoiceRate))));
    samples.append(VoiceSamples(kTailFrames, 0));
    return samples;
}

QByteArray rawBytes(const VoiceSamples &samples)
{
    QByteArray raw(samples.size() * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    for (qsizetype i = 0; i < samples.size(); ++i)
        qToLittleEndian(samples[i], raw.data() + i * sizeof(qint16));
    return raw;
}

VoiceSamples fromRaw(const QByteArray &raw)
{
    VoiceSamples samples(raw.size() / qsizetype(sizeof(qint16)));
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(raw.constData() + i * sizeof(qint16));
    return samples;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int zeroCrossings(const VoiceSamples &samples)
{
    int crossings = 0;
    for (qsizetype i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings;
}

class CaptureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(writeFile(inputPath(), rawBytes(heard())));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(inputPath()));
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(outputPath()));
        qputenv("SDL_DISKAUDIODELAY", kDiskDelayMs);
    }

    QString inputPath() const { return folder.filePath(QStringLiteral("microphone.raw")); }
    QString outputPath() const { return folder.filePath(QStringLiteral("speakers.raw")); }

    // Records until the tone has been heard and then a stretch of silence.
    VoiceSamples record(VoiceRecorder &recorder)
    {
        QEventLoop loop;
        bool toneHeard = false;
        QObject::connect(&recorder, &VoiceRecorder::levelChanged, &loop, [&](double level) {
            meter.append(level);
            if (level >= kToneShare / 2)
                toneHeard = true;
            else if (toneHeard && level == 0)
                loop.quit();
        });
        QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
        if (!recorder.start()) {
            ADD_FAILURE() << qPrintable(recorder.failure());
            return {};
        }
        loop.exec();
        EXPECT_TRUE(toneHeard) << "the tone never reached the level meter";
        return recorder.stop();
    }

    QTemporaryDir folder;
    // What the level meter showed, stretch by stretch.
    QList<double> meter;
};

TEST_F(CaptureTest, RecordedWordIsTidiedSavedAndPlayedByTheGame)
{
    VoiceRecorder recorder;
    const VoiceSamples raw = record(recorder);
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the recorder let SDL's audio go";
    ASSERT_GE(raw.size(), kLeadFrames + kToneFrames);

    const std::optional<VoiceSamples> tidied = tidyVoice(raw);
    ASSERT_TRUE(tidied.has_value()) << "the recording came out mute";
    const QString saved = folder.filePath(QStringLiteral("GATTO.wav"));
    ASSERT_TRUE(writeFile(saved, voiceWav(*tidied)));

    const std::optional<VoiceSamples> file = wavVoiceSamples(readFile(saved));
    ASSERT_TRUE(file.has_value());
    EXPECT_NEAR(double(file->size()), double(kToneFrames + kPadFrames), 2) << "the tone and the padding";
    EXPECT_EQ(file->last(kPadFrames), VoiceSamples(kPadFrames, 0));
    const VoiceLevels levels = voiceLevels(file->first(file->size() - kPadFrames));
    // A sine is 3 dB from peak to RMS: it is brought to the loudness.
    EXPECT_NEAR(levels.rmsDb, -20.0, 0.1);
    EXPECT_LE(levels.peakDb, -1.0);

    {
        SdlSound sound;
        sound.playFile(saved, true);
    }
    // The device plays 16-bit stereo at its own rate: twice as many frames as the file.
    const VoiceSamples played = fromRaw(readFile(outputPath()));
    const qsizetype frames = played.size() / kRequestedChannels;
    VoiceSamples left;
    for (qsizetype f = 0; f < frames; ++f)
        left.append(played[f * kRequestedChannels]);
    const auto audible = [](qint16 s) { return std::abs(int(s)) > kFullScale / 100; };
    const qsizetype first = std::find_if(left.cbegin(), left.cend(), audible) - left.cbegin();
    const qsizetype last = left.crend() - std::find_if(left.crbegin(), left.crend(), audible) - 1;
    ASSERT_LT(first, left.size()) << "the game played nothing";
    const VoiceSamples tone = left.mid(first, last - first + 1);
    const double rateRatio = double(kRequestedRate) / VoiceRate;
    EXPECT_NEAR(double(tone.size()), kToneFrames * rateRatio, 16) << "the whole tone, once";
    // 220 periods: 440 zero crossings.
    EXPECT_NEAR(zeroCrossings(tone), 2 * kToneHz * kToneFrames / VoiceRate, 2) << "the tone's pitch";
    // Its loudness away from the ends, where the device's resampler rings.
    EXPECT_NEAR(voiceLevels(tone.mid(tone.size() / 4, tone.size() / 2)).rmsDb, levels.rmsDb, 0.1);
}

TEST_F(CaptureTest, LevelMeterShowsTheLoudestSampleOfEachStretch)
{
    VoiceRecorder recorder;
    record(recorder);
    ASSERT_FALSE(meter.isEmpty());
    // The tone's peak, 8192, is a quarter of full scale.
    const double loudest = *std::max_element(meter.cbegin(), meter.cend());
    EXPECT_DOUBLE_EQ(loudest, kToneShare);
    for (const double level : meter)
        EXPECT_TRUE(level >= 0 && level <= 1) << level;
}

TEST_F(CaptureTest, NoRecordingBeforeStartOrAfterStop)
{
    VoiceRecorder recorder;
    EXPECT_FALSE(recorder.recording());
    EXPECT_TRUE(recorder.stop().isEmpty());
    ASSERT_TRUE(recorder.start()) << qPrintable(recorder.failure());
    EXPECT_TRUE(recorder.recording());
    EXPECT_TRUE(recorder.failure().isEmpty());
    recorder.stop();
    EXPECT_FALSE(recorder.recording());
    EXPECT_TRUE(recorder.stop().isEmpty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(CaptureTest, RecorderDroppedWhileRecordingLetsSdlGo)
{
    {
        VoiceRecorder recorder;
        ASSERT_TRUE(recorder.start()) << qPrintable(recorder.failure());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(CaptureTest, MicrophoneThatCannotOpenIsReported)
{
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(folder.filePath(QStringLiteral("missing.raw"))));
    EXPECT_TRUE(VoiceRecorder::unavailableReason().isEmpty()) << "the driver lists its device";
    VoiceRecorder recorder;
    EXPECT_FALSE(recorder.start());
    EXPECT_FALSE(recorder.recording());
    EXPECT_TRUE(recorder.failure().startsWith(QStringLiteral("Il microfono non si apre"))) << qPrintable(recorder.failure());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// SDL marks a device that went away as stopped; the disk driver's never goes,
// so its status is made to say so.
std::atomic<bool> unplugged = false;

SDL_AudioStatus statusAfterUnplugging(SDL_AudioDeviceID device)
{
    return unplugged ? SDL_AUDIO_STOPPED : sdlAudio()->getAudioDeviceStatus(device);
}

TEST_F(CaptureTest, MicrophoneUnpluggedWhileRecording)
{
    ASSERT_NE(sdlAudio(), nullptr);
    SdlAudioFunctions sdl = *sdlAudio();
    sdl.getAudioDeviceStatus = statusAfterUnplugging;
    VoiceRecorder recorder(sdl);

    QEventLoop loop;
    int lost = 0;
    int levelsAfterLoss = 0;
    QObject::connect(&recorder, &VoiceRecorder::levelChanged, &loop, [&] {
        levelsAfterLoss += lost;
        unplugged = true;
    });
    QObject::connect(&recorder, &VoiceRecorder::deviceLost, &loop, [&] {
        ++lost;
        EXPECT_FALSE(recorder.recording());
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
    ASSERT_TRUE(recorder.start()) << qPrintable(recorder.failure());
    loop.exec();

    EXPECT_EQ(lost, 1);
    EXPECT_EQ(levelsAfterLoss, 0);
    EXPECT_FALSE(recorder.recording());
    EXPECT_TRUE(recorder.failure().contains(QStringLiteral("microfono"))) << qPrintable(recorder.failure());
    EXPECT_TRUE(recorder.stop().isEmpty()) << "what was taken is dropped";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// A device with always more to give than the game would play.
constexpr Uint32 kEndlessBytes = Uint32((kMaxSoundSeconds + 1) * VoiceRate * sizeof(qint16));

Uint32 endlessQueue(SDL_AudioDeviceID)
{
    return kEndlessBytes;
}

Uint32 endlessDequeue(SDL_AudioDeviceID, void *data, Uint32 bytes)
{
    std::memset(data, 0x11, bytes);
    return bytes;
}

TEST_F(CaptureTest, RecordingKeepsNoMoreThanTheGamePlays)
{
    ASSERT_NE(sdlAudio(), nullptr);
    SdlAudioFunctions sdl = *sdlAudio();
    sdl.getQueuedAudioSize = endlessQueue;
    sdl.dequeueAudio = endlessDequeue;
    VoiceRecorder recorder(sdl);

    QEventLoop loop;
    int stretches = 0;
    QObject::connect(&recorder, &VoiceRecorder::levelChanged, &loop, [&] {
        if (++stretches == 3)
            loop.quit();
    });
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
    ASSERT_TRUE(recorder.start()) << qPrintable(recorder.failure());
    loop.exec();

    EXPECT_EQ(stretches, 3);
    EXPECT_EQ(recorder.stop().size(), qsizetype(kMaxSoundSeconds) * VoiceRate);
}

// Where there is nothing to record from, the reason is given and start() fails with it.
struct NoMicrophone
{
    const char *name;
    const char *driver;
    const char *reasonStart;
};

void PrintTo(const NoMicrophone &c, std::ostream *out)
{
    *out << c.name;
}

class NoMicrophoneTest : public testing::TestWithParam<NoMicrophone>
{
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(folder.isValid());
        // An ALSA without a single device, whatever the computer has.
        const QString emptyConfig = folder.filePath(QStringLiteral("alsa.conf"));
        ASSERT_TRUE(writeFile(emptyConfig, {}));
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(emptyConfig));
        qputenv("SDL_AUDIODRIVER", GetParam().driver);
    }

    QTemporaryDir folder;
};

TEST_P(NoMicrophoneTest, ReasonGivenAndStartRefused)
{
    const QString reason = VoiceRecorder::unavailableReason();
    EXPECT_TRUE(reason.startsWith(QString::fromUtf8(GetParam().reasonStart))) << qPrintable(reason);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    VoiceRecorder recorder;
    EXPECT_FALSE(recorder.start());
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recorder.failure(), reason);
    EXPECT_TRUE(recorder.stop().isEmpty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Voice, NoMicrophoneTest,
    testing::Values(
        // SDL's stand-in lists a capture device, which only ever gives silence.
        NoMicrophone{"DummyDriver", "dummy", "Non si può registrare: non c'è nessun microfono"},
        NoMicrophone{"NoCaptureDevice", "alsa", "Non si può registrare: non c'è nessun microfono"},
        NoMicrophone{"AudioDoesNotStart", "bolmarindo-no-such-driver",
                     "Non si può registrare: l'audio del computer non si avvia"}),
    [](const testing::TestParamInfo<NoMicrophone> &info) { return std::string(info.param.name); });

} // namespace
