#include "teacher/voice_samples.h"

#include "sound/wav_conversion.h"
#include "sound/wav_image.h"

#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// The collection maker tidies its recordings with sox; these are its numbers,
// and the arithmetic below is sox's, so a word recorded here comes out as the
// collection maker would have made it.
constexpr double kFullScale = 32768;
// Quieter than this share of full scale counts as silence to trim...
constexpr double kSilenceShare = 0.005;
// ...when it lasts this long (rounded to whole samples as sox rounds).
constexpr double kHeldSeconds = 0.01;
// Every recording is brought to this loudness unless its peak would pass the ceiling.
constexpr double kLoudnessDb = -20.0;
constexpr double kCeilingDb = -1.0;
constexpr int kGainDecimals = 2;
constexpr double kPadSeconds = 0.05;

// sox's 32-bit samples are the 16-bit ones shifted up by this many bits.
constexpr int kSoxExtraBits = 16;
constexpr qint64 kSoxStep = qint64(1) << kSoxExtraBits;
// sox measures silence by the RMS of the last fiftieth of a second, on its
// 32-bit samples kept to the 16 bits of the recording.
constexpr qsizetype kRmsWindow = VoiceRate / 50;
constexpr double kSoxFullScale = double(std::numeric_limits<qint32>::max()) / kSoxStep;
// The least whole 16-bit RMS level that is not silence.
constexpr qint64 kLeastSoundLevel = qint64(kSilenceShare * kSoxFullScale) + 1;
constexpr qint64 kLeastSoundEnergy = kLeastSoundLevel * kLeastSoundLevel * kRmsWindow;
// A room is never silent: its noise floor is the quietest stretch of the
// recording as long as the RMS window, in whole stretches from its first sample
// that is not digital silence (a device may give some before it warms up); a
// synthetic voice's digital silence is a floor of nothing. Sound must stand
// this many times the floor's power above it (10 dB) to count, where that is
// above sox's fixed level. Where the take is not clean, nothing tells the whole
// voice from the room (a level between them would keep the stressed syllable and
// cut the rest of the word), and sox's level holds.
constexpr qsizetype kFloorStretch = kRmsWindow;
constexpr qint64 kNoiseMarginPower = 10;
// A take whose loudest stretch is less than this far above the floor
// is too noisy to sound clean once evened.
constexpr double kCleanTakeDb = 15.0;

// sox turns a time into samples rounding half up.
constexpr qsizetype samplesOf(double seconds)
{
    return qsizetype(seconds * VoiceRate + 0.5);
}
constexpr qsizetype kHeldSamples = samplesOf(kHeldSeconds);
constexpr qsizetype kPadSamples = samplesOf(kPadSeconds);

// WAVE layout.
constexpr quint16 kPcmTag = 1;
constexpr quint16 kBitsPerSample = 16;
constexpr qsizetype kBytesPerSample = 2;
constexpr quint32 kFmtBytes = 16;
constexpr qsizetype kRiffHeaderBytes = 12;
constexpr qsizetype kChunkHeaderBytes = 8;
constexpr int kMaxChannels = 2;
// Rates a recording may come in; the limits keep the resampling's work bounded.
constexpr quint32 kMinSourceRate = 1000;
constexpr quint32 kMaxSourceRate = 384000;

// Resampling: a windowed sinc reaching this many zero crossings on each side.
constexpr int kSincZeroCrossings = 16;
// A little below the target's Nyquist frequency, so the window's skirt does not fold back.
constexpr double kPassBand = 0.95;

// The sums of squares of the whole stretches after the leading digital silence, in order.
std::vector<qint64> stretchEnergies(const VoiceSamples &samples)
{
    const qsizetype first = std::find_if(samples.cbegin(), samples.cend(), [](qint16 s) { return s != 0; })
                            - samples.cbegin();
    std::vector<qint64> energies;
    for (qsizetype start = first; start + kFloorStretch <= samples.size(); start += kFloorStretch) {
        qint64 energy = 0;
        for (qsizetype i = start; i < start + kFloorStretch; ++i)
            energy += qint64(samples[i]) * samples[i];
        energies.push_back(energy);
    }
    return energies;
}

// The quietest stretch's sum of squares; 0 when there is none.
qint64 floorEnergy(const std::vector<qint64> &energies)
{
    return energies.empty() ? 0 : *std::min_element(energies.cbegin(), energies.cend());
}

// Whether the loudest stretch stands far enough above a floor that is not nothing.
bool cleanTake(const std::vector<qint64> &energies)
{
    const qint64 floor = floorEnergy(energies);
    return floor != 0
           && 10 * std::log10(double(*std::max_element(energies.cbegin(), energies.cend())) / double(floor))
                  >= kCleanTakeDb;
}

