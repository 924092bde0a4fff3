#pragma once
#include "teacher/voice_samples.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <SDL.h>

#include <optional>

struct SdlAudioFunctions;

// The microphone through SDL2's default capture device, taken from SDL's queue
// by a timer, so that nothing runs on SDL's audio thread but SDL itself.
class VoiceRecorder : public QObject
{
    Q_OBJECT
public:
    explicit VoiceRecorder(QObject *parent = nullptr);
    // Records through the given SDL functions, which must outlive the recorder.
    explicit VoiceRecorder(const SdlAudioFunctions &sdl, QObject *parent = nullptr);
    ~VoiceRecorder() override;
    VoiceRecorder(const VoiceRecorder &) = delete;
    VoiceRecorder &operator=(const VoiceRecorder &) = delete;

    // Why there is no recording here, in Italian for the teacher (no sound
    // library, SDL's audio does not start, no capture device); empty when a
    // capture device exists.
    static QString unavailableReason();
    // Opens the default capture device (16-bit mono at VoiceRate) and starts;
    // false with failure() set (Italian) when it cannot.
    bool start();
    QString failure() const;
    bool recording() const;
    // Stops and gives the raw samples taken (untrimmed).
    VoiceSamples stop();

signals:
    // While recording, about every 30 ms: the loudest sample of the last
    // stretch, 0..1 of full scale.
    void levelChanged(double level);
    // The device went away while recording: recording has stopped, the samples
    // are dropped, failure() says so.
    void deviceLost();

private:
    bool fail(const QString &reason);
    void poll();
    // Moves what the device has queued into the recording; the loudest of it,
    // or nothing when nothing was queued.
    std::optional<double> take();
    void close();

    // Those given, or the library's once a recording starts.
    const SdlAudioFunctions *m_sdl = nullptr;
    bool m_audioStarted = false;
    SDL_AudioDeviceID m_device = 0;
    VoiceSamples m_samples;
    QTimer m_poll;
    QString m_failure;
};
