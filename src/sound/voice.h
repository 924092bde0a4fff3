#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class FileList;
class Sound;

// The game's sounds: spoken words from the picture folder's recordings, the
// praise phrase and the built-in pop, silenced by the mute toggle.
class Voice
{
public:
    // recordings: the sound file list, listed when the board loads and again at each deal.
    // muted: whether the mute toggle is down.
    Voice(Sound &sound, const FileList &recordings, std::function<bool()> muted);

    // An output device exists and the mute toggle is up.
    bool SoundEnabled() const;
    // An output device exists, whatever the mute toggle says.
    bool hasOutputDevice() const;
    // The full path of a word's recording in the folder its picture came from; empty when none.
    using FolderRecording = std::function<QString(const QString &pictureFolder, const QString &word)>;
    void setFolderRecording(FolderRecording lookup) { m_folderRecording = std::move(lookup); }

    // Plays the recording whose stem equals the word, ignoring case; the first in
    // list order wins. Silent when sound is off or no recording matches.
    void SpeakWord(const QString &word, bool wait);
    // As SpeakWord, looking first in the folder the word's picture came from (its
    // lesson), so that a word in two lessons speaks with its own lesson's voice.
    void SpeakWordFrom(const QString &pictureFolder, const QString &word, bool wait);
    // Plays the pop; callers make their own sound test first.
    void PlayPop(bool wait);

    // The pop, the bytes of the resource "POP" of type "WAVE".
    static QByteArray PopSound();

private:
    Sound &m_sound;
    const FileList &m_recordings;
    std::function<bool()> m_muted;
    FolderRecording m_folderRecording;
};
