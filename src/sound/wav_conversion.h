#pragma once
#include <QByteArray>
#include "sound/sdl_library.h"

#include <SDL.h>
#include <optional>

// The longest sound taken from a microphone or a speech synthesizer before its
// silence is trimmed; what the collection keeps is held to MaxRecordingSeconds.
inline constexpr int kMaxSoundSeconds = 300;

// The recording decoded (PCM of 8, 16 or 32 bits, float, IMA or MS ADPCM,
// mu-law, A-law) and converted to the device's format, ready to queue;
// nothing when it cannot be played or is beyond a recording's limits
// (checkRecording, once what a pipe or a cut left is mended).
std::optional<QByteArray> toDeviceFormat(const SdlAudioFunctions &sdl, const QByteArray &image,
                                          const SDL_AudioSpec &device);
