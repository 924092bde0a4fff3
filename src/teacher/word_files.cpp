/*
 * Makes every change a teacher can make to a collection folder as one all-or-nothing group of
 * renames. Each WordFiles method lists the folder's pictures and recordings, matches words
 * case-insensitively, and queues its removals, writes and renames on a FolderChange before a
 * single commit. FolderChange writes new content to hidden files and reserves hidden names for
 * files to be set aside. Its first failure is kept and turns later steps into no-ops. commit moves
 * the old files aside, then moves the new ones into place, and renames back in reverse on any
 * failure. The destructor deletes the hidden names still tracked, taking the old content with
 * them.
 */
#include "teacher/word_files.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/picture_loader.h"
#include "platform/recording_lookup.h"
#include "platform/recording_rules.h"
#include "teacher/word_entry.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Hidden, so that neither the game nor the window lists a file being written or set aside.
constexpr char StagingTemplate[] = "/.bolmarindo-XXXXXX";
// mkstemp creates files readable only by their owner. Staged files get this mode before they are
// renamed into place.
constexpr mode_t NewFileMode = 0644;

FileChange done()
{
    return FileChange{true, QString()};
}

FileChange failed(const QString &message)
{
    return FileChange{false, message};
}

QString vanished(const QString &name)
{
    return QStringLiteral("Il file %1 non c'è più nella raccolta.").arg(name);
}

// What a failed system call means to the teacher.
QString systemFailure(int error, const QString &name, const QString &folder)
{
    // Appended to every message, because each failure reported here comes before or after an
    // undone commit.
    const QString unchanged = QStringLiteral(" La raccolta è rimasta com'era.");
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Il disco è pieno: %1 non è stato salvato.").arg(name) + unchanged;
    case EFBIG:
        return QStringLiteral("Il file %1 è più grande di quanto il disco consenta.").arg(name) + unchanged;
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Non si può scrivere nella cartella %1.").arg(folder) + unchanged;
    case ENOTDIR:
        return QStringLiteral("La cartella %1 non c'è o non è una cartella.").arg(folder) + unchanged;
    case ENOENT:
        return QStringLiteral("%1 non c'è più nella cartella %2.").arg(name, folder) + unchanged;
    default:
        return QStringLiteral("Non si è riusciti a cambiare %1 (%2).").arg(name, QString::fromLocal8Bit(std::strerror(error)))
            + unchanged;
    }
}

bool existsAt(const QByteArray &path)
{
    struct stat status;
    // lstat does not follow links, so a dangling symbolic link still counts as an existing name.
    return ::lstat(path.constData(), &status) == 0;
}

// A set of file changes in one folder made all together or not at all.
// Staging writes new content to hidden files and reserves hidden names for the
// files to be set aside; nothing visible changes until commit, which sets the
// old files aside, renames the new ones into place and, on any failure, renames
// everything back.
class FolderChange
{
public:
    explicit FolderChange(const QString &folder)
        : m_folder(QDir::toNativeSeparators(QDir::cleanPath(folder))), m_folderBytes(QFile::encodeName(m_folder))
    {
        // No folder would mean the file system's root.
        if (m_folder.isEmpty())
            m_failure = QStringLiteral("Non è indicata la cartella della raccolta.");
    }

    ~FolderChange()
    {
        // After a successful commit, the set-aside old files sit at hidden names and are deleted
        // here, along with reserved names and staged files never used. The hidden name of a placed
        // file is already gone, so its unlink simply fails.
        for (const QByteArray &hidden : std::as_const(m_hidden))
            ::unlink(hidden.constData());
    }

    FolderChange(const FolderChange &) = delete;
    FolderChange &operator=(const FolderChange &) = delete;

    // The file the name lists, by its bytes.
    QByteArray listedPath(const QString &name) const { return fileSystemPath(m_folder + QDir::separator() + name); }

    // The name will hold these bytes.
    bool write(const QString &name, const QByteArray &bytes)
    {
        const std::optional<QByteArray> staged = stage(name, bytes);
        if (!staged)
            return false;
        return place(*staged, name);
    }

