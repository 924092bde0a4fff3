#pragma once
#include "sound/sound.h"

#include <SDL.h>

#include <vector>

struct SdlAudioFunctions;

// Sound on SDL2's audio: one output device, opened on first use and kept, fed
// through SDL's queue. Recordings are decoded and converted to the device's
// format before they are queued, so the device plays them to the last sample.
// Queued sounds follow one another in SDL's queue; the line remembers where
// each ends in it, so that a pop last in line can be taken out again.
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
    int queueFile(const QString &path, SoundKind kind, bool wait) override;
    int queueMemory(const QByteArray &wav, SoundKind kind, bool wait) override;
    void clearQueue() override;

private:
    // A sound given to SDL's queue: its samples, and where they end among all
    // the bytes fed since the queue was last emptied.
    struct Queued
    {
        SoundKind kind;
        QByteArray samples;
        qint64 end;
    };

    bool startAudio();
    bool openDevice();
    // Queues a sound; true when it plays.
    bool queue(const QByteArray &image, SoundKind kind, bool alone);
    // Milliseconds until the last sound queued has been heard to its end.
    int untilHeard() const;
    // Bytes the device has taken from the queue since it was last emptied.
    qint64 taken() const;
    void dropPlayed();
    // The last sound in line taken out, the ones before it playing on unbroken.
    void cutLast();
    bool feed(SoundKind kind, const QByteArray &samples);
    void waitForEnd() const;

    const SdlAudioFunctions *m_sdl = nullptr;
    bool m_audioStarted = false;
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_spec{};
    std::vector<Queued> m_line;
    qint64 m_fed = 0;
};
