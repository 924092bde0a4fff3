// Tidying a recorded word: silence trimmed, loudness evened, WAV in and out.
#include "bundled_files.h"
#include "teacher/voice_samples.h"
#include "qt_printers.h"
#include "room_noise.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kFullScale = 32768;
// 0.05 s of silence at 22050 Hz, rounded up as sox rounds half a sample.
constexpr qsizetype kPadSamples = 1103;

VoiceSamples silence(qsizetype count)
{
    return VoiceSamples(count, 0);
}

// A level held steady with its sign turning every 21 samples (a square wave of
// 525 Hz): every sample is as loud as the whole.
VoiceSamples square(qsizetype count, int level)
{
    VoiceSamples out;
    for (qsizetype i = 0; i < count; ++i)
        out.append(qint16((i / 21) % 2 ? -level : level));
    return out;
}

VoiceSamples sine(qsizetype count, double share, double hz, int rate)
{
    VoiceSamples out;
    for (qsizetype i = 0; i < count; ++i)
        out.append(qint16(std::lround(share * (kFullScale - 1) * std::cos(2 * std::numbers::pi * hz * i / rate))));
    return out;
}

VoiceSamples joined(std::initializer_list<VoiceSamples> parts)
{
    VoiceSamples out;
    for (const VoiceSamples &part : parts)
        out.append(part);
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T>
void append(QByteArray &bytes, T value)
{
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
}

struct WavLayout
{
    quint16 tag = 1;
    quint16 channels = 1;
    quint32 rate = VoiceRate;
    quint16 bits = 16;
};

// A WAVE file around interleaved 16-bit frames (or any bytes), laid out as given.
QByteArray wave(const WavLayout &layout, const QByteArray &data)
{
    const quint16 blockBytes = quint16(layout.channels * layout.bits / 8);
    QByteArray out("RIFF");
    append<quint32>(out, quint32(4 + 8 + 16 + 8 + data.size()));
    out += "WAVEfmt ";
    append<quint32>(out, 16);
    append<quint16>(out, layout.tag);
    append<quint16>(out, layout.channels);
    append<quint32>(out, layout.rate);
    append<quint32>(out, layout.rate * blockBytes);
    append<quint16>(out, blockBytes);
    append<quint16>(out, layout.bits);
    out += "data";
    append<quint32>(out, quint32(data.size()));
    return out + data;
}

QByteArray interleaved(std::initializer_list<VoiceSamples> channels)
{
    QByteArray out;
    const qsizetype frames = channels.begin()->size();
    for (qsizetype f = 0; f < frames; ++f)
        for (const VoiceSamples &channel : channels)
            append<qint16>(out, channel.at(f));
    return out;
}

VoiceSamples scaled(const VoiceSamples &samples, int factor)
{
    VoiceSamples out;
    for (const qint16 s : samples)
        out.append(qint16(s * factor));
    return out;
}

// --- trimming ---------------------------------------------------------------

struct TrimCase
{
    const char *name;
    VoiceSamples input;
    // What is left: input.mid(first, count); nothing when count is 0.
    qsizetype first;
    qsizetype count;
};

void PrintTo(const TrimCase &c, std::ostream *out)
{
    *out << c.name;
}

class TrimTest : public testing::TestWithParam<TrimCase>
{
};

TEST_P(TrimTest, LeavesTheSoundBetweenTheSilences)
{
    const TrimCase &c = GetParam();
    const VoiceSamples trimmed = trimSilence(c.input);
    EXPECT_EQ(trimmed.size(), c.count);
    EXPECT_EQ(trimmed, c.input.mid(c.first, c.count));
}

// The word: 4000 samples at a quarter of full scale.
const VoiceSamples kWord = square(4000, 8000);

INSTANTIATE_TEST_SUITE_P(
    Voice, TrimTest,
    testing::Values(
        TrimCase{"Nothing", {}, 0, 0},
        TrimCase{"AllSilence", silence(5000), 0, 0},
        TrimCase{"NoSilence", kWord, 0, 4000},
        TrimCase{"LeadingAndTrailingSilence", joined({silence(3000), kWord, silence(2000)}), 3000, 4000},
        // A hum is the room's noise floor, and sound must stand 10 dB above it:
        // the RMS over 441 samples gets there on the word's second sample (sixth
        // for the louder hum), at either end.
        TrimCase{"HumUnderSoxsLevelIsTrimmedToTheWord",
                 joined({square(3000, 150), kWord, square(2000, 150)}), 3001, 3998},
        TrimCase{"HumAboveSoxsLevelIsTrimmedToTheWord",
                 joined({square(3000, 300), kWord, square(2000, 300)}), 3005, 3990},
        // A device's silence before the room is not its floor.
        TrimCase{"DeviceSilenceBeforeTheRoom",
                 joined({silence(1000), square(3000, 300), kWord, square(2000, 300)}), 4005, 3990},
        TrimCase{"LoudHumWithNothingLouderKeepsSoxsLevel",
                 joined({square(3000, 8000), kWord, square(2000, 8000)}), 0, 9000},
        // A synthetic voice's digital silence is the floor: sox's level holds, and
        // a quiet tail above it is kept as sound.
        TrimCase{"DigitalSilenceAfterTheVoiceKeepsSoxsLevel",
                 joined({silence(2000), kWord, square(3000, 300), silence(5000)}), 2000, 6869},
        // A take padded with exact zeros, at either end longer than the RMS window:
        // the floor is nothing, sox's level holds, and a breath under it is trimmed.
        TrimCase{"ZeroPaddedTakeKeepsSoxsLevel", joined({silence(1000), kWord, square(2000, 100), silence(1000)}),
                 1000, 4000},
        // A virtual microphone's zeros before a room so quiet that 10 dB above it
        // is below sox's level, and a few zeros after it: sox's level still holds.
        TrimCase{"RoomQuieterThanSoxsLevelKeepsIt",
                 joined({silence(1000), square(3000, 20), kWord, square(2000, 100), square(3000, 20), silence(200)}),
                 4000, 4000},
        // Each sample of the click is louder than the threshold, the average over
        // a fiftieth of a second (441 samples) is not.
        TrimCase{"FaintClickShorterThanAHundredthIsTrimmed",
                 joined({silence(2000), square(100, 300), silence(3000), kWord, silence(2000)}), 5100, 4000},
        // A loud click lifts that average for longer than a hundredth: sox keeps
        // it, and the silence after it, and so do we.
        TrimCase{"LoudClickShorterThanAHundredthBeforeTheWordIsKept",
                 joined({silence(2000), square(100, 20000), silence(3000), kWord, silence(2000)}), 2000, 7100},
        TrimCase{"LoudClickAfterTheWordIsKept",
                 joined({silence(3000), kWord, silence(1500), square(50, -20000), silence(2000)}), 3000, 5550},
        TrimCase{"LoneClickIsTrimmed", joined({silence(2000), square(100, 20000), silence(3000)}), 0, 0},
        // 0.01 s is 220.5 samples, rounded up.
        TrimCase{"SoundOf221SamplesIsKept", joined({silence(2000), square(221, 8000), silence(2000)}), 2000, 221},
        TrimCase{"SoundOf220SamplesIsTrimmed", joined({silence(2000), square(220, 8000), silence(2000)}), 0, 0},
        // 164 is the least level above 0.5 % of full scale; the average over
        // 441 samples reaches it only when they are all in, at sample 441.
        TrimCase{"LeastLevelCountsOnceTheAverageIsFull",
                 joined({silence(3000), square(3000, 164), silence(3000)}), 3440, 2120},
        TrimCase{"LevelJustBelowIsSilence", joined({silence(3000), square(3000, 163), silence(3000)}), 0, 0},
        // 12 × 1000² is the first count of samples at 1000 that reaches 164² × 441.
        TrimCase{"QuietLevelCountsFromItsTwelfthSample",
                 joined({silence(1000), square(5000, 1000), silence(1000)}), 1011, 4978}),
    [](const testing::TestParamInfo<TrimCase> &info) { return std::string(info.param.name); });

TEST(TrimSilence, RoomNoiseIsTrimmedToTheWord)
{
    // Half a second of a tone at a quarter of full scale (-15 dB RMS), 0.9 s of
    // the room before it and 1.2 s after, the room going on under it.
    constexpr qsizetype kLead = VoiceRate * 9 / 10;
    constexpr qsizetype kWordSamples = VoiceRate / 2;
    constexpr qsizetype kTail = VoiceRate * 6 / 5;
    // Within a hundredth of a second of the word's ends: the louder the room,
    // the more of the word the RMS window must take in to rise above it.
    constexpr qsizetype kTolerance = VoiceRate / 100;
    for (const double noiseDb : {-70.0, -50.0, -42.0, -35.0, -31.0}) {
        SCOPED_TRACE(noiseDb);
        const VoiceSamples recorded = RoomNoise::wordInRoom(kLead, RoomNoise::tone(kWordSamples, 0.25), kTail, noiseDb);
        const VoiceSamples trimmed = trimSilence(recorded);
        ASSERT_FALSE(trimmed.isEmpty());
        const qsizetype start = std::search(recorded.cbegin(), recorded.cend(), trimmed.cbegin(), trimmed.cend())
                                - recorded.cbegin();
        EXPECT_NEAR(double(start), double(kLead), double(kTolerance));
        EXPECT_NEAR(double(start + trimmed.size()), double(kLead + kWordSamples), double(kTolerance));
    }
}

TEST(TrimSilence, AWordTheRoomNearlyDrownsIsKeptWhole)
{
    // A short word a few dB above a loud room: no level between the room and the
    // voice keeps the word and drops the room, so nothing is dropped.
    constexpr qsizetype kLead = VoiceRate * 9 / 10;
    constexpr qsizetype kTail = VoiceRate;
    constexpr qsizetype kWordSamples = VoiceRate * 29 / 100;
    constexpr qsizetype kFilling = VoiceRate / 1000;
    // A tone's RMS is its share over √2.
    const auto steady = [](double rmsDb) { return RoomNoise::tone(kWordSamples, std::pow(10.0, rmsDb / 20) * std::numbers::sqrt2); };
    const struct
    {
        const char *name;
        VoiceSamples word;
        double roomDb;
    } cases[] = {
        {"held steady 4 dB above the room", steady(-20), -24},
        // The stressed syllable stands more than 10 dB above the room, the rest under it.
        {"with a stressed syllable, 4 dB above the room", RoomNoise::stressedWord(kWordSamples, VoiceRate * 6 / 100, 12, -20),
         -24},
        {"held steady 13 dB above the room", steady(-15), -28},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const VoiceSamples recorded = RoomNoise::wordInRoom(kLead, c.word, kTail, c.roomDb);
        EXPECT_TRUE(tooNoisy(recorded));
        // But for the few samples the RMS window takes to fill at either end.
        const VoiceSamples trimmed = trimSilence(recorded);
        const qsizetype start = std::search(recorded.cbegin(), recorded.cend(), trimmed.cbegin(), trimmed.cend())
                                - recorded.cbegin();
        EXPECT_LT(start, kFilling);
        EXPECT_GT(start + trimmed.size(), recorded.size() - kFilling);
        const std::optional<VoiceSamples> tidied = tidyVoice(recorded);
        ASSERT_TRUE(tidied.has_value());
        EXPECT_EQ(tidied->size(), trimmed.size() + kPadSamples);
    }
}

TEST(TooNoisy, WhenTheRoomIsLoudBesideTheVoice)
{
    const VoiceSamples word = RoomNoise::tone(VoiceRate / 2, 0.25);
    const qsizetype lead = VoiceRate / 2;
    const struct
    {
        const char *name;
        VoiceSamples samples;
        bool noisy;
    } cases[] = {
        {"nothing", {}, false},
        {"digital silence", silence(VoiceRate), false},
        {"a word in digital silence", joined({silence(lead), word, silence(lead)}), false},
        {"a hiss under sox's level, alone", RoomNoise::hiss(VoiceRate, -50), false},
        {"a word in a quiet room", RoomNoise::wordInRoom(lead, word, lead, -60), false},
        {"a word in an ordinary room", RoomNoise::wordInRoom(lead, word, lead, -42), false},
        {"a word 18 dB above the room", RoomNoise::wordInRoom(lead, word, lead, -33), false},
        {"a word 12 dB above the room", RoomNoise::wordInRoom(lead, word, lead, -27), true},
        {"a word drowned by the room", RoomNoise::wordInRoom(lead, word, lead, -20), true},
        {"the room alone", RoomNoise::hiss(VoiceRate, -42), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tooNoisy(c.samples), c.noisy) << c.name;
}

// --- levels and gain --------------------------------------------------------

TEST(VoiceLevels, OfKnownSignals)
{
    const double minusInf = -std::numeric_limits<double>::infinity();
    const struct
    {
        const char *name;
        VoiceSamples samples;
        double rmsDb;
        double peakDb;
        double tolerance;
    } cases[] = {
        {"nothing", {}, minusInf, minusInf, 0},
        {"all zero", silence(100), minusInf, minusInf, 0},
        {"square at half scale", square(4200, 16384), -6.0206, -6.0206, 0.0001},
        {"negative full scale", VoiceSamples(100, -32768), 0.0, 0.0, 0.0001},
        // A whole number of periods: 441 Hz is 50 samples a period.
        {"sine at a quarter of full scale", sine(22050, 0.25, 441, VoiceRate), -15.0515, -12.0412, 0.001},
        {"one sample in a hundred", joined({VoiceSamples{3277}, silence(99)}), -40.0, -20.0, 0.001},
    };
    for (const auto &c : cases) {
        const VoiceLevels levels = voiceLevels(c.samples);
        if (std::isinf(c.rmsDb)) {
            EXPECT_EQ(levels.rmsDb, c.rmsDb) << c.name;
            EXPECT_EQ(levels.peakDb, c.peakDb) << c.name;
        } else {
            EXPECT_NEAR(levels.rmsDb, c.rmsDb, c.tolerance) << c.name;
            EXPECT_NEAR(levels.peakDb, c.peakDb, c.tolerance) << c.name;
        }
    }
}

TEST(EveningGain, BringsTheLoudnessToMinusTwentyUnderTheCeiling)
{
    const struct
    {
        const char *name;
        VoiceLevels levels;
        double gain;
    } cases[] = {
        {"quiet, raised to the loudness", {-26.0, -10.0}, 6.0},
        {"loud, lowered to the loudness", {-10.0, -2.0}, -10.0},
        {"peaky, raised only to the ceiling", {-26.0, -3.0}, 2.0},
        {"peak past the ceiling, lowered below it", {-21.0, 0.0}, -1.0},
        {"already even", {-20.0, -8.0}, 0.0},
        {"rounded to hundredths", {-23.4567, -10.0}, 3.46},
        {"rounded down to hundredths", {-23.4549, -10.0}, 3.45},
        // Exact ties, as Python's round and sox's decimal text take them: to even.
        {"tie rounded to the even hundredth below", {-20.125, -10.0}, 0.12},
        {"tie rounded to the even hundredth above", {-20.375, -10.0}, 0.38},
        {"negative tie rounded to even", {-19.875, -10.0}, -0.12},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(eveningGain(c.levels), c.gain) << c.name;
}

// --- tidying ----------------------------------------------------------------

struct TidyCase
{
    const char *name;
    VoiceSamples input;
    qsizetype trimmedLength;
    bool peakBound;
};

void PrintTo(const TidyCase &c, std::ostream *out)
{
    *out << c.name;
}

class TidyTest : public testing::TestWithParam<TidyCase>
{
};

// Mostly a quiet level, with a spike every hundred samples, first and last.
VoiceSamples peaky(qsizetype count)
{
    VoiceSamples out = square(count, 1000);
    for (qsizetype i = 0; i < count; i += 100)
        out[i] = 30000;
    out.last() = 30000;
    return out;
}

TEST_P(TidyTest, IsTrimmedEvenedAndPadded)
{
    const TidyCase &c = GetParam();
    const std::optional<VoiceSamples> tidied = tidyVoice(c.input);
    ASSERT_TRUE(tidied.has_value());
    ASSERT_EQ(tidied->size(), c.trimmedLength + kPadSamples);
    EXPECT_EQ(tidied->last(kPadSamples), silence(kPadSamples)) << "the padding is silent";
    const VoiceSamples voice = tidied->first(c.trimmedLength);
    EXPECT_NE(voice.first(), 0) << "starts at once";
    const VoiceLevels levels = voiceLevels(voice);
    // The gain is rounded to hundredths of a dB, each sample to a whole value.
    constexpr double kRounding = 0.01;
    EXPECT_LE(levels.peakDb, -1.0 + kRounding);
    if (c.peakBound) {
        EXPECT_NEAR(levels.peakDb, -1.0, kRounding);
        EXPECT_LT(levels.rmsDb, -20.0);
    } else {
        EXPECT_NEAR(levels.rmsDb, -20.0, 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Voice, TidyTest,
    testing::Values(
        TidyCase{"QuietVoiceRaised", joined({silence(2000), square(8000, 1000), silence(2000)}), 8000 - 22, false},
        TidyCase{"LoudVoiceLowered", joined({silence(2000), square(8000, 16000), silence(2000)}), 8000, false},
        TidyCase{"NoSilenceAround", square(3000, 5000), 3000, false},
        TidyCase{"PeakyVoiceHeldUnderTheCeiling", joined({silence(2000), peaky(8001), silence(2000)}), 8001, true}),
    [](const testing::TestParamInfo<TidyCase> &info) { return std::string(info.param.name); });

TEST(TidyVoice, MuteRecordingGivesNothing)
{
    const struct
    {
        const char *name;
        VoiceSamples samples;
    } cases[] = {
        {"nothing", {}},
        {"all zero", silence(22050)},
        {"a hum under the threshold", square(22050, 150)},
        {"a lone click", joined({silence(2000), square(100, 20000), silence(3000)})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tidyVoice(c.samples), std::nullopt) << c.name;
}

TEST(TidyVoice, GivesTheCollectionMakersRecordingToTheSample)
{
    // espeak-ng's raw GATTO, and what the collection maker made of it with sox.
    const QByteArray raw = fileBytes(QStringLiteral(REALFILES_DIR "/recordings/espeak-gatto-piped.wav"));
    const QByteArray made = fileBytes(BundledFiles::named(QStringLiteral("GATTO.wav")));
    ASSERT_FALSE(raw.isEmpty());
    ASSERT_FALSE(made.isEmpty());

    const std::optional<VoiceSamples> spoken = wavVoiceSamples(raw);
    ASSERT_TRUE(spoken.has_value());
    EXPECT_EQ(spoken->size(), 27040);
    const std::optional<VoiceSamples> tidied = tidyVoice(*spoken);
    ASSERT_TRUE(tidied.has_value());
    EXPECT_EQ(voiceWav(*tidied), made);
}

// --- WAV files --------------------------------------------------------------

TEST(VoiceWav, HeaderAndSamples)
{
    const QByteArray expected = QByteArray("RIFF\x2a\0\0\0WAVEfmt \x10\0\0\0", 20)
                                + QByteArray("\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 16)
                                + QByteArray("data\x06\0\0\0\x01\0\xfe\xff\xff\x7f", 14);
    EXPECT_EQ(voiceWav({1, -2, 32767}), expected);
}

TEST(VoiceWav, EmptyIsAHeaderAlone)
{
    const QByteArray wav = voiceWav({});
    ASSERT_EQ(wav.size(), 44);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), 36u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), 0u);
}

TEST(VoiceWav, RoundTripsThroughItsReader)
{
    const VoiceSamples samples = joined({VoiceSamples{-32768, 32767, 0, -1, 1}, sine(1001, 0.7, 300, VoiceRate)});
    EXPECT_EQ(wavVoiceSamples(voiceWav(samples)), std::optional<VoiceSamples>(samples));
}

TEST(WavVoiceSamples, StereoIsMixedDown)
{
    const VoiceSamples tone = sine(2000, 0.4, 440, VoiceRate);
    const struct
    {
        const char *name;
        QByteArray wav;
        VoiceSamples expected;
    } cases[] = {
        {"same in both channels", wave({.channels = 2}, interleaved({tone, tone})), tone},
        {"opposite channels cancel", wave({.channels = 2}, interleaved({tone, scaled(tone, -1)})), silence(2000)},
        {"one channel silent halves the other",
         wave({.channels = 2}, interleaved({scaled(sine(2000, 0.2, 440, VoiceRate), 2), silence(2000)})),
         sine(2000, 0.2, 440, VoiceRate)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wavVoiceSamples(c.wav), std::optional<VoiceSamples>(c.expected)) << c.name;
}

int zeroCrossings(const VoiceSamples &samples)
{
    int crossings = 0;
    for (qsizetype i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings;
}

TEST(WavVoiceSamples, OtherRatesAreResampled)
{
    constexpr double kHz = 440;
    constexpr double kShare = 0.25;
    // Away from the ends, where the filter sees only half its reach.
    constexpr qsizetype kEdge = 200;
    for (const int rate : {8000, 11025, 16000, 44100, 48000}) {
        SCOPED_TRACE(rate);
        const std::optional<VoiceSamples> out = wavVoiceSamples(wave({.rate = quint32(rate)}, interleaved({sine(rate, kShare, kHz, rate)})));
        ASSERT_TRUE(out.has_value());
        EXPECT_NEAR(double(out->size()), VoiceRate, 1);
        // One second of the tone: 880 zero crossings.
        EXPECT_NEAR(zeroCrossings(*out), 2 * kHz, 2);
        const VoiceSamples ideal = sine(VoiceRate, kShare, kHz, VoiceRate);
        int worst = 0;
        for (qsizetype i = kEdge; i < out->size() - kEdge; ++i)
            worst = std::max(worst, std::abs(out->at(i) - ideal.at(i)));
        EXPECT_LE(worst, 0.005 * kFullScale) << "the tone keeps its shape and place";
    }
}

TEST(WavVoiceSamples, StereoAt44100IsMixedAndResampled)
{
    const VoiceSamples tone = sine(44100, 0.25, 440, 44100);
    const std::optional<VoiceSamples> out =
        wavVoiceSamples(wave({.channels = 2, .rate = 44100}, interleaved({tone, silence(44100)})));
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->size(), VoiceRate);
    EXPECT_NEAR(voiceLevels(*out).peakDb, -12.0412 - 6.0206, 0.05) << "half the tone";
}

TEST(WavVoiceSamples, NothingForWhatIsNotA16BitRecording)
{
    const QByteArray tone = interleaved({sine(1000, 0.5, 440, VoiceRate)});
    QByteArray dataFirst = wave({}, tone);
    dataFirst = dataFirst.left(12) + dataFirst.mid(36) + dataFirst.mid(12, 24);
    const struct
    {
        const char *name;
        QByteArray wav;
    } cases[] = {
        {"empty", {}},
        {"not a wave", "GATTO: not a recording\n"},
        {"8-bit", wave({.bits = 8}, tone)},
        {"32-bit", wave({.bits = 32}, tone)},
        {"float", wave({.tag = 3, .bits = 32}, tone)},
        {"mu-law", wave({.tag = 7, .bits = 8}, tone)},
        {"three channels", wave({.channels = 3}, tone.left(996))},
        {"no channel", wave({.channels = 0}, tone)},
        {"rate zero", wave({.rate = 0}, tone)},
        {"rate absurdly low", wave({.rate = 1}, tone)},
        {"rate absurdly high", wave({.rate = 100000000}, tone)},
        {"no sample", wave({}, {})},
        {"samples before the format", dataFirst},
        {"cut inside the header", wave({}, tone).left(30)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wavVoiceSamples(c.wav), std::nullopt) << c.name;
}

TEST(WavVoiceSamples, PipedAndCutRecordingsKeepTheirWholeSamples)
{
    const VoiceSamples tone = sine(1000, 0.5, 440, VoiceRate);
    QByteArray piped = wave({}, interleaved({tone}));
    qToLittleEndian(quint32(0), piped.data() + 4);
    qToLittleEndian(quint32(0), piped.data() + 40);
    const QByteArray cut = wave({}, interleaved({tone})).chopped(201);
    EXPECT_EQ(wavVoiceSamples(piped), std::optional<VoiceSamples>(tone));
    EXPECT_EQ(wavVoiceSamples(cut), std::optional<VoiceSamples>(tone.first(899)));
}

} // namespace