    // The listed file will be gone.
    bool remove(const QString &name) { return setAside(listedPath(name), name).has_value(); }

    // The listed file will have the new name.
    bool rename(const QString &name, const QString &newName)
    {
        // A rename becomes two moves at commit: the file goes to a hidden name and then to the new
        // name. A file already at the new name can then be set aside first.
        const QByteArray from = listedPath(name);
        if (!existsAt(from))
            return fail(ENOENT, name);
        // Renaming a file to the path it already has changes nothing.
        if (from == targetPath(newName))
            return true;
        const std::optional<QByteArray> hidden = setAside(from, name);
        return hidden && place(*hidden, newName);
    }

    FileChange commit()
    {
        // After an earlier failure nothing on disk is touched. The destructor removes whatever was
        // staged.
        if (!m_failure.isEmpty())
            return failed(m_failure);
        QList<Move> doneMoves;
        const auto undo = [this, &doneMoves] {
            // Moves are undone newest first, so each file returns through the same names it
            // passed.
            for (auto move = doneMoves.crbegin(); move != doneMoves.crend(); ++move)
                // Should a file not go back, its hidden copy is kept rather than lost.
                if (::rename(move->to.constData(), move->from.constData()) != 0)
                    m_hidden.removeAll(move->to);
        };
        // Old files leave first, so every target name is free before any placement takes it.
        for (const Aside &aside : std::as_const(m_aside)) {
            if (::rename(aside.original.constData(), aside.hidden.constData()) != 0) {
                const int error = errno;
                undo();
                return failed(systemFailure(error, aside.name, m_folder));
            }
            doneMoves << Move{aside.original, aside.hidden};
        }
        for (const Placement &placement : std::as_const(m_placements)) {
            if (::rename(placement.from.constData(), placement.to.constData()) != 0) {
                const int error = errno;
                undo();
                return failed(systemFailure(error, placement.name, m_folder));
            }
            doneMoves << Move{placement.from, placement.to};
        }
        // What was set aside and not placed again is the old content: gone with the hidden names.
        syncFolder();
        return done();
    }

private:
    // original is the file to move, hidden is the name reserved for it, and name is the teacher's
    // name used in messages.
    struct Aside
    {
        QByteArray original;
        QByteArray hidden;
        QString name;
    };
    struct Placement
    {
        QByteArray from;
        QByteArray to;
        QString name;
    };
    // A rename that commit has done, undone by renaming to back to from.
    struct Move
    {
        QByteArray from;
        QByteArray to;
    };

    QByteArray targetPath(const QString &name) const { return m_folderBytes + '/' + QFile::encodeName(name); }

    // Only the first failure is recorded. The false return lets callers return this call directly.
    bool fail(int error, const QString &name)
    {
        if (m_failure.isEmpty())
            m_failure = systemFailure(error, name, m_folder);
        return false;
    }

    // A new hidden file in the folder, open for writing; -1 on failure.
    int createHidden(QByteArray *path)
    {
        QByteArray pattern = m_folderBytes + StagingTemplate;
        // mkstemp replaces the trailing X's in pattern in place and creates a new file. The name
        // is recorded so the destructor can delete it.
        const int descriptor = ::mkstemp(pattern.data());
        if (descriptor >= 0) {
            *path = pattern;
            m_hidden << pattern;
        }
        return descriptor;
    }

    std::optional<QByteArray> stage(const QString &name, const QByteArray &bytes)
    {
        if (!m_failure.isEmpty())
            return std::nullopt;
        QByteArray path;
        const int descriptor = createHidden(&path);
        if (descriptor < 0) {
            // Nothing at the folder's path: the folder is missing, not the file.
            fail(errno == ENOENT ? ENOTDIR : errno, name);
            return std::nullopt;
        }
        // fchmod must run before the data goes in, and fsync puts the content on disk before any
        // rename can expose it. errno is read before close can change it.
        const bool written = ::fchmod(descriptor, NewFileMode) == 0 && writeAll(descriptor, bytes)
            && ::fsync(descriptor) == 0;
        const int error = errno;
        ::close(descriptor);
        if (!written) {
            fail(error, name);
            return std::nullopt;
        }
        return path;
    }

