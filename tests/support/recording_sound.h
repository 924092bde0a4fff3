#pragma once
#include "sound/sound.h"

#include <QList>

#include <functional>

// A sound fake that records what it was asked to play.
class RecordingSound : public Sound
{
public:
    struct Played
    {
        QString path;     // empty for a sound from memory
        QByteArray wav;   // the image played from memory
        bool wait = false;
    };

    int devices = 1;
    QList<Played> played;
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
};
