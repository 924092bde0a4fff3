#pragma once
#include <SDL.h>

// What the backend asks of the output device. The device may answer with
// another format; sounds are always converted to the one it gives.
inline constexpr int kRequestedRate = 44100;
inline constexpr SDL_AudioFormat kRequestedFormat = AUDIO_S16SYS;
inline constexpr Uint8 kRequestedChannels = 2;
// About 23 ms at 44100 Hz: short enough for a pop to start at once, long
// enough not to starve on a busy machine.
inline constexpr Uint16 kRequestedBufferFrames = 1024;
