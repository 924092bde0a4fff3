// What a stranger's picture or recording costs before it is refused, at the
// sizes that once cost seconds and gigabytes: a PNG with a 60 MB text chunk,
// PNGs whose compressed text or colour profile inflate to 2 GB, and a 64 MB
// IMA ADPCM recording at 460 kHz played by the game. The process's peak
// memory during each is reported (the files are made before it is measured).
#include "peak_memory.h"
#include "platform/lesson_entry_rules.h"
#include "platform/picture_integrity.h"
#include "platform/recording_rules.h"
#include "sound/sdl_library.h"
#include "sound/wav_conversion.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {
constexpr qint64 Megabyte = 1024 * 1024;
constexpr qint64 TextBytes = 60 * Megabyte;
constexpr qint64 BombBytes = 2048 * Megabyte;
constexpr qint64 RecordingBytes = 64 * Megabyte;
constexpr quint32 RecordingRate = 460000;
constexpr int AdpcmBlock = 256;

QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Writes all four bytes little-endian and keeps the first size of them, which for size 2 is the
// low 16 bits: le(0x11, 2) is 11 00.
QByteArray le(quint32 value, int size)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes.left(size);
}

// PNG chunk layout: the length counts the body only, while the CRC covers the type and the body.
QByteArray pngChunk(const QByteArray &type, const QByteArray &body)
{
    const QByteArray typed = type + body;
    return be32(quint32(body.size())) + typed
           + be32(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
}

// A small picture with the chunk after its header.
QByteArray pngWith(const QByteArray &chunk)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // 8 bytes of signature, then the IHDR chunk's 12 bytes of length, type and CRC around its
    // 13-byte body, so the new chunk lands right after IHDR.
    constexpr qsizetype HeaderEnd = 8 + 12 + 13;
    return buffer.data().left(HeaderEnd) + chunk + buffer.data().mid(HeaderEnd);
}

QByteArray deflatedZeros(qint64 count)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    const QByteArray zeros(Megabyte, '\0');
    QByteArray out;
    QByteArray buffer(Megabyte, '\0');
    // Feeds the zeros a megabyte at a time and finishes the stream with the last piece; the inner
    // loop calls deflate again whenever it filled the whole output buffer, since more output may
    // be waiting.
    for (qint64 left = count; left > 0;) {
        const qint64 piece = qMin<qint64>(left, zeros.size());
        left -= piece;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = uInt(piece);
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer.constData(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

void refused(benchmark::State &state, const QByteArray &png)
{
    // The peak is reset after the PNG is built, so it covers the refusals alone; an empty refusal
    // means the picture was accepted.
    resetPeak();
    for (auto _ : state)
        if (pictureRefusal(png, QStringLiteral("A-PE.png")).isEmpty())
            state.SkipWithError("the picture was accepted");
    state.counters["file_MB"] = double(png.size()) / Megabyte;
    state.counters["peak_MB"] = peakMegabytes();
}

void pngWithSixtyMegabytesOfText(benchmark::State &state)
{
    // Static so the 60 MB file is built once, though the framework calls this function more than
    // once; the NUL ends the tEXt keyword.
    static const QByteArray png = pngWith(pngChunk("tEXt", QByteArray("Comment") + '\0' + QByteArray(TextBytes, 'n')));
    refused(state, png);
}
BENCHMARK(pngWithSixtyMegabytesOfText)->Unit(benchmark::kMillisecond);

void pngWithATwoGigabyteTextBomb(benchmark::State &state)
{
    // The two NULs are the keyword's end and compression method 0, ahead of 2048 MB of deflated
    // zeros.
    static const QByteArray png =
        pngWith(pngChunk("zTXt", QByteArray("Comment") + QByteArray(2, '\0') + deflatedZeros(BombBytes)));
    refused(state, png);
}
BENCHMARK(pngWithATwoGigabyteTextBomb)->Unit(benchmark::kMillisecond);

void pngWithATwoGigabyteProfileBomb(benchmark::State &state)
{
    static const QByteArray png =
        pngWith(pngChunk("iCCP", QByteArray("ICC") + QByteArray(2, '\0') + deflatedZeros(BombBytes)));
    refused(state, png);
}
BENCHMARK(pngWithATwoGigabyteProfileBomb)->Unit(benchmark::kMillisecond);

// The recording as the game is handed it, converted for a 48 kHz stereo device.
void gamePlaysALargeAdpcmRecording(benchmark::State &state)
{
    const SdlAudioFunctions *sdl = sdlAudio();
    if (!sdl) {
        state.SkipWithError("no SDL");
        return;
    }
    // 64 MB in 256-byte blocks is 262,144 blocks; mono IMA ADPCM keeps one sample in a block's
    // 4-byte header and two in every other byte, so (256 - 4) * 2 + 1 = 505 frames a block, about
    // 288 seconds at 460 kHz.
    const int blocks = int(RecordingBytes / AdpcmBlock);
    const int framesPerBlock = (AdpcmBlock - 4) * 2 + 1;
    // The 20-byte fmt body: tag, one channel, rate, byte rate of half the rate for 4 bits a
    // sample, block size, bits, 2 extra bytes, frames per block.
    const QByteArray format = le(0x11, 2) + le(1, 2) + le(RecordingRate, 4) + le(RecordingRate / 2, 4)
                              + le(AdpcmBlock, 2) + le(4, 2) + le(2, 2) + le(framesPerBlock, 2);
    const QByteArray data(qint64(blocks) * AdpcmBlock, '\x11');
    // The RIFF size counts all after itself: 4 for WAVE, 8 + 20 for fmt and 8 + 67,108,864 for
    // data, 67,108,904 in all.
    const QByteArray wav = QByteArray("RIFF") + le(quint32(4 + 8 + format.size() + 8 + data.size()), 4) + "WAVE"
                           + "fmt " + le(quint32(format.size()), 4) + format + "data" + le(quint32(data.size()), 4)
                           + data;
    SDL_AudioSpec device{};
    device.freq = 48000;
    device.format = AUDIO_S16SYS;
    device.channels = 2;
    resetPeak();
    for (auto _ : state)
        if (toDeviceFormat(*sdl, wav, device))
            state.SkipWithError("the recording was converted");
    state.counters["file_MB"] = double(wav.size()) / Megabyte;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(gamePlaysALargeAdpcmRecording)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    // Set before the QGuiApplication is made, since Qt picks its platform then; no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
