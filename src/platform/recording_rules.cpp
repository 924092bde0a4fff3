#include "platform/recording_rules.h"

#include <QtEndian>
#include <cstring>
#include <optional>

namespace {

constexpr qint64 ChunkHeaderBytes = 8;
constexpr qint64 RiffHeaderBytes = 12;
// A chunk's size field and the RIFF's, after their tags.
constexpr qint64 SizeOffset = 4;

// The "fmt " body: tag, channels, rate, bytes a second, block size, bits, then the extension's size and body.
constexpr qint64 FormatBytes = 16;
constexpr qint64 ChannelsAt = 2;
constexpr qint64 RateAt = 4;
constexpr qint64 BlockAt = 12;
constexpr qint64 BitsAt = 14;
// An extensible format names its encoding by the first two bytes of a GUID after the mask of speakers.
constexpr qint64 ExtensibleBytes = 40;
constexpr qint64 SubFormatAt = 24;
// An ADPCM format carries its samples a block after the extension's size.
constexpr qint64 AdpcmFormatBytes = 20;

enum Encoding : quint16 {
    Pcm = 0x0001,
    MsAdpcm = 0x0002,
    Float = 0x0003,
    ALaw = 0x0006,
    MuLaw = 0x0007,
    ImaAdpcm = 0x0011,
    Extensible = 0xFFFE,
};
constexpr quint16 AdpcmBits = 4;
constexpr quint16 CompandedBits = 8;
constexpr quint16 FloatBits = 32;
// The header each channel's block starts with: IMA a sample and a step; MS a predictor, a delta, two samples.
constexpr qint64 ImaBlockHeaderBytes = 4;
constexpr qint64 MsBlockHeaderBytes = 7;

const uchar *at(const QByteArray &bytes, qint64 offset)
{
    return reinterpret_cast<const uchar *>(bytes.constData()) + offset;
}

bool tagAt(const QByteArray &bytes, qint64 offset, const char (&tag)[5])
{
    return std::memcmp(at(bytes, offset), tag, 4) == 0;
}

// How the samples of a format lie in the data chunk.
struct Blocks
{
    qint64 bytes = 0;
    qint64 frames = 0;
    // Compressed blocks: the last may be cut, the decoder takes what it holds.
    bool partialLast = false;
};

// The blocks of a format chunk's encoding; nothing for an encoding the game does not decode.
std::optional<Blocks> blocksOf(const QByteArray &wav, qint64 body, qint64 length)
{
    quint16 encoding = qFromLittleEndian<quint16>(at(wav, body));
    const qint64 channels = qFromLittleEndian<quint16>(at(wav, body + ChannelsAt));
    const qint64 block = qFromLittleEndian<quint16>(at(wav, body + BlockAt));
    const quint16 bits = qFromLittleEndian<quint16>(at(wav, body + BitsAt));
    if (encoding == Extensible) {
        if (length < ExtensibleBytes)
            return std::nullopt;
        encoding = qFromLittleEndian<quint16>(at(wav, body + SubFormatAt));
        if (encoding != Pcm && encoding != Float)
            return std::nullopt;
    }
    const auto whole = [&](bool sizeAllowed) -> std::optional<Blocks> {
        if (!sizeAllowed || block != channels * (bits / 8))
            return std::nullopt;
        return Blocks{block, 1, false};
    };
    switch (encoding) {
    case Pcm:
        return whole(bits == 8 || bits == 16 || bits == 24 || bits == 32);
    case Float:
        return whole(bits == FloatBits);
    case ALaw:
    case MuLaw:
        return whole(bits == CompandedBits);
    case ImaAdpcm:
    case MsAdpcm: {
        const qint64 header = (encoding == ImaAdpcm ? ImaBlockHeaderBytes : MsBlockHeaderBytes) * channels;
        if (bits != AdpcmBits || length < AdpcmFormatBytes || block <= header)
            return std::nullopt;
        // Two samples a byte after the header, which holds one sample (IMA) or two (MS) of each channel.
        const qint64 inHeader = encoding == ImaAdpcm ? 1 : 2;
        return Blocks{block, (block - header) * 2 / channels + inHeader, true};
    }
    default:
        return std::nullopt;
    }
}

RecordingCheck judgedFormat(const QByteArray &wav, qint64 format, qint64 formatLength, qint64 dataBytes)
{
    RecordingCheck check;
    check.channels = qFromLittleEndian<quint16>(at(wav, format + ChannelsAt));
    check.rate = qFromLittleEndian<quint32>(at(wav, format + RateAt));
    if (check.channels < 1 || check.channels > MaxRecordingChannels)
        check.fault = RecordingFault::Channels;
    else if (check.rate < MinRecordingRate || check.rate > MaxRecordingRate)
        check.fault = RecordingFault::Rate;
    if (check.fault != RecordingFault::None)
        return check;
    const std::optional<Blocks> blocks = blocksOf(wav, format, formatLength);
    if (!blocks) {
        check.fault = RecordingFault::Encoding;
        return check;
    }
    const qint64 remainder = dataBytes % blocks->bytes;
    if (remainder != 0 && !blocks->partialLast) {
        check.fault = RecordingFault::Damaged;
        return check;
    }
    // A cut ADPCM block is counted whole: the limit holds for the most it can give.
    const qint64 frames = (dataBytes / blocks->bytes + (remainder != 0)) * blocks->frames;
    if (frames == 0)
        check.fault = RecordingFault::Silent;
    else if (frames > qint64(MaxRecordingSeconds) * check.rate)
        check.fault = RecordingFault::TooLong;
    return check;
}

RecordingCheck faulty(RecordingFault fault)
{
    RecordingCheck check;
    check.fault = fault;
    return check;
}

} // namespace

