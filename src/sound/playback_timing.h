#pragma once
#include <QtGlobal>
#include <SDL.h>

// How long sounds take on a device, in whole milliseconds rounded up, so that
// a wait guarded by these never ends before the sound it waits for.

// Bytes of sound in the device's format.
int soundMilliseconds(qint64 bytes, const SDL_AudioSpec &device);
// One device buffer.
int bufferMilliseconds(const SDL_AudioSpec &device);
