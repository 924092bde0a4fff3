#include "teacher/voice_recorder.h"

#include "sound/sdl_library.h"
#include "sound/wav_conversion.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int kLevelIntervalMs = 30;
// About 23 ms: the level meter moves at each of its ticks.
constexpr Uint16 kCaptureBufferFrames = 512;
constexpr double kFullScale = 32768;
// The game refuses longer sounds; what comes after is not kept.
constexpr qsizetype kMaxRecordingSamples = qsizetype(kMaxSoundSeconds) * VoiceRate;
// SDL's stand-in driver lists a capture device that only ever gives silence.
constexpr const char *kSilentDriver = "dummy";

QString noLibrary()
{
    return QStringLiteral("Non si può registrare: manca la libreria del suono (SDL2).");
}

QString audioDoesNotStart()
{
    return QStringLiteral("Non si può registrare: l'audio del computer non si avvia.");
}

QString noMicrophone()
{
    return QStringLiteral("Non si può registrare: non c'è nessun microfono.");
}

QString cannotOpen(const char *detail)
{
    return QStringLiteral("Il microfono non si apre (%1).").arg(QString::fromUtf8(detail));
}

QString microphoneLost()
{
    return QStringLiteral("Il microfono si è scollegato durante la registrazione: la registrazione è persa.");
}

// Once SDL's audio has started: why there is nothing to record from, or nothing.
QString missingCapture(const SdlAudioFunctions &sdl)
{
    const char *driver = sdl.getCurrentAudioDriver();
    // A count of -1 is a driver that cannot list its devices; its default one may still open.
    if ((driver && std::strcmp(driver, kSilentDriver) == 0) || sdl.getNumAudioDevices(1) == 0)
        return noMicrophone();
    return {};
}

bool startAudio(const SdlAudioFunctions &sdl)
{
    // The program's own handlers decide what Ctrl+C and a closing terminal do.
    sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return sdl.initSubSystem(SDL_INIT_AUDIO) == 0;
}

} // namespace

VoiceRecorder::VoiceRecorder(QObject *parent)
    : QObject(parent)
{
    m_poll.setInterval(kLevelIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &VoiceRecorder::poll);
}

VoiceRecorder::VoiceRecorder(const SdlAudioFunctions &sdl, QObject *parent)
    : VoiceRecorder(parent)
{
    m_sdl = &sdl;
}

VoiceRecorder::~VoiceRecorder()
{
    close();
}

QString VoiceRecorder::unavailableReason()
{
    const SdlAudioFunctions *sdl = sdlAudio();
    if (!sdl)
        return noLibrary();
    if (!startAudio(*sdl))
        return audioDoesNotStart();
    const QString reason = missingCapture(*sdl);
    sdl->quitSubSystem(SDL_INIT_AUDIO);
    return reason;
}

bool VoiceRecorder::start()
{
    if (recording())
        return true;
    m_failure.clear();
    m_samples.clear();
    // SDL is loaded at the first recording, not when the window is built.
    if (!m_sdl)
        m_sdl = sdlAudio();
    if (!m_sdl)
        return fail(noLibrary());
    if (!startAudio(*m_sdl))
        return fail(audioDoesNotStart());
    m_audioStarted = true;
    if (const QString reason = missingCapture(*m_sdl); !reason.isEmpty())
        return fail(reason);
    SDL_AudioSpec wanted{};
    wanted.freq = VoiceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kCaptureBufferFrames;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts whatever the microphone gives.
    m_device = m_sdl->openAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (m_device == 0)
        return fail(cannotOpen(m_sdl->getError()));
    m_sdl->pauseAudioDevice(m_device, 0);
    m_poll.start();
    return true;
}

QString VoiceRecorder::failure() const
{
    return m_failure;
}

bool VoiceRecorder::recording() const
{
    return m_device != 0;
}

VoiceSamples VoiceRecorder::stop()
{
    if (!recording())
        return {};
    take();
    close();
    return std::exchange(m_samples, {});
}

bool VoiceRecorder::fail(const QString &reason)
{
    close();
    m_failure = reason;
    return false;
}

void VoiceRecorder::poll()
{
    // SDL marks a device that went away (unplugged, its server gone) as stopped.
    if (m_sdl->getAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED) {
        close();
        m_samples.clear();
        m_failure = microphoneLost();
        emit deviceLost();
        return;
    }
    if (const std::optional<double> level = take())
        emit levelChanged(*level);
}

std::optional<double> VoiceRecorder::take()
{
    const Uint32 queued = m_sdl->getQueuedAudioSize(m_device);
    if (queued < sizeof(qint16))
        return std::nullopt;
    VoiceSamples taken(qsizetype(queued / sizeof(qint16)));
    const Uint32 got = m_sdl->dequeueAudio(m_device, taken.data(), Uint32(taken.size() * sizeof(qint16)));
    taken.resize(qsizetype(got / sizeof(qint16)));
    if (taken.isEmpty())
        return std::nullopt;
    int peak = 0;
    for (const qint16 sample : taken)
        peak = std::max(peak, std::abs(int(sample)));
    m_samples.append(taken.first(std::min(taken.size(), kMaxRecordingSamples - m_samples.size())));
    return peak / kFullScale;
}

void VoiceRecorder::close()
{
    m_poll.stop();
    if (m_device != 0) {
        m_sdl->closeAudioDevice(m_device);
        m_device = 0;
    }
    if (m_audioStarted) {
        m_sdl->quitSubSystem(SDL_INIT_AUDIO);
        m_audioStarted = false;
    }
}
