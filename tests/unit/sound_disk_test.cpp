// SdlSound on SDL's disk driver, which writes what the device plays to a file.
#include "bundled_files.h"
#include "crafted_wavs.h"
#include "sound/output_format.h"
#include "sound/sdl_sound.h"
#include "sound/voice.h"
#include "sound/wav_image.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Fixtures play at the device's own rate, so output frame n is input sample n.
constexpr int kFixtureRate = kRequestedRate;
constexpr double kToneLevel = 0.5;
constexpr double kToneHz = 440.0;
// The tone's length in device frames. Because fixtures play at the device rate, output frame n
// should match tone(n).
constexpr int kToneFrames = 2000;
// One scale serves both ways: it turns the tone into 16-bit samples, and in EncodingTest it turns
// played samples back into shares of full scale for comparison with tone().
constexpr double kFullScale = 32767.0;
// The disk driver waits this long per buffer instead of a buffer's own time:
// the device drains faster than real time, so a loaded machine cannot make a
// wait's deadline cut a sound short.
constexpr const char *kDiskDelayMs = "5";

// Format tags written as the first field of the fmt chunk. Only kPcm also makes fmtChunk leave out
// the cbSize field and the extension.
constexpr quint16 kPcm = 1;
constexpr quint16 kMsAdpcm = 2;
constexpr quint16 kFloat = 3;
constexpr quint16 kALaw = 6;
constexpr quint16 kMuLaw = 7;
constexpr quint16 kImaAdpcm = 0x11;
// The block align of both ADPCM fixtures. Frames per block for each codec are derived from it
// below.
constexpr int kAdpcmBlockBytes = 256;

// A cosine, so n = 0 is the peak: tone(0) is 0.5. EncodingTest uses this to align the first
// non-silent played frame with sample 0.
double tone(int n)
{
    return kToneLevel * std::cos(2 * std::numbers::pi * kToneHz * n / kFixtureRate);
}

// lround rounds half away from zero, so tone16(0) = lround(16383.5) = 16384.
int tone16(int n)
{
    return int(std::lround(tone(n) * kFullScale));
}

// Every header field and sample goes through here, so the image is little-endian whatever the
// host's byte order.
template <typename T>
void append(QByteArray &bytes, T value)
{
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
}

