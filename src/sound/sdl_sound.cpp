#include "sound/sdl_sound.h"

#include "sound/output_format.h"
#include "sound/playback_timing.h"
#include "sound/sdl_library.h"
#include "sound/wav_conversion.h"
#include "sound/wav_image.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

// How often a waiting call looks whether the queue has run dry.
constexpr int kQueuePollMs = 2;

} // namespace

SdlSound::~SdlSound()
{
    if (m_device != 0)
        m_sdl->closeAudioDevice(m_device);
    if (m_audioStarted)
        m_sdl->quitSubSystem(SDL_INIT_AUDIO);
}

int SdlSound::outputDeviceCount()
{
    if (!startAudio())
        return 0;
    // -1: the driver cannot list its devices, but its default one opens.
    const int count = m_sdl->getNumAudioDevices(0);
    return count < 0 ? 1 : count;
}

void SdlSound::playFile(const QString &path, bool wait)
{
    if (queue(readWavFile(path).value_or(QByteArray()), SoundKind::Word, true) && wait)
        waitForEnd();
}

void SdlSound::playMemory(const QByteArray &wav, bool wait)
{
    if (queue(wav, SoundKind::Word, true) && wait)
        waitForEnd();
}

int SdlSound::queueFile(const QString &path, SoundKind kind, bool wait)
{
    return queue(readWavFile(path).value_or(QByteArray()), kind, false) && wait ? untilHeard() : 0;
}

int SdlSound::queueMemory(const QByteArray &wav, SoundKind kind, bool wait)
{
    return queue(wav, kind, false) && wait ? untilHeard() : 0;
}

void SdlSound::clearQueue()
{
    if (m_device != 0)
        m_sdl->clearQueuedAudio(m_device);
    m_line.clear();
    m_fed = 0;
}

bool SdlSound::startAudio()
{
    if (!m_audioStarted) {
        m_sdl = sdlAudio();
        if (!m_sdl)
            return false;
        // The program's own handlers decide what Ctrl+C and a closing terminal do.
        m_sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        m_audioStarted = m_sdl->initSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return m_audioStarted;
}

bool SdlSound::openDevice()
{
    if (m_device != 0)
        return true;
    if (!startAudio())
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kRequestedRate;
    wanted.format = kRequestedFormat;
    wanted.channels = kRequestedChannels;
    wanted.samples = kRequestedBufferFrames;
    // A device that is busy or missing now may be free at the next sound.
    m_device = m_sdl->openAudioDevice(nullptr, 0, &wanted, &m_spec, SDL_AUDIO_ALLOW_ANY_CHANGE);
    return m_device != 0;
}

bool SdlSound::queue(const QByteArray &image, SoundKind kind, bool alone)
{
    if (!openDevice())
        return false;
    const std::optional<QByteArray> samples = toDeviceFormat(*m_sdl, image, m_spec);
    // A sound played alone stops every other, even when it turns out silent.
    if (alone)
        clearQueue();
    dropPlayed();
    if (kind == SoundKind::Pop && !m_line.empty() && m_line.back().kind == SoundKind::Pop)
        cutLast();
    if (!samples || !feed(kind, *samples))
        return false;
    m_sdl->pauseAudioDevice(m_device, 0);
    return true;
}

int SdlSound::untilHeard() const
{
    // The queue runs dry once the device has taken the last buffer; it is heard after that.
    return soundMilliseconds(m_sdl->getQueuedAudioSize(m_device), m_spec) + bufferMilliseconds(m_spec);
}

qint64 SdlSound::taken() const
{
    return m_fed - qint64(m_sdl->getQueuedAudioSize(m_device));
}

void SdlSound::dropPlayed()
{
    const qint64 done = taken();
    std::erase_if(m_line, [done](const Queued &sound) { return sound.end <= done; });
}

void SdlSound::cutLast()
{
    // Locked, so that the device takes nothing between the emptying and the refill.
    m_sdl->lockAudioDevice(m_device);
    const qint64 done = taken();
    std::vector<Queued> line;
    line.swap(m_line);
    line.pop_back();
    m_sdl->clearQueuedAudio(m_device);
    m_fed = 0;
    for (const Queued &sound : line) {
        const qint64 start = sound.end - sound.samples.size();
        feed(sound.kind, sound.samples.mid(qMax<qint64>(0, done - start)));
    }
    m_sdl->unlockAudioDevice(m_device);
}

bool SdlSound::feed(SoundKind kind, const QByteArray &samples)
{
    if (samples.isEmpty() || m_sdl->queueAudio(m_device, samples.constData(), Uint32(samples.size())) != 0)
        return false;
    m_fed += samples.size();
    m_line.push_back({kind, samples, m_fed});
    return true;
}

void SdlSound::waitForEnd() const
{
    const int soundMs = soundMilliseconds(m_sdl->getQueuedAudioSize(m_device), m_spec);
    const int bufferMs = bufferMilliseconds(m_spec);
    // A device that stops taking sound (unplugged, stalled) cannot hold the board longer than this.
    const QDeadlineTimer deadline(soundMs + bufferMs);
    while (m_sdl->getQueuedAudioSize(m_device) > 0 && !deadline.hasExpired())
        QThread::msleep(kQueuePollMs);
    // The queue is empty once the device has taken the last buffer; it is heard after that.
    QThread::msleep(qMin<qint64>(bufferMs, deadline.remainingTime()));
}
