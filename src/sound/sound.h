#pragma once
#include <QByteArray>
#include <QString>

// What a queued sound is, which decides what it may cut.
enum class SoundKind
{
    // A spoken word: it waits its turn and nothing cuts it.
    Word,
    // A pop: it waits behind words, and cuts a pop that is last in line.
    Pop,
};

// Audio output. A sound played alone stops every other; queued sounds play one
// after another. A sound that cannot be played gives silence; nothing here
// reports an error.
class Sound
{
public:
    virtual ~Sound() = default;
    // How many audio output devices the system reports.
    virtual int outputDeviceCount() = 0;
    // Plays a WAV file alone; with wait, returns when it has been heard to its end.
    virtual void playFile(const QString &path, bool wait) = 0;
    // Plays a WAV image held in memory alone; with wait, returns when it has ended.
    virtual void playMemory(const QByteArray &wav, bool wait) = 0;
    // Plays a WAV file after the sounds playing or waiting, without blocking.
    // With wait, gives the milliseconds until it has been heard to its end, for
    // the caller to time its next step by; otherwise 0.
    virtual int queueFile(const QString &path, SoundKind kind, bool wait) = 0;
    // As queueFile, for a WAV image held in memory.
    virtual int queueMemory(const QByteArray &wav, SoundKind kind, bool wait) = 0;
    // Stops the sound playing and drops those waiting.
    virtual void clearQueue() = 0;
};
