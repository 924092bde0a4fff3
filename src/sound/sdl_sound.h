#pragma once
#include "sound/sound.h"

#include <SDL.h>

struct SdlAudioFunctions;

// Sound on SDL2's audio: one output device, opened on first use and kept, fed
// through SDL's queue. Recordings are decoded and converted to the device's
// format before they are queued, so the device plays them to the last sample.
//
// outputDeviceCount() is what SDL lists for output once its audio starts. The
// dummy and disk drivers list one device (their default) and play into
// nothing or into a file; a driver that cannot start gives 0.
class SdlSound : public Sound
{
public:
    SdlSound() = default;
    ~SdlSound() override;
    SdlSound(const SdlSound &) = delete;
    SdlSound &operator=(const SdlSound &) = delete;

    int outputDeviceCount() override;
    void playFile(const QString &path, bool wait) override;
    void playMemory(const QByteArray &wav, bool wait) override;

private:
    bool startAudio();
    bool openDevice();
    void play(const QByteArray &image, bool wait);
    void waitForEnd(int soundMs) const;

    const SdlAudioFunctions *m_sdl = nullptr;
    bool m_audioStarted = false;
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_spec{};
};
