#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a recording of the collection may be: a word or the praise phrase,
// spoken in a few seconds, in a WAVE encoding the game decodes. A pure rule of
// the file's bytes, applied where a recording enters the collection and again
// where the game plays one (after mending what a pipe or a cut left).

inline constexpr int MaxRecordingSeconds = 10;
inline constexpr quint32 MinRecordingRate = 8000;
inline constexpr quint32 MaxRecordingRate = 96000;
inline constexpr int MaxRecordingChannels = 2;
// Ten seconds of the widest samples allowed (96 kHz, stereo, 32 bits) and room for the headers.
inline constexpr qint64 MaxRecordingBytes = 8 * 1024 * 1024;

enum class RecordingFault {
    None,
    // Larger than MaxRecordingBytes: refused unread.
    TooLarge,
    // Not a RIFF WAVE file.
    NotWave,
    // Its chunks do not hold what their sizes declare: cut short, lying, no format before the samples.
    Damaged,
    // An encoding, or a sample size, the game does not decode; or a format chunk that contradicts itself.
    Encoding,
    // A sample rate outside MinRecordingRate to MaxRecordingRate.
    Rate,
    // No channel, or more than MaxRecordingChannels.
    Channels,
    // Longer than MaxRecordingSeconds.
    TooLong,
    // No sample frame at all.
    Silent,
};

struct RecordingCheck
{
    RecordingFault fault = RecordingFault::None;
    // As the format chunk declares them, when it was read.
    quint32 rate = 0;
    int channels = 0;
};

// Whether the bytes decode whole within the limits: a RIFF WAVE whose chunks up
// to the samples lie within the file, whose data chunk holds exactly the bytes
// it declares (a partial ADPCM block at the end aside), in PCM (8, 16, 24, 32
// bits), 32-bit float, A-law, mu-law or 4-bit IMA or MS ADPCM.
RecordingCheck checkRecording(const QByteArray &wav);

// Why the recording is refused, as the end of an Italian sentence that starts
// with the recording ("dura più di 10 secondi…"); empty when it is accepted.
QString recordingFaultText(const RecordingCheck &check);

// The whole Italian refusal naming the file, or empty when it is accepted.
QString recordingRefusal(const RecordingCheck &check, const QString &name);
QString recordingRefusal(const QByteArray &wav, const QString &name);