RecordingCheck checkRecording(const QByteArray &wav)
{
    const qint64 size = wav.size();
    if (size > MaxRecordingBytes)
        return faulty(RecordingFault::TooLarge);
    if (size < RiffHeaderBytes || !tagAt(wav, 0, "RIFF") || !tagAt(wav, 8, "WAVE"))
        return faulty(RecordingFault::NotWave);
    const qint64 riffEnd = ChunkHeaderBytes + qFromLittleEndian<quint32>(at(wav, SizeOffset));
    std::optional<qint64> format;
    qint64 formatLength = 0;
    for (qint64 offset = RiffHeaderBytes; offset + ChunkHeaderBytes <= size;) {
        const qint64 length = qFromLittleEndian<quint32>(at(wav, offset + SizeOffset));
        const qint64 body = offset + ChunkHeaderBytes;
        if (length > size - body)
            return faulty(RecordingFault::Damaged);
        if (tagAt(wav, offset, "data")) {
            // An odd last chunk may lack its pad byte.
            if (!format || riffEnd < body + length || riffEnd > size + 1)
                return faulty(RecordingFault::Damaged);
            return judgedFormat(wav, *format, formatLength, length);
        }
        if (tagAt(wav, offset, "fmt ")) {
            if (format || length < FormatBytes)
                return faulty(RecordingFault::Damaged);
            format = body;
            formatLength = length;
        }
        offset = body + length + (length & 1);
    }
    return faulty(RecordingFault::Damaged);
}

QString recordingFaultText(const RecordingCheck &check)
{
    switch (check.fault) {
    case RecordingFault::None:
        return {};
    case RecordingFault::TooLarge:
        return QStringLiteral("è troppo grande (al massimo %1 MB)").arg(MaxRecordingBytes / (1024 * 1024));
    case RecordingFault::NotWave:
        return QStringLiteral("non è un file WAVE");
    case RecordingFault::Damaged:
        return QStringLiteral("è danneggiata o incompleta: il file non contiene quello che la sua intestazione "
                              "dichiara");
    case RecordingFault::Encoding:
        return QStringLiteral("è in una codifica che il gioco non sa far sentire (vanno bene PCM, mu-law, A-law "
                              "e ADPCM)");
    case RecordingFault::Rate:
        return QStringLiteral("ha una frequenza di %1 Hz: il gioco fa sentire registrazioni da %2 a %3 Hz")
            .arg(check.rate)
            .arg(MinRecordingRate)
            .arg(MaxRecordingRate);
    case RecordingFault::Channels:
        return QStringLiteral("ha %1 canali: al massimo %2").arg(check.channels).arg(MaxRecordingChannels);
    case RecordingFault::TooLong:
        return QStringLiteral("dura più di %1 secondi: una parola, o la frase di lode, ne dura al massimo %1")
            .arg(MaxRecordingSeconds);
    case RecordingFault::Silent:
        return QStringLiteral("non contiene suoni");
    }
    return {};
}

QString recordingRefusal(const RecordingCheck &check, const QString &name)
{
    const QString reason = recordingFaultText(check);
    return reason.isEmpty() ? QString() : QStringLiteral("La registrazione %1 %2.").arg(name, reason);
}

QString recordingRefusal(const QByteArray &wav, const QString &name)
{
    return recordingRefusal(checkRecording(wav), name);
}
