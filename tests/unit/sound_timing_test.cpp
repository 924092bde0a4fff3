/*
 * These tests check soundMilliseconds and bufferMilliseconds against tables of cases, each shown
 * in failure messages through SCOPED_TRACE. spec builds an SDL_AudioSpec from the rate, sample
 * format, channels and buffer frames and leaves every other field zero.
 */
#include "sound/playback_timing.h"

#include <gtest/gtest.h>

namespace {

SDL_AudioSpec spec(int rate, SDL_AudioFormat format, Uint8 channels, Uint16 frames = 0)
{
    // Value-initialized, so any field not set below is zero.
    SDL_AudioSpec device{};
    device.freq = rate;
    device.format = format;
    device.channels = channels;
    device.samples = frames;
    return device;
}

TEST(PlaybackTiming, SoundLengthRoundsUpToWholeMilliseconds)
{
    struct Case
    {
        qint64 bytes;
        SDL_AudioSpec device;
        int milliseconds;
    };
    // At 44100 Hz, 16-bit stereo, a frame is 4 bytes, so 176400 bytes are 44100 frames, exactly
    // 1000 ms. 4 bytes are 0.023 ms, rounded up to 1. At 8 bytes per frame, 384000 bytes at 48000
    // Hz also make 1000 ms. A rate of 0 must give 0 rather than divide by it.
    const Case cases[] = {
        {176400, spec(44100, AUDIO_S16SYS, 2), 1000},
        {4, spec(44100, AUDIO_S16SYS, 2), 1},          // one frame is heard
        {0, spec(44100, AUDIO_S16SYS, 2), 0},
        {588, spec(8750, AUDIO_U8, 1), 68},            // the pop: 67.2 ms
        {384000, spec(48000, AUDIO_F32SYS, 2), 1000},
        {1000, spec(0, AUDIO_S16SYS, 2), 0},           // no rate, no time
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << " bytes at " << c.device.freq << " Hz");
        EXPECT_EQ(soundMilliseconds(c.bytes, c.device), c.milliseconds);
    }
}

TEST(PlaybackTiming, BufferLengthRoundsUpToWholeMilliseconds)
{
    struct Case
    {
        SDL_AudioSpec device;
        int milliseconds;
    };
    // Frames over rate: 1024 / 44100 is 23.2 ms, rounded up to 24, and 4096 / 8000 is exactly 512.
    const Case cases[] = {
        {spec(44100, AUDIO_S16SYS, 2, 1024), 24},      // 23.2 ms
        {spec(48000, AUDIO_F32SYS, 2, 512), 11},       // 10.7 ms
        {spec(8000, AUDIO_U8, 1, 4096), 512},
        {spec(0, AUDIO_U8, 1, 4096), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.device.samples << " frames at " << c.device.freq << " Hz");
        EXPECT_EQ(bufferMilliseconds(c.device), c.milliseconds);
    }
}

} // namespace