    static bool writeAll(int descriptor, const QByteArray &bytes)
    {
        qsizetype at = 0;
        while (at < bytes.size()) {
            // write may store fewer bytes than asked, so the loop continues from the new offset.
            // An interrupted call is retried, and a zero count fails instead of looping forever.
            // Empty bytes write nothing and succeed.
            const ssize_t count = ::write(descriptor, bytes.constData() + at, size_t(bytes.size() - at));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return false;
            at += count;
        }
        return true;
    }

    // The file at the path moves to a reserved hidden name at commit; that name,
    // or nothing on failure.
    std::optional<QByteArray> setAside(const QByteArray &path, const QString &name)
    {
        if (!m_failure.isEmpty())
            return std::nullopt;
        if (!existsAt(path)) {
            fail(ENOENT, name);
            return std::nullopt;
        }
        // A file set aside twice (by remove and again by place, for example) keeps one hidden name
        // and moves only once at commit.
        for (const Aside &aside : std::as_const(m_aside))
            if (aside.original == path)
                return aside.hidden;
        QByteArray hidden;
        // The reserved name is an empty file that the rename at commit replaces.
        const int descriptor = createHidden(&hidden);
        if (descriptor < 0) {
            fail(errno, name);
            return std::nullopt;
        }
        ::close(descriptor);
        m_aside << Aside{path, hidden, name};
        return hidden;
    }

    // The hidden file takes the name at commit; a file there now (in either
    // spelling of the name) is set aside first.
    bool place(const QByteArray &from, const QString &name)
    {
        const QByteArray occupied = listedPath(name);
        // The file at the name is set aside, so the new one replaces it at commit and it comes
        // back if the commit is undone.
        if (existsAt(occupied) && !setAside(occupied, name))
            return false;
        const QByteArray to = targetPath(name);
        // Two placements on the same name would let the second rename silently overwrite the
        // first, so the second is refused.
        for (const Placement &placement : std::as_const(m_placements))
            if (placement.to == to)
                return fail(EEXIST, name);
        m_placements << Placement{from, to, name};
        return true;
    }

    void syncFolder() const
    {
        const int descriptor = ::open(m_folderBytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor >= 0) {
            ::fsync(descriptor);
            ::close(descriptor);
        }
    }

    QString m_folder;
    QByteArray m_folderBytes;
    // Every hidden path created here, deleted by the destructor unless undo could not restore it.
    QList<QByteArray> m_hidden;
    QList<Aside> m_aside;
    QList<Placement> m_placements;
    // The first failure's message; empty while every step has worked.
    QString m_failure;
};

bool sameWord(const QString &a, const QString &b)
{
    // "gatto" and "GATTO" count as the same word in every match below.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString recordingExtension(const QString &name)
{
    // Whatever follows the stem, so a renamed or copied recording keeps its extension spelled as
    // before.
    return name.mid(recordingStem(name).size());
}

QString checkPicture(const StoredPicture &picture)
{
    const QStringList gamePatterns = QString::fromLatin1(PicturePattern).split(QLatin1Char(';'));
    // The extension must match one of PicturePattern's semicolon-separated patterns, compared as
    // "*." plus the extension in lower case. Empty content is refused too.
    if (picture.bytes.isEmpty() || !gamePatterns.contains(QStringLiteral("*.") + picture.extension.toLower()))
        return QStringLiteral("L'immagine non è in un formato che il gioco legge.");
    return {};
}
}

WordFiles::WordFiles(QString folder, QString separator) : m_folder(std::move(folder)), m_separator(std::move(separator))
{
}

QStringList WordFiles::pictures() const
{
    FileList list(QString::fromLatin1(PicturePattern));
    list.setPath(m_folder);
    return list.names();
}

QStringList WordFiles::recordings() const
{
    FileList list(QString::fromLatin1(RecordingPattern));
    list.setPath(m_folder);
    return list.names();
}

QString WordFiles::wordOf(const QString &pictureName) const
{
    const QString stem = pictureStem(pictureName);
    // A stem that splits at the separator gives the halves joined; otherwise the whole stem is the
    // word.
    if (const auto parts = splitWord(stem, m_separator))
        return parts->left + parts->right;
    return stem;
}