// The least sum of squares over the RMS window that counts as sound.
qint64 soundEnergy(const std::vector<qint64> &energies)
{
    const qint64 floor = floorEnergy(energies);
    if (!cleanTake(energies))
        return kLeastSoundEnergy;
    return std::max(kLeastSoundEnergy, floor * kRmsWindow * kNoiseMarginPower / kFloorStretch);
}

// Where sound starts in the samples taken in the order at(0), at(1), ...:
// the first of kHeldSamples in a row that are not silence. -1 when there is none.
template <typename At>
qsizetype heldSoundStart(qsizetype count, qint64 least, At at)
{
    qint64 energy = 0;
    qsizetype run = 0;
    for (qsizetype i = 0; i < count; ++i) {
        energy += qint64(at(i)) * at(i);
        if (i >= kRmsWindow)
            energy -= qint64(at(i - kRmsWindow)) * at(i - kRmsWindow);
        run = energy >= least ? run + 1 : 0;
        if (run == kHeldSamples)
            return i - kHeldSamples + 1;
    }
    return -1;
}

// sox's gain on one sample: on 32 bits, rounded and clipped, then back to 16 bits rounding half up.
qint16 gained(qint16 sample, double factor)
{
    constexpr double kMax32 = std::numeric_limits<qint32>::max();
    constexpr double kMin32 = std::numeric_limits<qint32>::min();
    const double scaled = double(sample * kSoxStep) * factor;
    qint64 wide = 0;
    if (scaled < 0)
        wide = scaled <= kMin32 - 0.5 ? qint64(kMin32) : qint64(scaled - 0.5);
    else
        wide = scaled >= kMax32 + 0.5 ? qint64(kMax32) : qint64(scaled + 0.5);
    if (wide > qint64(kMax32) - kSoxStep / 2)
        return std::numeric_limits<qint16>::max();
    return qint16((wide + kSoxStep / 2) >> kSoxExtraBits);
}

template <typename T>
void append(QByteArray &bytes, T value)
{
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
}

// One channel, or two averaged.
std::vector<double> mixedDown(const char *data, qsizetype frames, int channels)
{
    std::vector<double> mixed(size_t(frames), 0.0);
    for (qsizetype f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += qFromLittleEndian<qint16>(data + (f * channels + c) * kBytesPerSample);
        mixed[size_t(f)] = sum / channels;
    }
    return mixed;
}

double sinc(double x)
{
    return x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

// Blackman window over [-1, 1].
double blackman(double x)
{
    return 0.42 + 0.5 * std::cos(std::numbers::pi * x) + 0.08 * std::cos(2 * std::numbers::pi * x);
}

qint16 clamped(double value)
{
    return qint16(std::clamp<long>(std::lround(value), std::numeric_limits<qint16>::min(),
                                   std::numeric_limits<qint16>::max()));
}

VoiceSamples resampled(const std::vector<double> &source, quint32 rate)
{
    VoiceSamples out;
    if (rate == VoiceRate) {
        out.reserve(qsizetype(source.size()));
        for (double value : source)
            out.append(clamped(value));
        return out;
    }
    // Cut-off in cycles per source sample: below the lower of the two Nyquist frequencies.
    const double cutoff = kPassBand * 0.5 * std::min(1.0, double(VoiceRate) / rate);
    const double reach = kSincZeroCrossings / (2 * cutoff);
    const qint64 sourceCount = qint64(source.size());
    const qint64 count = sourceCount * VoiceRate / rate;
    out.reserve(count);
    for (qint64 n = 0; n < count; ++n) {
        const double at = double(n) * rate / VoiceRate;
        const qint64 first = std::max<qint64>(0, qint64(std::ceil(at - reach)));
        const qint64 last = std::min<qint64>(sourceCount - 1, qint64(std::floor(at + reach)));
        double sum = 0;
        double weights = 0;
        for (qint64 k = first; k <= last; ++k) {
            const double distance = at - double(k);
            const double weight = sinc(2 * cutoff * distance) * blackman(distance / reach);
            sum += weight * source[size_t(k)];
            weights += weight;
        }
        // Normalised, so a steady level stays the same level near the ends too.
        out.append(clamped(weights != 0 ? sum / weights : 0));
    }
    return out;
}

} // namespace

VoiceLevels voiceLevels(const VoiceSamples &samples)
{
    qint64 peak = 0;
    qint64 energy = 0;
    for (const qint16 sample : samples) {
        peak = std::max(peak, std::abs(qint64(sample)));
        energy += qint64(sample) * sample;
    }
    if (peak == 0)
        return {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    const double rms = std::sqrt(double(energy) / double(samples.size()));
    return {20 * std::log10(rms / kFullScale), 20 * std::log10(double(peak) / kFullScale)};
}

double eveningGain(const VoiceLevels &levels)
{
    const double gain = std::min(kLoudnessDb - levels.rmsDb, kCeilingDb - levels.peakDb);
    // Rounded through its decimal text, as the collection maker hands it to sox:
    // the exact value rounded, ties to even.
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), gain, std::chars_format::fixed,
                                       kGainDecimals);
    double rounded = gain;
    std::from_chars(std::begin(text), written.ptr, rounded);
    return rounded;
}

