#pragma once
#include "platform/recording_rules.h"

#include <QByteArray>
#include <vector>

// Recordings made by hand for the recording limits: well-formed ones in the
// encodings the game decodes, and hostile ones a stranger could send.
namespace CraftedWavs {
enum Tag : quint16 { Pcm = 1, MsAdpcm = 2, Float = 3, ALaw = 6, MuLaw = 7, ImaAdpcm = 0x11, Mpeg = 0x55 };

struct Format
{
    quint16 tag = Pcm;
    quint16 channels = 1;
    quint32 rate = 22050;
    quint16 bits = 16;
    // The block: a sample frame, or one compressed block; 0 is channels times the sample's bytes.
    quint16 blockBytes = 0;
};

// A "fmt " chunk; compressed formats get an extension that gives their frames per block.
QByteArray fmtChunk(const Format &format);
QByteArray chunk(const char *tag, const QByteArray &body);
// "RIFF", the size of what follows, "WAVE", the chunks.
QByteArray riff(const QByteArray &chunks);
// The format and this many bytes of samples.
QByteArray wave(const Format &format, qint64 dataBytes);
// Frames of 16-bit mono PCM at the rate.
QByteArray pcm16(quint32 rate, qint64 frames);
// IMA ADPCM of 256-byte mono blocks, enough of them for the frames.
QByteArray imaAdpcm(quint32 rate, qint64 frames);

struct Case
{
    const char *name;
    QByteArray bytes;
    RecordingFault fault;
};

// Recordings the collection takes.
std::vector<Case> acceptedRecordings();
// Recordings refused, each with its fault: over the limits, damaged, lying, or no recording at all.
std::vector<Case> refusedRecordings();
}
