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
    play(readWavFile(path).value_or(QByteArray()), wait);
}

void SdlSound::playMemory(const QByteArray &wav, bool wait)
{
    play(wav, wait);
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

void SdlSound::play(const QByteArray &image, bool wait)
{
    if (!openDevice())
        return;
    const std::optional<QByteArray> samples = toDeviceFormat(*m_sdl, image, m_spec);
    // Every new sound stops the one still playing, even one that turns out silent.
    m_sdl->clearQueuedAudio(m_device);
    if (!samples || m_sdl->queueAudio(m_device, samples->constData(), Uint32(samples->size())) != 0)
        return;
    m_sdl->pauseAudioDevice(m_device, 0);
    if (wait)
        waitForEnd(soundMilliseconds(samples->size(), m_spec));
}

void SdlSound::waitForEnd(int soundMs) const
{
    const int bufferMs = bufferMilliseconds(m_spec);
    // A device that stops taking sound (unplugged, stalled) cannot hold the board longer than this.
    const QDeadlineTimer deadline(soundMs + bufferMs);
    while (m_sdl->getQueuedAudioSize(m_device) > 0 && !deadline.hasExpired())
        QThread::msleep(kQueuePollMs);
    // The queue is empty once the device has taken the last buffer; it is heard after that.
    QThread::msleep(qMin<qint64>(bufferMs, deadline.remainingTime()));
}