VoiceSamples trimSilence(const VoiceSamples &samples)
{
    const qint64 least = soundEnergy(stretchEnergies(samples));
    const qsizetype start = heldSoundStart(samples.size(), least, [&](qsizetype i) { return samples[i]; });
    if (start < 0)
        return {};
    const qsizetype left = samples.size() - start;
    const qsizetype fromEnd =
        heldSoundStart(left, least, [&](qsizetype i) { return samples[samples.size() - 1 - i]; });
    if (fromEnd < 0)
        return {};
    return samples.mid(start, left - fromEnd);
}

bool tooNoisy(const VoiceSamples &samples)
{
    const std::vector<qint64> energies = stretchEnergies(samples);
    const qint64 floor = floorEnergy(energies);
    // A floor sox's fixed level would already take for sound; quieter hiss is trimmed anyway.
    if (floor == 0 || floor * kRmsWindow / kFloorStretch < kLeastSoundEnergy)
        return false;
    return !cleanTake(energies);
}

std::optional<VoiceSamples> tidyVoice(const VoiceSamples &samples)
{
    VoiceSamples voice = trimSilence(samples);
    const VoiceLevels levels = voiceLevels(voice);
    if (std::isinf(levels.peakDb))
        return std::nullopt;
    const double factor = std::exp(eveningGain(levels) * std::numbers::ln10 * 0.05);
    for (qint16 &sample : voice)
        sample = gained(sample, factor);
    voice.append(VoiceSamples(kPadSamples, 0));
    return voice;
}

QByteArray voiceWav(const VoiceSamples &samples)
{
    const quint32 dataBytes = quint32(samples.size() * kBytesPerSample);
    QByteArray wav;
    wav.reserve(kRiffHeaderBytes + 2 * kChunkHeaderBytes + kFmtBytes + dataBytes);
    wav.append("RIFF");
    append<quint32>(wav, quint32(4 + 2 * kChunkHeaderBytes + kFmtBytes + dataBytes));
    wav.append("WAVE");
    wav.append("fmt ");
    append<quint32>(wav, kFmtBytes);
    append<quint16>(wav, kPcmTag);
    append<quint16>(wav, 1);
    append<quint32>(wav, VoiceRate);
    append<quint32>(wav, VoiceRate * kBytesPerSample);
    append<quint16>(wav, kBytesPerSample);
    append<quint16>(wav, kBitsPerSample);
    wav.append("data");
    append<quint32>(wav, dataBytes);
    for (const qint16 sample : samples)
        append<qint16>(wav, sample);
    return wav;
}

std::optional<VoiceSamples> wavVoiceSamples(const QByteArray &wav)
{
    // Sizes mended as the game mends them (a pipe's placeholders, a cut): the
    // format chunk comes first, the samples last.
    const std::optional<QByteArray> image = playableWav(wav);
    if (!image)
        return std::nullopt;
    const char *bytes = image->constData();
    qsizetype offset = kRiffHeaderBytes;
    const char *format = nullptr;
    while (offset + kChunkHeaderBytes <= image->size()) {
        const quint32 length = qFromLittleEndian<quint32>(bytes + offset + 4);
        const char *body = bytes + offset + kChunkHeaderBytes;
        if (std::memcmp(bytes + offset, "fmt ", 4) == 0)
            format = body;
        if (std::memcmp(bytes + offset, "data", 4) == 0) {
            if (!format)
                return std::nullopt;
            const quint16 tag = qFromLittleEndian<quint16>(format);
            const quint16 channels = qFromLittleEndian<quint16>(format + 2);
            const quint32 rate = qFromLittleEndian<quint32>(format + 4);
            const quint16 blockBytes = qFromLittleEndian<quint16>(format + 12);
            const quint16 bits = qFromLittleEndian<quint16>(format + 14);
            if (tag != kPcmTag || bits != kBitsPerSample || channels < 1 || channels > kMaxChannels
                || blockBytes != channels * kBytesPerSample || rate < kMinSourceRate || rate > kMaxSourceRate)
                return std::nullopt;
            const qsizetype frames = qsizetype(length) / blockBytes;
            if (frames == 0 || frames > qsizetype(kMaxSoundSeconds) * rate)
                return std::nullopt;
            return resampled(mixedDown(body, frames, channels), rate);
        }
        offset += kChunkHeaderBytes + length + (length & 1);
    }
    return std::nullopt;
}
