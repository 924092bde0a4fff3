#pragma once
#include "sound/sound.h"

#include <QList>

#include <functional>

// A sound fake that records what it was asked to play, in the order asked.
class RecordingSound : public Sound
{
public:
    struct Played
    {
        QString path;     // empty for a sound from memory
        QByteArray wav;   // the image played from memory
        // Whether the caller waits for its end.
        bool wait = false;
        // Whether it was queued, and as what; a sound played alone is not.
        bool queued = false;
        SoundKind kind = SoundKind::Word;
    };

    int devices = 1;
    QList<Played> played;
    // How many times the queue was cleared.
    int clears = 0;
    // Called when the devices are counted.
    std::function<void()> onCount;

    int outputDeviceCount() override
    {
        if (onCount)
            onCount();
        return devices;
    }
    void playFile(const QString &path, bool wait) override { played.append({path, {}, wait}); }
    void playMemory(const QByteArray &wav, bool wait) override { played.append({{}, wav, wait}); }
    // Queued sounds end at once.
    int queueFile(const QString &path, SoundKind kind, bool wait) override
    {
        played.append({path, {}, wait, true, kind});
        return 0;
    }
    int queueMemory(const QByteArray &wav, SoundKind kind, bool wait) override
    {
        played.append({{}, wav, wait, true, kind});
        return 0;
    }
    void clearQueue() override { ++clears; }
};