QString WordFiles::checkSyllables(const Syllables &syllables) const
{
    // The syllables must be joined by exactly one character. A syllable holding it, a slash, a NUL
    // or a leading dot is refused, because it could not stand as part of a file name.
    if (m_separator.size() != 1)
        return QStringLiteral("Il separatore delle sillabe nelle impostazioni («%1») non è un solo carattere.")
            .arg(m_separator);
    for (const QString &part : {syllables.left, syllables.right}) {
        if (part.isEmpty())
            return QStringLiteral("Una delle due sillabe è vuota.");
        if (part.contains(m_separator) || part.contains(QLatin1Char('/')) || part.contains(QChar(0))
            || part.startsWith(QLatin1Char('.')))
            return QStringLiteral("La sillaba «%1» non può stare nel nome di un file.").arg(part);
    }
    return {};
}

bool WordFiles::wordExists(const QString &word) const
{
    const QStringList names = pictures();
    if (std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return sameWord(wordOf(name), word); }))
        return true;
    return hasRecording(word);
}

bool WordFiles::hasRecording(const QString &word) const
{
    return findRecording(recordings(), word) >= 0;
}

FileChange WordFiles::addWord(const Syllables &syllables, const StoredPicture &picture, const QByteArray &wav,
                              Overwrite overwrite)
{
    // Checks run in a fixed order: syllables, then picture, then the recording, which is checked
    // only when one is given. The first problem found is reported.
    QString problem = checkSyllables(syllables);
    if (problem.isEmpty())
        problem = checkPicture(picture);
    const QString word = syllables.left + syllables.right;
    if (problem.isEmpty() && !wav.isEmpty())
        problem = recordingRefusal(wav, recordingFileName(word));
    if (!problem.isEmpty())
        return failed(problem);
    if (overwrite == Overwrite::Refuse && wordExists(word))
        return failed(QStringLiteral("La parola %1 c'è già nella raccolta.").arg(toDisplayCase(word)));
    FolderChange change(m_folder);
    // With Replace, every picture of the word goes, whatever its split or extension.
    for (const QString &name : pictures())
        if (sameWord(wordOf(name), word))
            change.remove(name);
    // Without a new voice the word keeps the one it has.
    if (!wav.isEmpty()) {
        for (const QString &name : recordings())
            if (sameWord(recordingStem(name), word))
                change.remove(name);
        change.write(recordingFileName(word), wav);
    }
    // When the new name equals a removed picture's name, place finds that file already set aside
    // and reuses its hidden name.
    change.write(pictureFileName(syllables, m_separator, picture.extension), picture.bytes);
    return change.commit();
}

