/*
 * Loads the SDL2 shared library at run time with dlopen and looks up each audio function the sound
 * code calls, keeping the pointers in one SdlAudioFunctions. The loading happens once, in a
 * function-local static, so the first call to sdlAudio does it and every later call shares the
 * result. If the library is absent or any one symbol is missing, the whole set is discarded and
 * sdlAudio returns null.
 */
#include "sound/sdl_library.h"

#include <dlfcn.h>
#include <optional>

namespace {

constexpr const char *kSdlLibrary = "libSDL2-2.0.so.0";

template <typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    // dlsym gives an untyped pointer; it is cast to the exact function-pointer type deduced from
    // the field.
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<SdlAudioFunctions> loadSdl()
{
    // Kept loaded for the program's life: SDL's threads run its code until exit.
    void *library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    SdlAudioFunctions f{};
    // The && chain stops at the first missing name, leaving the remaining fields null from the
    // value-initialised struct.
    const bool complete = resolve(library, "SDL_SetHint", f.setHint)
                          && resolve(library, "SDL_InitSubSystem", f.initSubSystem)
                          && resolve(library, "SDL_QuitSubSystem", f.quitSubSystem)
                          && resolve(library, "SDL_GetNumAudioDevices", f.getNumAudioDevices)
                          && resolve(library, "SDL_OpenAudioDevice", f.openAudioDevice)
                          && resolve(library, "SDL_CloseAudioDevice", f.closeAudioDevice)
                          && resolve(library, "SDL_ClearQueuedAudio", f.clearQueuedAudio)
                          && resolve(library, "SDL_QueueAudio", f.queueAudio)
                          && resolve(library, "SDL_GetQueuedAudioSize", f.getQueuedAudioSize)
                          && resolve(library, "SDL_PauseAudioDevice", f.pauseAudioDevice)
                          && resolve(library, "SDL_RWFromConstMem", f.rwFromConstMem)
                          && resolve(library, "SDL_LoadWAV_RW", f.loadWavRw)
                          && resolve(library, "SDL_FreeWAV", f.freeWav)
                          && resolve(library, "SDL_BuildAudioCVT", f.buildAudioCvt)
                          && resolve(library, "SDL_ConvertAudio", f.convertAudio)
                          && resolve(library, "SDL_GetCurrentAudioDriver", f.getCurrentAudioDriver)
                          && resolve(library, "SDL_DequeueAudio", f.dequeueAudio)
                          && resolve(library, "SDL_GetAudioDeviceStatus", f.getAudioDeviceStatus)
                          && resolve(library, "SDL_GetError", f.getError);
    if (!complete) {
        // A partial set is never returned; the library is unloaded instead.
        dlclose(library);
        return std::nullopt;
    }
    return f;
}

} // namespace

const SdlAudioFunctions *sdlAudio()
{
    // A function-local static is initialised exactly once even under concurrent first calls; a
    // failure is cached too, so loading is not retried.
    static const std::optional<SdlAudioFunctions> functions = loadSdl();
    // The pointer refers to the static itself and stays valid until exit.
    return functions ? &*functions : nullptr;
}
