/*
 * Builds WAV recordings in memory for the recording limits and lists them as named cases, each
 * with the fault the check should report. Format describes the header; fmtChunk turns it into a
 * "fmt " chunk, chunk frames a body with its size and pad byte, and riff wraps the chunks. wave,
 * pcm16 and imaAdpcm stack these over filler samples. acceptedRecordings and refusedRecordings
 * make every case afresh when called, some by cutting bytes off a finished file or overwriting one
 * of its size fields.
 */
#include "crafted_wavs.h"
#include "le_bytes.h"

namespace CraftedWavs {
namespace {
constexpr int AdpcmBlockBytes = 256;
// After a 4-byte block header, each byte holds two samples, plus one more: (256 - 4) * 2 + 1 = 505
// frames a block.
constexpr int ImaFramesPerBlock = (AdpcmBlockBytes - 4) * 2 + 1;
// After a 7-byte block header, each byte holds two samples, plus two more: (256 - 7) * 2 + 2 = 500
// frames a block.
constexpr int MsFramesPerBlock = (AdpcmBlockBytes - 7) * 2 + 2;
constexpr int MsCoefficients = 7;
// With the 16-byte body of fmtChunk({}), the data chunk's size sits at 12 + 8 + 16 + 4 = 40; both
// offsets hold only for that plain PCM layout.
constexpr qint64 DataSizeOffset = 40;
constexpr qint64 RiffSizeOffset = 4;

bool compressed(quint16 tag)
{
    return tag == ImaAdpcm || tag == MsAdpcm;
}

QByteArray withNumber(QByteArray bytes, qint64 offset, quint32 value)
{
    // The bytes come by value, so the caller's recording is left as it was; offset must leave four
    // bytes after it.
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}
}

QByteArray chunk(const char *tag, const QByteArray &body)
{
    // An odd body gets a zero pad byte that its size does not count: a 4001-byte body takes 4 + 4
    // + 4001 + 1 = 4010 bytes.
    return QByteArray(tag, 4) + le32(body.size()) + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

QByteArray fmtChunk(const Format &format)
{
    // blockBytes 0 means one frame: two channels of 16 bits give 4 bytes, and the byte rate is
    // rate times that.
    const int block = format.blockBytes ? format.blockBytes : format.channels * (format.bits / 8);
    QByteArray body = le16(format.tag) + le16(format.channels) + le32(format.rate) + le32(format.rate * block)
                      + le16(block) + le16(format.bits);
    // The extension's own size, 2 bytes, then its content, the 505 frames per block.
    if (format.tag == ImaAdpcm)
        body += le16(2) + le16(ImaFramesPerBlock);
    if (format.tag == MsAdpcm) {
        // The extension's size, 4 + 4 * 7 = 32 bytes: 500 frames per block, 7 coefficients, then
        // four zero bytes for each coefficient.
        body += le16(4 + 4 * MsCoefficients) + le16(MsFramesPerBlock) + le16(MsCoefficients);
        body += QByteArray(4 * MsCoefficients, '\0');
    }
    return chunk("fmt ", body);
}

QByteArray riff(const QByteArray &chunks)
{
    return QByteArray("RIFF") + le32(4 + chunks.size()) + QByteArray("WAVE") + chunks;
}

QByteArray wave(const Format &format, qint64 dataBytes)
{
    // Every sample byte is 0x11, so only the sizes and the header decide what the check says.
    return riff(fmtChunk(format) + chunk("data", QByteArray(dataBytes, '\x11')));
}

QByteArray pcm16(quint32 rate, qint64 frames)
{
    // Two bytes a frame: 22050 frames make 44100 bytes, one second at 22050.
    return wave({Pcm, 1, rate, 16, 0}, 2 * frames);
}

QByteArray imaAdpcm(quint32 rate, qint64 frames)
{
    // Rounded up to whole blocks: 22050 frames need (22050 + 504) / 505 = 44 blocks, 44 * 256 =
    // 11264 bytes.
    const qint64 blocks = (frames + ImaFramesPerBlock - 1) / ImaFramesPerBlock;
    return wave({ImaAdpcm, 1, rate, 4, AdpcmBlockBytes}, blocks * AdpcmBlockBytes);
}

std::vector<Case> acceptedRecordings()
{
    // The 4001-byte data chunk gets a pad byte from chunk, and chop removes it, so the file ends
    // on the odd chunk with no padding.
    QByteArray oddPadMissing = wave({Pcm, 1, 22050, 8, 0}, 4001);
    oddPadMissing.chop(1);
    // The stereo case is exactly 10 * 44100 * 4 bytes, 4 bytes a frame for ten seconds: the edge
    // on the side that must pass.
    return {
        {"a word, 16-bit mono", pcm16(22050, 22050), RecordingFault::None},
        {"ten seconds exactly, stereo at 44.1 kHz", wave({Pcm, 2, 44100, 16, 0}, 10LL * 44100 * 4),
         RecordingFault::None},
        {"mu-law at 8 kHz", wave({MuLaw, 1, 8000, 8, 0}, 8000), RecordingFault::None},
        {"A-law", wave({ALaw, 1, 11025, 8, 0}, 11025), RecordingFault::None},
        {"float at 96 kHz", wave({Float, 2, 96000, 32, 0}, 96000 * 8), RecordingFault::None},
        {"IMA ADPCM", imaAdpcm(22050, 22050), RecordingFault::None},
        {"MS ADPCM with its last block cut", wave({MsAdpcm, 1, 22050, 4, AdpcmBlockBytes}, 40 * AdpcmBlockBytes + 99),
         RecordingFault::None},
        {"notes after the samples", riff(fmtChunk({}) + chunk("data", QByteArray(400, 'x')) + chunk("LIST", "nn")),
         RecordingFault::None},
        {"an odd last chunk without its pad byte", oddPadMissing, RecordingFault::None},
    };
}

std::vector<Case> refusedRecordings()
{
    // One second of 16-bit mono. "cut inside a frame" sets the data size to 44099, an odd count
    // for 2-byte frames, and drops the last byte so that exactly that many bytes follow.
    const QByteArray word = pcm16(22050, 22050);
    // The edges of the refusals: 10 * 8000 + 1 frames at 8 kHz is one frame over ten seconds, and
    // a data chunk of MaxRecordingBytes alone, with its header added, makes the file larger than
    // that.
    return {
        {"IMA ADPCM at 460 kHz", imaAdpcm(460000, 460000), RecordingFault::Rate},
        {"IMA ADPCM of eleven seconds", imaAdpcm(22050, 11 * 22050), RecordingFault::TooLong},
        {"mu-law of a minute", wave({MuLaw, 1, 8000, 8, 0}, 60 * 8000), RecordingFault::TooLong},
        {"one frame over ten seconds", pcm16(8000, 10 * 8000 + 1), RecordingFault::TooLong},
        {"a shell script after the header", QByteArray("RIFF\0\0\0\0WAVE#!/bin/sh\nrm -rf ~\n", 31),
         RecordingFault::Damaged},
        {"data size lying", withNumber(word, DataSizeOffset, 1000000), RecordingFault::Damaged},
        {"RIFF size short of the samples", withNumber(word, RiffSizeOffset, 100), RecordingFault::Damaged},
        {"cut short", word.left(word.size() / 2), RecordingFault::Damaged},
        {"cut inside a frame", withNumber(word, DataSizeOffset, 2 * 22050 - 1).chopped(1), RecordingFault::Damaged},
        {"no format", riff(chunk("data", QByteArray(400, 'x'))), RecordingFault::Damaged},
        {"the format after the samples", riff(chunk("data", QByteArray(400, 'x')) + fmtChunk({})),
         RecordingFault::Damaged},
        {"two formats", riff(fmtChunk({}) + fmtChunk({}) + chunk("data", QByteArray(400, 'x'))),
         RecordingFault::Damaged},
        {"three channels", wave({Pcm, 3, 22050, 16, 0}, 6 * 1000), RecordingFault::Channels},
        {"no channel", wave({Pcm, 0, 22050, 16, 2}, 2000), RecordingFault::Channels},
        {"6 kHz", wave({Pcm, 1, 6000, 16, 0}, 2000), RecordingFault::Rate},
        {"MPEG audio", wave({Mpeg, 1, 22050, 0, 1}, 2000), RecordingFault::Encoding},
        {"12-bit PCM", wave({Pcm, 1, 22050, 12, 2}, 2000), RecordingFault::Encoding},
        {"a block contradicting its samples", wave({Pcm, 1, 22050, 16, 3}, 3000), RecordingFault::Encoding},
        {"no sample", wave({}, 0), RecordingFault::Silent},
        {"another kind of RIFF", QByteArray("RIFF\x04\0\0\0AVI ", 12), RecordingFault::NotWave},
        {"words", "GATTO: not a recording\n", RecordingFault::NotWave},
        {"over the size limit", wave({Pcm, 2, 96000, 32, 0}, MaxRecordingBytes), RecordingFault::TooLarge},
    };
}
}
