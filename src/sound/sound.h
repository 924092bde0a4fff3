#pragma once
#include <QByteArray>
#include <QString>

// Audio output, one sound at a time: a new sound stops the one still playing.
// A sound that cannot be played gives silence; nothing here reports an error.
class Sound
{
public:
    virtual ~Sound() = default;
    // How many audio output devices the system reports.
    virtual int outputDeviceCount() = 0;
    // Plays a WAV file; with wait, returns when it has been heard to its end.
    virtual void playFile(const QString &path, bool wait) = 0;
    // Plays a WAV image held in memory; with wait, returns when it has ended.
    virtual void playMemory(const QByteArray &wav, bool wait) = 0;
};
