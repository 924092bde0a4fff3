#pragma once
#include "game/words.h"
#include "teacher/stored_picture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The outcome of a change to the collection; message (Italian) says what went
// wrong when it failed, and then the folder is exactly as it was.
struct FileChange
{
    bool ok = false;
    QString message;
};

enum class Overwrite { Refuse, Replace };

// Every change a teacher makes to a collection folder. Each is atomic: new
// content is written to hidden files in the folder first, then the files are
// renamed into place, and a failure at any step renames back what was moved,
// so nothing is ever half written. Files are found by their bytes, so a name in
// Windows-1252 is renamed and removed like any other.
class WordFiles
{
public:
    WordFiles(QString folder, QString separator);

    // A picture (any extension, any split) or a recording of the same whole word exists already.
    bool wordExists(const QString &word) const;
    // The word has a recording, in any spelling of its name.
    bool hasRecording(const QString &word) const;

    // Picture LEFT-RIGHT.ext and, when wav is not empty, WORD.wav. An existing
    // word is refused unless replaced: then its pictures go, and its recordings
    // only when wav brings a new one.
    FileChange addWord(const Syllables &syllables, const StoredPicture &picture, const QByteArray &wav,
                       Overwrite overwrite);
    // The picture takes the new split and/or word. Another word takes newVoice
    // as its recording, or, when newVoice is empty, the old word's recording
    // under its new name. A word that another picture or recording has is
    // refused unless replaced; its recording stays where nothing replaces it.
    FileChange renameWord(const QString &pictureName, const Syllables &to, const QByteArray &newVoice,
                          Overwrite overwrite);
    // The picture, and its word's recordings when no other picture has the word.
    FileChange deleteWord(const QString &pictureName);
    // The picture's new content; a new extension replaces the old file.
    FileChange replacePicture(const QString &pictureName, const StoredPicture &picture);
    // The recording the game speaks for the picture's word, or WORD.wav when it has none.
    FileChange replaceVoice(const QString &pictureName, const QByteArray &wav);
    // COMPLIMENTI.WAV, the praise at the end of a round.
    FileChange savePraise(const QByteArray &wav);

private:
    QStringList pictures() const;
    QStringList recordings() const;
    QString wordOf(const QString &pictureName) const;
    QString checkSyllables(const Syllables &syllables) const;

    QString m_folder;
    QString m_separator;
};
