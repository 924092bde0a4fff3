/*
 * Turns a WAV image into sample bytes in the device's format, ready to queue. It repairs the
 * header with playableWav, rejects anything checkRecording faults, decodes with SDL_LoadWAV_RW and
 * converts with an SDL_AudioCVT. Every failure along the way gives nothing rather than partial
 * data.
 */
#include "sound/wav_conversion.h"

#include "platform/recording_rules.h"
#include "sound/wav_image.h"

#include <cstring>
#include <limits>
#include <memory>

namespace {

using WavBuffer = std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)>;

} // namespace

std::optional<QByteArray> toDeviceFormat(const SdlAudioFunctions &sdl, const QByteArray &image,
                                         const SDL_AudioSpec &device)
{
    // What a pipe or a cut left is mended first; then the limits of a collection's recording hold, so that
    // no conversion is larger than ten seconds of sound.
    const std::optional<QByteArray> playable = playableWav(image);
    if (!playable || checkRecording(*playable).fault != RecordingFault::None)
        return std::nullopt;
    // The read stream is over the repaired copy; passing 1 to loadWavRw makes SDL close it, so it
    // is not closed here.
    SDL_RWops *source = sdl.rwFromConstMem(playable->constData(), int(playable->size()));
    if (!source)
        return std::nullopt;
    SDL_AudioSpec wavFormat{};
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    if (!sdl.loadWavRw(source, 1, &wavFormat, &samples, &length))
        return std::nullopt;
    // From here on every return frees the decoded samples through SDL_FreeWAV.
    const WavBuffer decoded(samples, sdl.freeWav);

    // wavFormat describes the decoded samples, so this is the size of one decoded frame.
    const qint64 frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
    if (frameBytes == 0 || wavFormat.freq <= 0)
        return std::nullopt;
    const qint64 frames = length / frameBytes;
    // A cap of MaxRecordingSeconds times the rate in frames, applied after decoding whatever the
    // header claimed.
    if (frames == 0 || frames > qint64(MaxRecordingSeconds) * wavFormat.freq)
        return std::nullopt;

    SDL_AudioCVT converter{};
    if (sdl.buildAudioCvt(&converter, wavFormat.format, wavFormat.channels, wavFormat.freq,
                          device.format, device.channels, device.freq) < 0)
        return std::nullopt;
    const qint64 usable = frames * frameBytes;
    // SDL converts in place and needs len times len_mult bytes; the total must fit the int length
    // field.
    const qint64 workspace = usable * converter.len_mult;
    if (workspace > std::numeric_limits<int>::max())
        return std::nullopt;

    QByteArray out(workspace, Qt::Uninitialized);
    // The samples are copied into the output buffer because the conversion overwrites its own
    // input.
    std::memcpy(out.data(), samples, size_t(usable));
    if (!converter.needed) {
        // Matching formats: the copy is the result, trimmed to the usable bytes.
        out.resize(usable);
        return out;
    }
    converter.buf = reinterpret_cast<Uint8 *>(out.data());
    converter.len = int(usable);
    if (sdl.convertAudio(&converter) < 0)
        return std::nullopt;
    // len_cvt is the converted length, which may be shorter than the workspace.
    out.resize(converter.len_cvt);
    return out;
}
