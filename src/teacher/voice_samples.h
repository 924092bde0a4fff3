#pragma once
#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>

// A spoken word as the collection keeps it: mono, 16-bit, at VoiceRate. Every
// recording, from the microphone or the synthetic voice, is tidied the same
// way as the collection maker's, so all words sound alike and start at once.
using VoiceSamples = QList<qint16>;
inline constexpr int VoiceRate = 22050;

// RMS and peak in dB below full scale; -inf for all-zero (or no) samples.
struct VoiceLevels
{
    double rmsDb;
    double peakDb;
};

VoiceLevels voiceLevels(const VoiceSamples &samples);

// The gain in dB that brings a recording to the common loudness without
// passing the ceiling, to two decimals.
double eveningGain(const VoiceLevels &levels);

// The samples without the silence at either end. Silence is judged as sox
// judges it: the RMS of the last fiftieth of a second below 0.5 % of full
// scale; the sound starts where a hundredth of a second in a row is not silent,
// and ends where, read backwards, it would start. A click loud enough to lift
// that average counts as sound. In a room with audible noise the level is
// instead 10 dB above the recording's noise floor, the RMS of its quietest
// fiftieth of a second, so that the room's hiss is trimmed too; unless nothing
// in the recording is that loud, or the take is not clean (as tooNoisy judges):
// the word is never cut, and a loud room's take is kept whole.
VoiceSamples trimSilence(const VoiceSamples &samples);

// Whether the room's noise is loud beside the voice: the loudest fiftieth of a
// second less than 15 dB above the noise floor, where that floor would count as
// sound by sox's fixed level. Such a take is trimmed badly or not at all.
bool tooNoisy(const VoiceSamples &samples);

// Trimmed, evened and padded with a little silence at the end; nothing when
// nothing is left after trimming (a mute recording).
std::optional<VoiceSamples> tidyVoice(const VoiceSamples &samples);

// A RIFF WAVE file, PCM 16-bit mono at VoiceRate.
QByteArray voiceWav(const VoiceSamples &samples);

// The samples of a PCM 16-bit WAV, mono or stereo mixed down, any rate
// resampled to VoiceRate; nothing for anything else.
std::optional<VoiceSamples> wavVoiceSamples(const QByteArray &wav);
