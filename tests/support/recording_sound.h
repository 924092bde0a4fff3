#pragma once
#include "sound/sound.h"

#include <QList>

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

    int outputDeviceCount() override { return devices; }
    void playFile(const QString &path, bool wait) override { played.append({path, {}, wait}); }
    void playMemory(const QByteArray &wav, bool wait) override { played.append({{}, wav, wait}); }
};
