#include "sound/voice.h"

#include "platform/file_list.h"
#include "platform/recording_lookup.h"
#include "sound/sound.h"

#include <QFile>

Voice::Voice(Sound &sound, const FileList &recordings, std::function<bool()> muted)
    : m_sound(sound), m_recordings(recordings), m_muted(std::move(muted))
{
}

bool Voice::SoundEnabled() const
{
    return hasOutputDevice() && !m_muted();
}

bool Voice::hasOutputDevice() const
{
    return m_sound.outputDeviceCount() > 0;
}

int Voice::SpeakWord(const QString &word, bool wait)
{
    if (!SoundEnabled())
        return 0;
    const int index = findRecording(m_recordings.names(), word);
    return index >= 0 ? m_sound.queueFile(m_recordings.fullPath(index), SoundKind::Word, wait) : 0;
}

int Voice::SpeakWordFrom(const QString &pictureFolder, const QString &word, bool wait)
{
    if (!SoundEnabled())
        return 0;
    const QString own = m_folderRecording ? m_folderRecording(pictureFolder, word) : QString();
    return own.isEmpty() ? SpeakWord(word, wait) : m_sound.queueFile(own, SoundKind::Word, wait);
}

int Voice::PlayPop(bool wait)
{
    return m_sound.queueMemory(PopSound(), SoundKind::Pop, wait);
}

void Voice::silence()
{
    m_sound.clearQueue();
}

QByteArray Voice::PopSound()
{
    // Read once and kept, as the pops of a deal come one after another.
    static const QByteArray pop = [] {
        QFile resource(QStringLiteral(":/resources/pop.wav"));
        return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    }();
    return pop;
}
