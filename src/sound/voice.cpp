/*
 * Plays the game's sounds through a Sound backend: a word's recording found by name in a file
 * list, an optional per-folder lookup that takes precedence, and the pop held as a Qt resource.
 * The word calls check SoundEnabled first; PlayPop leaves that check to its callers.
 */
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
    // Short-circuit: the mute callback is asked only when the backend reports a device, and the
    // backend is asked on every call.
    return hasOutputDevice() && !m_muted();
}

bool Voice::hasOutputDevice() const
{
    return m_sound.outputDeviceCount() > 0;
}

void Voice::SpeakWord(const QString &word, bool wait)
{
    if (!SoundEnabled())
        return;
    // names() and fullPath() share indexes, so the match's index selects its file.
    const int index = findRecording(m_recordings.names(), word);
    if (index >= 0)
        m_sound.playFile(m_recordings.fullPath(index), wait);
}

void Voice::SpeakWordFrom(const QString &pictureFolder, const QString &word, bool wait)
{
    if (!SoundEnabled())
        return;
    // Without a lookup, or when it finds nothing, the shared recording list is used, and SpeakWord
    // checks SoundEnabled again.
    const QString own = m_folderRecording ? m_folderRecording(pictureFolder, word) : QString();
    if (own.isEmpty())
        SpeakWord(word, wait);
    else
        m_sound.playFile(own, wait);
}

void Voice::PlayPop(bool wait)
{
    m_sound.playMemory(PopSound(), wait);
}

QByteArray Voice::PopSound()
{
    // Read once and kept, as the pops of a deal come one after another.
    static const QByteArray pop = [] {
        // A resource that cannot be opened leaves an empty pop for the rest of the run.
        QFile resource(QStringLiteral(":/resources/pop.wav"));
        return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    }();
    return pop;
}