// The size field counts the body only. An odd body gets one pad byte so the next chunk starts on
// an even offset: "junk" with body "abc" gives 12 bytes and size 3.
QByteArray chunk(const char *tag, const QByteArray &body)
{
    QByteArray out(tag, 4);
    append<quint32>(out, quint32(body.size()));
    out += body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

// The RIFF size counts "WAVE" and every chunk, but not its own 8-byte header. For a plain 8-bit
// PCM image that is 36 plus the data bytes.
QByteArray riff(const QList<QByteArray> &chunks)
{
    QByteArray body("WAVE");
    for (const QByteArray &c : chunks)
        body += c;
    QByteArray out("RIFF");
    append<quint32>(out, quint32(body.size()));
    return out + body;
}

// The fmt fields that differ between fixtures. Channels are always one and the rate is always
// kFixtureRate.
struct Format
{
    quint16 tag;
    quint16 bits;
    quint16 blockBytes;
    QByteArray extension;   // the bytes after cbSize, for the compressed formats
};

// For PCM the fields land at fixed file offsets: fmt size at 16, rate at 24, block align at 32.
// The data chunk's size follows at 40. These are the offsets used as kFmtSizeOffset, kRateOffset
// and kDataSizeOffset further down.
QByteArray fmtChunk(const Format &format)
{
    QByteArray body;
    append<quint16>(body, format.tag);
    append<quint16>(body, 1);                                   // mono
    append<quint32>(body, kFixtureRate);
    append<quint32>(body, quint32(kFixtureRate * format.blockBytes));
    append<quint16>(body, format.blockBytes);
    append<quint16>(body, format.bits);
    // Any non-PCM tag gets cbSize. For float, A-law and mu-law the extension is empty, so their
    // fmt body is 18 bytes.
    if (format.tag != kPcm) {
        append<quint16>(body, quint16(format.extension.size()));
        body += format.extension;
    }
    return chunk("fmt ", body);
}

// The format chunk always comes before the data chunk, and no other chunk is written.
QByteArray wave(const Format &format, const QByteArray &samples)
{
    return riff({fmtChunk(format), chunk("data", samples)});
}

QByteArray pcm8(const std::function<double(int)> &signal, int frames)
{
    QByteArray samples;
    for (int n = 0; n < frames; ++n)
        append<quint8>(samples, quint8(128 + std::lround(signal(n) * 127)));
    return wave({kPcm, 8, 1, {}}, samples);
}

QByteArray pcm16()
{
    QByteArray samples;
    for (int n = 0; n < kToneFrames; ++n)
        append<qint16>(samples, qint16(tone16(n)));
    return wave({kPcm, 16, 2, {}}, samples);
}

// Scaled to the full signed 32-bit range, so only the conversion down to the device's 16 bits
// loses precision.
QByteArray pcm32()
{
    QByteArray samples;
    for (int n = 0; n < kToneFrames; ++n)
        append<qint32>(samples, qint32(std::lround(tone(n) * 2147483647.0)));
    return wave({kPcm, 32, 4, {}}, samples);
}

QByteArray float32()
{
    QByteArray samples;
    for (int n = 0; n < kToneFrames; ++n)
        append<float>(samples, float(tone(n)));
    return wave({kFloat, 32, 4, {}}, samples);
}

// G.711 mu-law of a 16-bit sample.
quint8 muLaw(int sample)
{
    // With the clip, magnitude plus bias stays at most 32635 + 132 = 32767 (0x7FFF). The exponent
    // search, which starts at bit 14, therefore always finds a set bit or reaches 0.
    constexpr int kBias = 0x84;
    constexpr int kClip = 32635;
    const int sign = sample < 0 ? 0x80 : 0;
    int magnitude = std::min(std::abs(sample), kClip) + kBias;
    // The exponent ends as the position of the highest set bit minus 7. Silence gives magnitude
    // 0x84, so exponent 0 and mantissa (0x84 >> 3) & 0x0F = 0.
    int exponent = 7;
    for (int mask = 0x4000; !(magnitude & mask) && exponent > 0; mask >>= 1)
        --exponent;
    const int mantissa = (magnitude >> (exponent + 3)) & 0x0F;
    // The code is complemented, so silence encodes as ~0 = 0xFF.
    return quint8(~(sign | (exponent << 4) | mantissa));
}

// G.711 A-law of a 16-bit sample.
quint8 aLaw(int sample)
{
    // Upper bounds of each segment for the 13-bit value. Each is a power of two minus one, so the
    // segment is where the value's top bit lies.
    constexpr int kSegmentEnds[] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
    // A negative value maps to -value - 1, so -1 becomes 0. The two masks differ only in bit 0x80,
    // which therefore carries the sign.
    int value = sample >> 3;
    int mask = 0xD5;
    if (value < 0) {
        mask = 0x55;
        value = -value - 1;
    }
    int segment = 0;
    while (segment < 8 && value > kSegmentEnds[segment])
        ++segment;
    if (segment == 8)
        return quint8(0x7F ^ mask);
    // Segments 0 and 1 share a step of 2, and each higher segment doubles it. For value 100, 100 >
    // 0x3F gives segment 2 and mantissa (100 >> 2) & 0x0F = 9.
    const int mantissa = (segment < 2 ? value >> 1 : value >> segment) & 0x0F;
    return quint8(((segment << 4) | mantissa) ^ mask);
}

// One 8-bit code per sample with block align 1. Only the tag tells the decoder which law to undo.
QByteArray companded(quint16 tag, quint8 (*encode)(int))
{
    QByteArray samples;
    for (int n = 0; n < kToneFrames; ++n)
        append<quint8>(samples, encode(tone16(n)));
    return wave({tag, 8, 1, {}}, samples);
}

// Step sizes looked up by the index. imaNibble clamps the index to 0..88, so lookups stay within
// these 89 entries.
constexpr int kImaSteps[89] = {
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45,
    50, 55, 60, 66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307,
    337, 371, 408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066,
    2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899,
    15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// The index change for the nibble's low three bits: magnitudes 0 to 3 shrink the step and 4 to 7
// grow it.
constexpr int kImaIndexChanges[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
// Header of a mono IMA block: a 16-bit first sample, the step index, and a zero byte.
constexpr int kImaHeaderBytes = 4;
// The 252 data bytes hold 504 nibbles; with the header's sample that makes 505 frames per block.
constexpr int kImaFramesPerBlock = (kAdpcmBlockBytes - kImaHeaderBytes) * 2 + 1;
// Four blocks make 2020 frames, a little more than kToneFrames. tone() is defined for every n, so
// the extra frames are still known.
constexpr int kImaBlocks = 4;

// One IMA ADPCM nibble for the target, updating the decoder's state as a decoder would.
int imaNibble(int target, int &predicted, int &index)
{
    // The nibble is built by successive approximation: the sign goes in bit 8, then bits 4, 2 and
    // 1 test step, step/2 and step/4. change accumulates exactly what a decoder adds. With index 0
    // (step 7) and a difference of 10, the result is nibble 6, change 10, and the index moves to
    // 6.
    int step = kImaSteps[index];
    int difference = target - predicted;
    int nibble = 0;
    if (difference < 0) {
        nibble = 8;
        difference = -difference;
    }
    int change = step >> 3;
    for (int bit = 4; bit > 0; bit >>= 1, step >>= 1) {
        if (difference >= step) {
            nibble |= bit;
            difference -= step;
            change += step;
        }
    }
    // The same clamps as a decoder applies. Without them, predicted would drift from what the
    // device reconstructs and the error would grow.
    predicted = std::clamp(predicted + (nibble & 8 ? -change : change), -32768, 32767);
    index = std::clamp(index + kImaIndexChanges[nibble & 7], 0, 88);
    return nibble;
}

// The index carries across blocks and is written into each header. Each block restarts predicted
// from an exact sample, so a block decodes on its own.
QByteArray imaAdpcm()
{
    QByteArray samples;
    int index = 0;
    int n = 0;
    for (int block = 0; block < kImaBlocks; ++block) {
        // The header's sample is the block's first frame, taken exactly from the tone.
        int predicted = tone16(n++);
        append<qint16>(samples, qint16(predicted));
        append<quint8>(samples, quint8(index));
        append<quint8>(samples, 0);
        for (int pair = 0; pair < (kImaFramesPerBlock - 1) / 2; ++pair) {
            const int low = imaNibble(tone16(n++), predicted, index);
            const int high = imaNibble(tone16(n++), predicted, index);
            // The first of a pair goes in the low nibble, the reverse of the MS order below.
            append<quint8>(samples, quint8(low | high << 4));
        }
    }
    QByteArray extension;
    // The extension is the frames-per-block count alone. It lands at file offset 38, which
    // inflatedBlocks overwrites.
    append<quint16>(extension, kImaFramesPerBlock);
    return wave({kImaAdpcm, 4, kAdpcmBlockBytes, extension}, samples);
}

// The seven coefficient pairs written into the extension. The headers pick predictor 0, and (256 ×
// previous) / 256 is just the previous sample, which is what msNibble predicts.
constexpr int kMsCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
// The delta is scaled by the entry for the unsigned nibble, as delta × factor / 256.
constexpr int kMsAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
// Header of a mono MS block: a predictor byte, a 16-bit delta, and two 16-bit samples.
constexpr int kMsHeaderBytes = 7;
// The 249 data bytes hold 498 nibbles, plus 2 header samples: 500 frames. Four blocks give exactly
// kToneFrames.
constexpr int kMsFramesPerBlock = (kAdpcmBlockBytes - kMsHeaderBytes) * 2 + 2;
constexpr int kMsBlocks = 4;
constexpr int kMsSmallestDelta = 16;

// One MS ADPCM nibble with the first predictor (the previous sample), updating the state.
int msNibble(int target, int &previous, int &delta)
{
    // The error is the nearest whole number of deltas, clamped to the signed 4-bit range. With
    // delta 16 and a difference of 50, lround(3.125) = 3 and previous grows by 48.
    const int error = int(std::clamp<long>(std::lround(double(target - previous) / delta), -8, 7));
    previous = std::clamp(previous + error * delta, -32768, 32767);
    // Two's complement in four bits, so an error of -1 is stored as 15 and picks that entry of the
    // adaptation table.
    const int nibble = error & 0x0F;
    delta = std::max(kMsSmallestDelta, delta * kMsAdaptation[nibble] / 256);
    return nibble;
}

QByteArray msAdpcm()
{
    QByteArray samples;
    // The delta carries across blocks and is written into each header, so each block starts from
    // the state the encoder left.
    int delta = kMsSmallestDelta;
    int n = 0;
    for (int block = 0; block < kMsBlocks; ++block) {
        // Prediction continues from the second sample, so that one seeds previous and is stored
        // first, as the format lays it out.
        const int first = tone16(n++);
        int previous = tone16(n++);
        append<quint8>(samples, 0);               // predictor: the previous sample
        append<qint16>(samples, qint16(delta));
        append<qint16>(samples, qint16(previous)); // the second sample comes first
        append<qint16>(samples, qint16(first));
        for (int pair = 0; pair < (kMsFramesPerBlock - 2) / 2; ++pair) {
            const int high = msNibble(tone16(n++), previous, delta);
            const int low = msNibble(tone16(n++), previous, delta);
            // The first of a pair goes in the high nibble, the reverse of the IMA order.
            append<quint8>(samples, quint8(high << 4 | low));
        }
    }
    QByteArray extension;
    // Frames per block, the coefficient count, then the pairs: 32 bytes after cbSize.
    append<quint16>(extension, kMsFramesPerBlock);
    append<quint16>(extension, 7);
    for (const auto &pair : kMsCoefficients) {
        append<qint16>(extension, qint16(pair[0]));
        append<qint16>(extension, qint16(pair[1]));
    }
    return wave({kMsAdpcm, 4, kAdpcmBlockBytes, extension}, samples);
}

// True only if the file opens and every byte is written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What the device played: interleaved 16-bit frames of the requested format,
// which the disk driver takes as it is.
struct Played
{
    QList<qint16> samples;

    // A trailing partial frame is dropped.
    qsizetype frames() const { return samples.size() / kRequestedChannels; }
    int left(qsizetype frame) const { return samples.at(frame * kRequestedChannels); }
    int right(qsizetype frame) const { return samples.at(frame * kRequestedChannels + 1); }
    // Only an exact zero on both channels is silence, so even a sample of 1 counts as sound.
    bool silent(qsizetype frame) const { return left(frame) == 0 && right(frame) == 0; }

    // Both searches give -1 when nothing sounds. Tests assert firstSound() >= 0 before they use
    // spans.
    qsizetype firstSound() const
    {
        for (qsizetype f = 0; f < frames(); ++f)
            if (!silent(f))
                return f;
        return -1;
    }
    qsizetype lastSound() const
    {
        for (qsizetype f = frames() - 1; f >= 0; --f)
            if (!silent(f))
                return f;
        return -1;
    }
    // Counts sounding frames wherever they fall, so silent gaps inside a sound are not counted.
    qsizetype heard() const
    {
        qsizetype n = 0;
        for (qsizetype f = 0; f < frames(); ++f)
            n += !silent(f);
        return n;
    }
    // A frame counts only if both channels pass the test.
    qsizetype count(const std::function<bool(int)> &test) const
    {
        qsizetype n = 0;
        for (qsizetype f = 0; f < frames(); ++f)
            n += test(left(f)) && test(right(f));
        return n;
    }
};

class DiskSoundTest : public testing::Test
{
protected:
    // SdlSound is only built inside play(), so these variables are already set when its backend
    // opens the device.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(outputPath()));
        qputenv("SDL_DISKAUDIODELAY", kDiskDelayMs);
    }

    // Inside the temporary folder, so the file goes away with it.
    QString outputPath() const { return folder.filePath(QStringLiteral("device.raw")); }

    // Runs the calls on a fresh backend and gives what its device wrote, all
    // of it: closing the device lets the driver finish its last buffer.
    Played play(const std::function<void(SdlSound &)> &calls)
    {
        {
            SdlSound sound;
            calls(sound);
        }
        QFile file(outputPath());
        // Without an output file, the result is empty: frames() is 0 and firstSound() is -1, so
        // the test's own checks fail rather than reading out of range.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray raw = file.readAll();
        Played played;
        played.samples.resize(raw.size() / qsizetype(sizeof(qint16)));
        for (qsizetype i = 0; i < played.samples.size(); ++i)
            played.samples[i] = qFromUnaligned<qint16>(raw.constData() + i * sizeof(qint16));
        return played;
    }

    QTemporaryDir folder;
};

// Steady levels that pcm8 turns into 192 and 64, so count(above) and count(below) tell how much of
// each sound played.
constexpr double kPositive = kToneLevel;
constexpr double kNegative = -kToneLevel;
// 0.3 s and 5 s at the device rate.
constexpr int kShortFrames = kFixtureRate * 3 / 10;   // 0.3 s
constexpr int kLongFrames = kFixtureRate * 5;         // 5 s

// Strict comparisons, so silent zeros count as neither.
bool above(int sample) { return sample > 0; }
bool below(int sample) { return sample < 0; }

TEST_F(DiskSoundTest, DiskDriverListsOneDevice)
{
    SdlSound sound;
    EXPECT_EQ(sound.outputDeviceCount(), 1);
}

TEST_F(DiskSoundTest, EveryBundledRecordingPlaysAndIsHeard)
{
    // At least 36 WAV files, one of them by its exact path, or the loop below would prove little.
    const QStringList recordings = BundledFiles::all({QStringLiteral("*.wav")});
    ASSERT_GE(recordings.size(), 36) << "the bundled collection is missing";
    ASSERT_TRUE(recordings.contains(BundledFiles::folder() + QStringLiteral("/COMPLIMENTI.WAV")));
    // Over 100 frames with both channels past this level show the recording was actually loud
    // enough to hear.
    constexpr int kAudible = 3000;  // about a tenth of full scale
    for (const QString &path : recordings) {
        const QString name = QFileInfo(path).fileName();
        const Played played = play([&](SdlSound &sound) { sound.playFile(path, true); });
        ASSERT_GE(played.firstSound(), 0) << qPrintable(name) << " was not heard";
        EXPECT_GT(played.count([](int s) { return std::abs(s) > kAudible; }), 100) << qPrintable(name) << " is too quiet";
    }
}

TEST_F(DiskSoundTest, PopPlaysWhole)
{
    constexpr double kPopRate = 8750;
    constexpr int kPopSamples = 588;
    constexpr int kQuarterScale = 8192;   // the pop peaks at about a third
    // A resampled length: 588 samples at 8750 Hz last 0.0672 s, times the device rate.
    const double expectedFrames = kPopSamples * kRequestedRate / kPopRate;

    const Played played = play([](SdlSound &sound) { sound.playMemory(Voice::PopSound(), true); });

    ASSERT_GE(played.firstSound(), 0) << "the pop was not heard";
    const qsizetype span = played.lastSound() - played.firstSound() + 1;
    // The span from first to last sound may differ from the expected length by up to one buffer of
    // frames.
    EXPECT_NEAR(double(span), expectedFrames, kRequestedBufferFrames);
    EXPECT_GT(played.count([](int s) { return std::abs(s) > kQuarterScale; }), 0) << "too quiet for a pop";
}

TEST_F(DiskSoundTest, WaitingCallReturnsAfterItsSoundHasEnded)
{
    // One sound entirely positive and one entirely negative, so every played frame shows which
    // sound it came from.
    const QByteArray first = pcm8([](int) { return kPositive; }, kShortFrames);
    const QByteArray second = pcm8([](int) { return kNegative; }, kShortFrames);

    // Had the first call returned early, the second would have cut its sound.
    const Played played = play([&](SdlSound &sound) {
        sound.playMemory(first, true);
        sound.playMemory(second, true);
    });

    EXPECT_EQ(played.count(above), kShortFrames);
    EXPECT_EQ(played.count(below), kShortFrames);
    qsizetype lastFirst = -1;
    qsizetype firstSecond = played.frames();
    // Tracks the last positive frame and the first negative one. Any overlap or interleaving makes
    // lastFirst reach firstSecond.
    for (qsizetype f = 0; f < played.frames(); ++f) {
        if (above(played.left(f)))
            lastFirst = f;
        else if (below(played.left(f)))
            firstSecond = std::min(firstSecond, f);
    }
    EXPECT_LT(lastFirst, firstSecond) << "the sounds overlap";
}

TEST_F(DiskSoundTest, NewSoundCutsTheOnePlaying)
{
    // The 5 s sound plays without waiting, so the second call comes while it is still playing.
    // Fewer than kLongFrames positive frames show it was stopped.
    const QByteArray first = pcm8([](int) { return kPositive; }, kLongFrames);
    const QByteArray second = pcm8([](int) { return kNegative; }, kShortFrames);

    const Played played = play([&](SdlSound &sound) {
        sound.playMemory(first, false);
        sound.playMemory(second, true);
    });

    EXPECT_LT(played.count(above), kLongFrames);
    EXPECT_EQ(played.count(below), kShortFrames);
}

TEST_F(DiskSoundTest, FilePlaysLikeItsImage)
{
    const QString path = folder.filePath(QStringLiteral("GATTO.wav"));
    // The same 8-bit image as a memory play, to show a file gives every one of its frames too.
    ASSERT_TRUE(writeFile(path, pcm8([](int) { return kPositive; }, kShortFrames)));

    const Played played = play([&](SdlSound &sound) { sound.playFile(path, true); });

    EXPECT_EQ(played.count(above), kShortFrames);
}

// frames is how many frames the decoded tone must last. tolerance is the largest deviation from
// tone() allowed at any frame.
struct Encoding
{
    const char *name;
    std::function<QByteArray()> make;
    int frames;
    double tolerance;   // of full scale
};

void PrintTo(const Encoding &encoding, std::ostream *out)
{
    *out << encoding.name;
}

// Inherits the disk-driver setup and play() from DiskSoundTest.
class EncodingTest : public DiskSoundTest, public testing::WithParamInterface<Encoding>
{
};

TEST_P(EncodingTest, PlaysTheToneItHolds)
{
    const Encoding &encoding = GetParam();
    const QByteArray image = encoding.make();

    const Played played = play([&](SdlSound &sound) { sound.playMemory(image, true); });

    // The tone starts at its peak, so the first sounding frame is sample 0.
    const qsizetype start = played.firstSound();
    ASSERT_GE(start, 0) << "nothing was heard";
    ASSERT_GE(played.frames(), start + encoding.frames);
    double worst = 0;
    for (int n = 0; n < encoding.frames; ++n) {
        // A mono source must reach both channels identically.
        worst = std::max(worst, std::abs(played.left(start + n) / kFullScale - tone(n)));
        ASSERT_EQ(played.left(start + n), played.right(start + n)) << "frame " << n;
    }
    EXPECT_LE(worst, encoding.tolerance);
    // The sound must end exactly at the tone's last frame, with nothing cut and nothing added
    // after it.
    EXPECT_EQ(played.lastSound() - start + 1, encoding.frames) << "silence after the tone";
}

// 8-bit steps are 1/127 of full scale, hence 0.01. The ADPCM cases last 2020 and 2000 frames,
// their blocks' capacity.
INSTANTIATE_TEST_SUITE_P(
    Wav, EncodingTest,
    testing::Values(
        Encoding{"Pcm8", [] { return pcm8(tone, kToneFrames); }, kToneFrames, 0.01},
        Encoding{"Pcm16", pcm16, kToneFrames, 0.001},
        Encoding{"Pcm32", pcm32, kToneFrames, 0.001},
        Encoding{"Float32", float32, kToneFrames, 0.001},
        Encoding{"MuLaw", [] { return companded(kMuLaw, muLaw); }, kToneFrames, 0.02},
        Encoding{"ALaw", [] { return companded(kALaw, aLaw); }, kToneFrames, 0.02},
        Encoding{"ImaAdpcm", imaAdpcm, kImaFramesPerBlock * kImaBlocks, 0.05},
        Encoding{"MsAdpcm", msAdpcm, kMsFramesPerBlock * kMsBlocks, 0.05}),
    [](const testing::TestParamInfo<Encoding> &info) { return info.param.name; });

TEST(WavImage, WellFormedLayoutsPassUntouched)
{
    // A one-byte data chunk gets a pad byte that the RIFF size counts. The whole image is 46 bytes
    // with a RIFF size of 38.
    QByteArray oddData;
    append<quint8>(oddData, 200);
    const QByteArray oddLast = riff({fmtChunk({kPcm, 8, 1, {}}), chunk("data", oddData)});
    // The pad byte of an odd last chunk, counted in the RIFF size but left out of the file.
    const QByteArray padMissing = oddLast.chopped(1);
    // padMissing is 45 bytes and still claims 38. padUncounted rewrites the RIFF size to 37 so it
    // matches the shortened file.
    QByteArray padUncounted = padMissing;
    qToLittleEndian(quint32(padMissing.size() - 8), padUncounted.data() + 4);

    const struct
    {
        const char *name;
        QByteArray image;
    } cases[] = {
        {"plain", pcm8(tone, kToneFrames)},
        {"odd chunk before the format", riff({chunk("junk", "abc"), fmtChunk({kPcm, 8, 1, {}}), chunk("data", "xy")})},
        {"odd data last", oddLast},
        {"pad byte missing", padMissing},
        {"pad byte missing and uncounted", padUncounted},
        {"the pop, with its list after the data", Voice::PopSound()},
    };
    // Each image must come back byte for byte as it went in.
    for (const auto &c : cases)
        EXPECT_EQ(playableWav(c.image), std::optional<QByteArray>(c.image)) << c.name;
}

// A sound the device must not play: how it is laid on the disk.
struct BadInput
{
    // Lays the input at the path and reports whether that succeeded; a false result fails the test
    // before anything plays.
    const char *name;
    std::function<bool(const QString &path)> lay;
};

void PrintTo(const BadInput &input, std::ostream *out)
{
    *out << input.name;
}

// 2000 frames of 8-bit tone behind a 44-byte header.
QByteArray shortTone()
{
    return pcm8(tone, kToneFrames);
}

// The tone with the little-endian number at the offset replaced.
QByteArray withNumber(qsizetype offset, quint32 value)
{
    QByteArray image = shortTone();
    qToLittleEndian(value, image.data() + offset);
    return image;
}

// The IMA tone claiming far more frames per block than its blocks can hold.
QByteArray inflatedBlocks()
{
    // The fmt body starts at 20, and cbSize ends 18 bytes into it, so frames per block sits at 38.
    constexpr qsizetype kFramesPerBlockOffset = 38;
    QByteArray image = imaAdpcm();
    qToLittleEndian(quint16(0xFFFF), image.data() + kFramesPerBlockOffset);
    return image;
}

// The image is captured by value, so the lambda still holds it when a test calls it much later.
std::function<bool(const QString &)> bytes(const QByteArray &image)
{
    return [image](const QString &path) { return writeFile(path, image); };
}

// Offsets in a 44-byte PCM header, as laid out by fmtChunk with a 16-byte body.
constexpr qsizetype kRiffSizeOffset = 4;
constexpr qsizetype kFmtSizeOffset = 16;
constexpr qsizetype kRateOffset = 24;
constexpr qsizetype kDataSizeOffset = 40;

class BadInputTest : public DiskSoundTest, public testing::WithParamInterface<BadInput>
{
};

TEST_P(BadInputTest, IsSilentAndLeavesTheDeviceWorking)
{
    const QString path = folder.filePath(QStringLiteral("GATTO.wav"));
    ASSERT_TRUE(GetParam().lay(path));
    const QString markerPath = folder.filePath(QStringLiteral("CANE.wav"));
    ASSERT_TRUE(writeFile(markerPath, pcm8([](int) { return kPositive; }, kShortFrames)));
    // The same bytes from memory too, but for what is not a file within the size limit.
    QFile file(path);
    // Empty for Folder, Missing and OverTheSizeLimit, so the memory path then gets no bytes
    // instead of a read it would refuse.
    const QByteArray image = QFileInfo(path).isFile() && file.size() <= kMaxWavFileBytes
                                 && file.open(QIODevice::ReadOnly)
                                 ? file.readAll()
                                 : QByteArray();

    // The marker comes last. If the bad input had stopped the device, the marker would not be
    // heard; if the bad input had sounded, heard() would exceed kShortFrames.
    const Played played = play([&](SdlSound &sound) {
        sound.playFile(path, true);
        sound.playMemory(image, true);
        sound.playFile(markerPath, true);
    });

    // Everything heard is the marker that followed.
    EXPECT_EQ(played.heard(), kShortFrames);
    EXPECT_EQ(played.count(above), kShortFrames);
}

// A 16-bit mono recording of a steady positive level, as a writer leaves it on the disk.
constexpr int kSteadyFrames = 4000;
constexpr int kSixteenBitBytes = 2;

// Declared ahead so steady16 can use it before its definition.
QByteArray steadySamples();

QByteArray steady16()
{
    return wave({kPcm, 16, 2, {}}, steadySamples());
}

// Bytes are chopped off the end first, then numbers patched, so every offset must fall within what
// is left.
QByteArray steadyWith(std::initializer_list<std::pair<qsizetype, quint32>> numbers, qsizetype chop = 0)
{
    QByteArray image = steady16().chopped(chop);
    for (const auto &[offset, value] : numbers)
        qToLittleEndian(value, image.data() + offset);
    return image;
}

// 4000 samples of 16384, 8000 bytes. The level is never zero, so every frame played counts in
// heard().
QByteArray steadySamples()
{
    QByteArray samples;
    for (int n = 0; n < kSteadyFrames; ++n)
        append<qint16>(samples, qint16(std::lround(kPositive * kFullScale)));
    return samples;
}

// A 40-byte LIST body, even in size, so it needs no pad.
const QByteArray kNotes(40, 'n');

// The steady recording with a chunk of notes before its samples, its sizes a pipe's placeholder 0.
QByteArray pipedWithNotesFirst()
{
    // The data size field sits 4 bytes before the samples. Since the samples end the image, its
    // offset is found from the end.
    QByteArray image = riff({fmtChunk({kPcm, 16, 2, {}}), chunk("LIST", kNotes), chunk("data", steadySamples())});
    qToLittleEndian(quint32(0), image.data() + kRiffSizeOffset);
    qToLittleEndian(quint32(0), image.data() + image.size() - steadySamples().size() - 4);
    return image;
}

// The steady recording followed by notes, cut short inside the notes.
QByteArray cutInsideNotesAfter()
{
    // Chopping 20 bytes ends the image inside the 48-byte LIST chunk, leaving all 4000 samples
    // whole.
    return riff({fmtChunk({kPcm, 16, 2, {}}), chunk("data", steadySamples()), chunk("LIST", kNotes)})
        .chopped(kNotes.size() / 2);
}

// A recording made by a real program, kept in the repository.
QByteArray recorded(const char *name)
{
    // A missing file gives an empty image, which the test's assert on isEmpty catches.
    QFile file(QStringLiteral(SOURCE_DIR "/tests/data/recordings/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A recording as some program wrote it, and how many frames of it must be heard.
struct Written
{
    // The number of sounding frames expected, identical from file and from memory.
    const char *name;
    QByteArray image;
    int frames;
};

void PrintTo(const Written &written, std::ostream *out)
{
    *out << written.name;
}

class RealRecordingTest : public DiskSoundTest, public testing::WithParamInterface<Written>
{
};

// The same image is played from a file and from memory; both must give the same count of sounding
// frames.
TEST_P(RealRecordingTest, PlaysTheWholeFramesPresent)
{
    const QString path = folder.filePath(QStringLiteral("GATTO.wav"));
    ASSERT_TRUE(writeFile(path, GetParam().image));

    const Played fromFile = play([&](SdlSound &sound) { sound.playFile(path, true); });
    const Played fromMemory = play([&](SdlSound &sound) { sound.playMemory(GetParam().image, true); });

    ASSERT_FALSE(GetParam().image.isEmpty());
    for (const Played &played : {fromFile, fromMemory})
        EXPECT_EQ(played.heard(), GetParam().frames);
}

// RiffSizeOffByEight writes the full file size, 8 more than it should be. CutToHalf removes 4000
// bytes, leaving 2000 frames. CutInsideAFrame removes 4001, leaving 3999 bytes of samples: 1999
// whole frames plus a stray byte that is not played.
INSTANTIATE_TEST_SUITE_P(
    Wav, RealRecordingTest,
    testing::Values(
        Written{"WellFormed", steady16(), kSteadyFrames},
        Written{"PipedSizesZero", steadyWith({{kRiffSizeOffset, 0}, {kDataSizeOffset, 0}}), kSteadyFrames},
        Written{"PipedSizesAllOnes", steadyWith({{kRiffSizeOffset, 0xFFFFFFFFu}, {kDataSizeOffset, 0xFFFFFFFFu}}),
                kSteadyFrames},
        Written{"PipedSizesLargestSigned", steadyWith({{kRiffSizeOffset, 0x7FFFFFFFu}, {kDataSizeOffset, 0x7FFFFFFFu}}),
                kSteadyFrames},
        Written{"PipedWithNotesBeforeTheSamples", pipedWithNotesFirst(), kSteadyFrames},
        Written{"RiffSizeOffByEight", steadyWith({{kRiffSizeOffset, quint32(steady16().size())}}),
                kSteadyFrames},
        Written{"RiffSizeGigabytes", steadyWith({{kRiffSizeOffset, 0xFFFFFFF0u}}), kSteadyFrames},
        Written{"DataSizeGigabytes", steadyWith({{kDataSizeOffset, 0xFFFFFFF0u}}), kSteadyFrames},
        Written{"CutToHalf", steadyWith({}, kSteadyFrames * kSixteenBitBytes / 2), kSteadyFrames / 2},
        Written{"CutInsideAFrame", steadyWith({}, kSteadyFrames * kSixteenBitBytes / 2 + 1), kSteadyFrames / 2 - 1},
        Written{"CutInsideTheNotesAfterTheSamples", cutInsideNotesAfter(), kSteadyFrames},
        Written{"SoxThroughAPipe", recorded("sox-through-a-pipe.wav"), 4410},
        Written{"SoxCopyCutInsideAFrame", recorded("sox-cut-short.wav"), 3000}),
    [](const testing::TestParamInfo<Written> &info) { return info.param.name; });

// CutInsideTheFormat stops at byte 30, inside the fmt body that spans 20 to 36. In the notes case,
// the LIST body spans 44 to 84, so 70 bytes never reach data. CutBeforeTheFirstFrame keeps one
// byte of a two-byte frame.
INSTANTIATE_TEST_SUITE_P(
    Wav, BadInputTest,
    testing::Values(
        BadInput{"FmtSizeGigabytes", bytes(withNumber(kFmtSizeOffset, 0x7FFFFFF0u))},
        BadInput{"CutInsideTheFormat", bytes(shortTone().left(30))},
        BadInput{"CutInsideNotesBeforeTheSamples",
                 bytes(riff({fmtChunk({kPcm, 8, 1, {}}), chunk("LIST", kNotes),
                             chunk("data", QByteArray(kToneFrames, 'x'))}).left(70))},
        BadInput{"CutBeforeTheFirstFrame", bytes(steady16().left(kDataSizeOffset + 4 + 1))},
        BadInput{"PipedHeaderWithoutSamples",
                 bytes(steadyWith({{kRiffSizeOffset, 0}, {kDataSizeOffset, 0}}).left(kDataSizeOffset + 4))},
        BadInput{"UnsupportedFormat", bytes(wave({0x55, 0, 1, {}}, QByteArray(kToneFrames, 'x')))},
        BadInput{"ZeroRate", bytes(withNumber(kRateOffset, 0))},
        BadInput{"AdpcmBlocksInflated", bytes(inflatedBlocks())},
        BadInput{"DataMissing", bytes(riff({fmtChunk({kPcm, 8, 1, {}})}))},
        BadInput{"DataBeforeTheFormat",
                 bytes(riff({chunk("data", QByteArray(kToneFrames, 'x')), fmtChunk({kPcm, 8, 1, {}})}))},
        BadInput{"FormatMissing", bytes(riff({chunk("data", QByteArray(kToneFrames, 'x'))}))},
        BadInput{"DataEmpty", bytes(riff({fmtChunk({kPcm, 8, 1, {}}), chunk("data", {})}))},
        BadInput{"DataEmptyThenNotes",
                 bytes(riff({fmtChunk({kPcm, 8, 1, {}}), chunk("data", {}), chunk("LIST", kNotes)}))},
        BadInput{"ZeroLengthFile", bytes({})},
        BadInput{"NotAWave", bytes("GATTO: not a recording, just words\n")},
        BadInput{"RiffOfAnotherKind", bytes(QByteArray("RIFF\x04\0\0\0AVI ", 12))},
        BadInput{"ShellScriptAfterTheHeader", bytes(QByteArray("RIFF\0\0\0\0WAVE#!/bin/sh\nrm -rf ~\n", 31))},
        BadInput{"Folder", [](const QString &path) { return QDir().mkdir(path); }},
        BadInput{"Missing", [](const QString &) { return true; }},
        BadInput{"OverTheSizeLimit",
                 [](const QString &path) {
                     // Sparse: the size is what counts, and it is refused unread.
                     QFile file(path);
                     return file.open(QIODevice::WriteOnly) && file.write(shortTone()) > 0
                            && file.resize(kMaxWavFileBytes + 1);
                 }}),
    [](const testing::TestParamInfo<BadInput> &info) { return info.param.name; });

// Recordings beyond a recording's limits: what a pipe or a cut leaves is
// mended and played, but no mending brings these within the limits.
std::vector<BadInput> beyondTheLimits()
{
    // Every refused crafted case except those marked Damaged.
    std::vector<BadInput> found;
    for (const CraftedWavs::Case &c : CraftedWavs::refusedRecordings())
        if (c.fault != RecordingFault::Damaged)
            found.push_back(BadInput{c.name, bytes(c.bytes)});
    return found;
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// is dropped.
INSTANTIATE_TEST_SUITE_P(
    Limits, BadInputTest, testing::ValuesIn(beyondTheLimits()), [](const testing::TestParamInfo<BadInput> &info) {
        std::string name;
        for (const char *c = info.param.name; *c; ++c)
            if (std::isalnum(uchar(*c)))
                name += *c;
        return name;
    });

} // namespace
