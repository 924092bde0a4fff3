#pragma once
#include <SDL.h>

// The few SDL2 functions the sound uses, resolved from libSDL2 when audio is
// first started rather than at exec: SDL's audio backends pull in some fifty
// libraries that would otherwise all load before the board's window appears.
struct SdlAudioFunctions
{
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_GetNumAudioDevices) getNumAudioDevices;
    decltype(&SDL_OpenAudioDevice) openAudioDevice;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice;
    decltype(&SDL_ClearQueuedAudio) clearQueuedAudio;
    decltype(&SDL_QueueAudio) queueAudio;
    decltype(&SDL_GetQueuedAudioSize) getQueuedAudioSize;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
    decltype(&SDL_RWFromConstMem) rwFromConstMem;
    decltype(&SDL_LoadWAV_RW) loadWavRw;
    decltype(&SDL_FreeWAV) freeWav;
    decltype(&SDL_BuildAudioCVT) buildAudioCvt;
    decltype(&SDL_ConvertAudio) convertAudio;
    // Recording from a capture device.
    decltype(&SDL_GetCurrentAudioDriver) getCurrentAudioDriver;
    decltype(&SDL_DequeueAudio) dequeueAudio;
    decltype(&SDL_GetAudioDeviceStatus) getAudioDeviceStatus;
    decltype(&SDL_GetError) getError;
};

// SDL's functions, loaded on the first call (from any thread); nothing when the
// library or one of its functions is missing, and the program stays silent.
const SdlAudioFunctions *sdlAudio();