FileChange WordFiles::renameWord(const QString &pictureName, const Syllables &to, const QByteArray &newVoice,
                                 Overwrite overwrite)
{
    const QStringList names = pictures();
    if (!names.contains(pictureName))
        return failed(vanished(pictureName));
    const QString oldWord = wordOf(pictureName);
    const QString newWord = to.left + to.right;
    QString problem = checkSyllables(to);
    if (problem.isEmpty() && !newVoice.isEmpty())
        problem = recordingRefusal(newVoice, recordingFileName(newWord));
    if (!problem.isEmpty())
        return failed(problem);
    // The new name keeps the old name's extension exactly as spelled.
    const QString newName = to.left + m_separator + to.right + pictureName.mid(pictureStem(pictureName).size());
    // Only a clash with a different picture is refused. Renaming to the same name goes through to
    // the no-op rename.
    if (overwrite == Overwrite::Refuse && newName != pictureName && names.contains(newName))
        return failed(QStringLiteral("C'è già un'immagine di nome %1.").arg(newName));
    FolderChange change(m_folder);
    // When only the split or letter case changes, the recordings are left alone.
    if (!sameWord(oldWord, newWord)) {
        if (overwrite == Overwrite::Refuse && wordExists(newWord))
            return failed(QStringLiteral("La parola %1 c'è già nella raccolta.").arg(toDisplayCase(newWord)));
        for (const QString &name : names)
            if (sameWord(wordOf(name), newWord))
                change.remove(name);
        const QStringList voices = recordings();
        const int oldVoice = findRecording(voices, oldWord);
        const bool oldWordStays = std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
            return name != pictureName && sameWord(wordOf(name), oldWord);
        });
        // The new word's recording is replaced only by one that comes with it.
        if (!newVoice.isEmpty() || oldVoice >= 0)
            for (const QString &name : voices)
                if (sameWord(recordingStem(name), newWord))
                    change.remove(name);
        if (!newVoice.isEmpty()) {
            // The old recording goes only when no other picture still shows the old word.
            if (oldVoice >= 0 && !oldWordStays)
                change.remove(voices.at(oldVoice));
            change.write(recordingFileName(newWord), newVoice);
        } else if (oldVoice >= 0 && !oldWordStays) {
            // With no new voice, the old word's recording moves to the new word's name.
            change.rename(voices.at(oldVoice), newWord + recordingExtension(voices.at(oldVoice)));
        } else if (oldVoice >= 0) {
            // Another picture still says the old word: it keeps its recording, and this one a copy.
            const std::optional<QByteArray> voice =
                readListedFile(m_folder + QDir::separator() + voices.at(oldVoice), kMaxCollectionFileBytes);
            if (!voice)
                return failed(vanished(voices.at(oldVoice)));
            change.write(newWord + recordingExtension(voices.at(oldVoice)), *voice);
        }
    }
    change.rename(pictureName, newName);
    return change.commit();
}

FileChange WordFiles::deleteWord(const QString &pictureName)
{
    const QStringList names = pictures();
    if (!names.contains(pictureName))
        return failed(vanished(pictureName));
    const QString word = wordOf(pictureName);
    FolderChange change(m_folder);
    change.remove(pictureName);
    const bool wordStays = std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
        return name != pictureName && sameWord(wordOf(name), word);
    });
    // Recordings of the word are kept while another picture still shows it.
    if (!wordStays)
        for (const QString &name : recordings())
            if (sameWord(recordingStem(name), word))
                change.remove(name);
    return change.commit();
}

FileChange WordFiles::replacePicture(const QString &pictureName, const StoredPicture &picture)
{
    if (!pictures().contains(pictureName))
        return failed(vanished(pictureName));
    if (const QString problem = checkPicture(picture); !problem.isEmpty())
        return failed(problem);
    // The stem is kept and the new extension is lower-cased. When the name stays the same, write
    // sets the old file aside itself.
    const QString newName = pictureStem(pictureName) + QLatin1Char('.') + picture.extension.toLower();
    FolderChange change(m_folder);
    if (newName != pictureName)
        change.remove(pictureName);
    change.write(newName, picture.bytes);
    return change.commit();
}

FileChange WordFiles::replaceVoice(const QString &pictureName, const QByteArray &wav)
{
    if (!pictures().contains(pictureName))
        return failed(vanished(pictureName));
    const QString word = wordOf(pictureName);
    const QStringList voices = recordings();
    const int voice = findRecording(voices, word);
    // An existing recording is overwritten under its own name. Otherwise a new WORD.wav is made,
    // and it is checked under the name it will have.
    const QString name = voice >= 0 ? voices.at(voice) : recordingFileName(word);
    if (const QString problem = recordingRefusal(wav, name); !problem.isEmpty())
        return failed(problem);
    FolderChange change(m_folder);
    change.write(name, wav);
    return change.commit();
}

FileChange WordFiles::savePraise(const QByteArray &wav)
{
    const QStringList voices = recordings();
    const int praise = findRecording(voices, QString::fromLatin1(PraiseWord));
    // Found like a word's recording, under any spelling of PraiseWord. Only when none exists does
    // COMPLIMENTI.WAV become the name.
    const QString name = praise >= 0 ? voices.at(praise) : QString::fromLatin1(PraiseFileName);
    if (const QString problem = recordingRefusal(wav, name); !problem.isEmpty())
        return failed(problem);
    FolderChange change(m_folder);
    change.write(name, wav);
    return change.commit();
}
