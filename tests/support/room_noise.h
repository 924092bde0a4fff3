#pragma once
#include "teacher/voice_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

// Recordings as a room gives them: the same every run.
namespace RoomNoise {

inline constexpr double FullScale = 32768;

// White noise at rmsDb below full scale (RMS): uniform samples from a fixed
// linear congruential sequence, whose RMS is their reach over √3.
inline VoiceSamples hiss(qsizetype count, double rmsDb, std::uint32_t seed = 1)
{
    const double reach = FullScale * std::pow(10.0, rmsDb / 20) * std::numbers::sqrt3;
    VoiceSamples out;
    out.reserve(count);
    std::uint32_t state = seed;
    for (qsizetype i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const double unit = double(state >> 8) / double(1u << 24);
        out.append(qint16(std::lround((2 * unit - 1) * reach)));
    }
    return out;
}

// A spoken word's stand-in: a 440 Hz tone at share of full scale (its RMS is
// share / √2), from phase 0.
inline VoiceSamples tone(qsizetype count, double share)
{
    VoiceSamples out;
    out.reserve(count);
    for (qsizetype n = 0; n < count; ++n)
        out.append(qint16(std::lround(share * (FullScale - 1) * std::cos(2 * std::numbers::pi * 440 * double(n) / VoiceRate))));
    return out;
}

// A spoken word's stand-in with a stressed syllable: a tone of count samples
// whose first stressed samples are louder by stressDb than the rest,
// the whole at rmsDb below full scale (RMS).
inline VoiceSamples stressedWord(qsizetype count, qsizetype stressed, double stressDb, double rmsDb)
{
    const double quieter = std::pow(10.0, -stressDb / 20);
    const double meanPower = (double(stressed) + double(count - stressed) * quieter * quieter) / double(count);
    const double share = std::pow(10.0, rmsDb / 20) * std::numbers::sqrt2 / std::sqrt(meanPower);
    VoiceSamples out = tone(count, share);
    for (qsizetype n = stressed; n < count; ++n)
        out[n] = qint16(std::lround(out[n] * quieter));
    return out;
}

// Each sample of the two added, held to 16 bits.
inline VoiceSamples mixed(const VoiceSamples &a, const VoiceSamples &b)
{
    VoiceSamples out;
    out.reserve(a.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        out.append(qint16(std::clamp(int(a[i]) + int(i < b.size() ? b[i] : 0), -32768, 32767)));
    return out;
}

// A word between two stretches of the room's noise, the noise going on under it.
inline VoiceSamples wordInRoom(qsizetype lead, const VoiceSamples &word, qsizetype tail, double noiseDb)
{
    VoiceSamples out = hiss(lead, noiseDb, 1);
    out.append(mixed(word, hiss(word.size(), noiseDb, 2)));
    out.append(hiss(tail, noiseDb, 3));
    return out;
}

} // namespace RoomNoise
