/*
 * Converts sound lengths in bytes or frames into whole milliseconds at a device's rate, always
 * rounding up.
 */
#include "sound/playback_timing.h"

namespace {

constexpr qint64 kMillisecondsPerSecond = 1000;

int ceilMilliseconds(qint64 frames, int rate)
{
    if (rate <= 0 || frames <= 0)
        return 0;
    // Rounds up: 1024 frames at 44100 Hz gives (1024000 + 44099) / 44100 = 24 ms, not 23.
    return int((frames * kMillisecondsPerSecond + rate - 1) / rate);
}

} // namespace

int soundMilliseconds(qint64 bytes, const SDL_AudioSpec &device)
{
    // 16-bit stereo gives 2 * 2 = 4 bytes a frame; a trailing partial frame is dropped by the
    // division.
    const int frameBytes = SDL_AUDIO_BITSIZE(device.format) / 8 * device.channels;
    return frameBytes > 0 ? ceilMilliseconds(bytes / frameBytes, device.freq) : 0;
}

int bufferMilliseconds(const SDL_AudioSpec &device)
{
    return ceilMilliseconds(device.samples, device.freq);
}
