#pragma once
#include <QByteArray>
#include "sound/sdl_library.h"

#include <SDL.h>
#include <optional>

// Longer sounds are refused: they would tie up memory and, when waited for, the board.
inline constexpr int kMaxSoundSeconds = 300;

// The recording decoded (PCM of 8, 16 or 32 bits, float, IMA or MS ADPCM,
// mu-law, A-law) and converted to the device's format, ready to queue;
// nothing when it cannot be played.
std::optional<QByteArray> toDeviceFormat(const SdlAudioFunctions &sdl, const QByteArray &image,
                                          const SDL_AudioSpec &device);
