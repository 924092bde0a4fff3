#include "teacher/lesson_files.h"
#include "game/words.h"
#include "platform/aside_names.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/lesson_aside.h"
#include "platform/lesson_folders.h"
#include "platform/picture_loader.h"
#include "platform/recording_lookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CardPlace placeOf(const QString &listedName)
{
    const qsizetype slash = listedName.indexOf(u'/');
    if (slash < 0)
        return {QString(), listedName};
    return {listedName.left(slash), listedName.mid(slash + 1)};
}

QString listedName(const QString &lesson, const QString &name)
{
    return lesson.isEmpty() ? name : lesson + u'/' + name;
}

namespace LessonFiles {
namespace {
const QString Unchanged = QStringLiteral(" Le lezioni sono rimaste com'erano.");
constexpr mode_t NewFileMode = 0644;

FileChange done()
{
    return FileChange{true, QString()};
}

FileChange failed(const QString &message)
{
    return FileChange{false, message};
}

QString failure(int error, const QString &what)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Non si può scrivere nella cartella delle parole: %1 non è riuscito.").arg(what) +
               Unchanged;
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Il disco è pieno: %1 non è riuscito.").arg(what) + Unchanged;
    case ENOENT:
        return QStringLiteral("%1 non è riuscito: un file o una cartella non c'è più.").arg(what) + Unchanged;
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("%1 non è riuscito: c'è già un file o una cartella con quel nome.").arg(what) +
               Unchanged;
    default:
        return QStringLiteral("%1 non è riuscito (%2).").arg(what, QString::fromLocal8Bit(std::strerror(error))) +
               Unchanged;
    }
}

QString folderOf(const QString &root, const QString &lesson)
{
    return lesson.isEmpty() ? QDir::cleanPath(root) : QDir(root).filePath(lesson);
}

QByteArray pathOf(const QString &folder, const QString &name)
{
    return fileSystemPath(QDir(folder).filePath(name));
}

// Where a file goes in another folder: under the bytes of its own name, so that
// a name in Windows-1252 stays as it is written.
QByteArray movedInto(const QString &folder, const QByteArray &from)
{
    return fileSystemPath(QDir::cleanPath(folder)) + from.mid(from.lastIndexOf('/'));
}

QStringList listed(const QString &folder, const char *pattern)
{
    FileList list(QString::fromLatin1(pattern));
    list.setPath(folder);
    return list.names();
}

QString wordOf(const QString &pictureName, const QString &separator)
{
    const QString stem = pictureStem(pictureName);
    const std::optional<Syllables> parts = splitWord(stem, separator);
    return parts ? parts->left + parts->right : stem;
}

bool sameWord(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList recordingsOf(const QString &folder, const QString &word)
{
    QStringList found;
    for (const QString &name : listed(folder, RecordingPattern))
        if (sameWord(recordingStem(name), word))
            found << name;
    return found;
}

bool hasPictureOf(const QString &folder, const QString &word, const QString &separator, const QString &except = {})
{
    const QStringList pictures = listed(folder, PicturePattern);
    return std::any_of(pictures.cbegin(), pictures.cend(), [&](const QString &name) {
        return name != except && sameWord(wordOf(name, separator), word);
    });
}

std::optional<QByteArray> contentOf(const QByteArray &path)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// File system steps taken in turn and all undone when one fails.
class Steps
{
public:
    Steps() = default;
    Steps(const Steps &) = delete;
    Steps &operator=(const Steps &) = delete;
    ~Steps()
    {
        if (!m_kept)
            undo();
    }

    // Renames without replacing anything; false with errno set.
    bool move(const QByteArray &from, const QByteArray &to)
    {
        if (!renameNew(from, to))
            return false;
        m_moves.append({from, to});
        return true;
    }

    // A second name for a file, undone by removing it.
    bool link(const QByteArray &from, const QByteArray &to)
    {
        if (::link(from.constData(), to.constData()) == 0) {
            m_made << to;
            return true;
        }
        // A file system without hard links (a FAT memory stick) or a file not ours to link: a copy serves.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK)
            return copy(from, to);
        return false;
    }

    // A hidden name in the same folder, or in another of the same disk, to be deleted when all went well.
    bool setAside(const QByteArray &path, QByteArray folder = QByteArray())
    {
        if (folder.isEmpty())
            folder = path.left(path.lastIndexOf('/'));
        folder += '/';
        for (int attempt = 0;; ++attempt) {
            const QByteArray hidden = folder + hiddenName(attempt);
            if (move(path, hidden)) {
                m_aside << hidden;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
    }

    // Written under a hidden name and then given its own, so that a kill never leaves part of a file under it.
    bool copy(const QByteArray &from, const QByteArray &to)
    {
        const std::optional<QByteArray> bytes = contentOf(from);
        if (!bytes) {
            errno = EACCES;
            return false;
        }
        const QByteArray folder = to.left(to.lastIndexOf('/') + 1);
        int fd = -1;
        for (int attempt = 0; fd < 0; ++attempt) {
            const QByteArray hidden = folder + hiddenName(attempt);
            fd = ::open(hidden.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
            if (fd < 0 && errno != EEXIST)
                return false;
            if (fd >= 0)
                m_made << hidden;
        }
        qsizetype written = 0;
        while (written < bytes->size()) {
            const ssize_t n = ::write(fd, bytes->constData() + written, size_t(bytes->size() - written));
            if (n < 0) {
                const int error = errno;
                ::close(fd);
                errno = error;
                return false;
            }
            written += n;
        }
        if (::fsync(fd) != 0 || ::close(fd) != 0 || !renameNew(m_made.last(), to))
            return false;
        m_made.last() = to;
        return true;
    }

    bool makeFolder(const QByteArray &path)
    {
        if (::mkdir(path.constData(), NewLessonFolderMode) != 0)
            return false;
        m_folders << path;
        return true;
    }

    // Everything stays; what was set aside goes.
    void keep()
    {
        m_kept = true;
        for (const QByteArray &hidden : std::as_const(m_aside))
            ::unlink(hidden.constData());
    }

private:
    struct Move
    {
        QByteArray from;
        QByteArray to;
    };

    static bool renameNew(const QByteArray &from, const QByteArray &to)
    {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL)
            return false;
        // A file system without the flag: look first.
        struct stat status;
        if (::lstat(to.constData(), &status) == 0) {
            errno = EEXIST;
            return false;
        }
        return ::rename(from.constData(), to.constData()) == 0;
    }

    static QByteArray hiddenName(int attempt)
    {
        return AsideNames::Prefix + QByteArray::number(QCoreApplication::applicationPid()) + '-' +
               QByteArray::number(attempt);
    }

    void undo()
    {
        for (const QByteArray &made : std::as_const(m_made))
            ::unlink(made.constData());
        for (auto move = m_moves.crbegin(); move != m_moves.crend(); ++move)
            ::rename(move->to.constData(), move->from.constData());
        for (const QByteArray &folder : std::as_const(m_folders))
            ::rmdir(folder.constData());
    }

    QList<Move> m_moves;
    QList<QByteArray> m_aside;
    QList<QByteArray> m_made;
    QList<QByteArray> m_folders;
    bool m_kept = false;
};

// Whether any picture other than the one moved speaks by the folder's recording of the word.
bool voiceShared(const QString &root, const CardPlace &card, const QString &word, const QString &separator)
{
    const QString folder = folderOf(root, card.lesson);
    if (hasPictureOf(folder, word, separator, card.name))
        return true;
    if (!card.lesson.isEmpty())
        return false;
    // The words folder's recording speaks for every lesson's word that has none of its own.
    FileList pictures(QString::fromLatin1(PicturePattern));
    for (const QString &lesson : lessonFolders(root, pictures))
        if (hasPictureOf(folderOf(root, lesson), word, separator) && recordingsOf(folderOf(root, lesson), word).isEmpty())
            return true;
    return false;
}
}

FileChange make(const QString &root, const QString &name)
{
    const QString what = QStringLiteral("Creare la lezione %1").arg(name);
    if (::mkdir(pathOf(root, name).constData(), NewLessonFolderMode) != 0)
        return failed(failure(errno, what));
    return done();
}

FileChange rename(const QString &root, const QStringList &from, const QStringList &to)
{
    // Held until the lessons have their new names: a start meanwhile leaves them be.
    const LessonChangeLock lock(root);
    Steps steps;
    // Through hidden names first, so that lessons may take each other's names.
    QList<QByteArray> hidden;
    for (qsizetype i = 0; i < from.size(); ++i) {
        const QString what = QStringLiteral("Rinominare la lezione %1").arg(from.at(i));
        if (from.at(i) == to.at(i)) {
            hidden << QByteArray();
            continue;
        }
        // Named after the lesson, so that one a killed reorder leaves hidden can be told and brought back.
        // Its name kept as the bytes on disk, so that one in any encoding comes back as it was.
        const QByteArray current = pathOf(root, from.at(i));
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray aside = current.left(slash + 1) +
                                 AsideNames::lessonAside(QCoreApplication::applicationPid(), current.mid(slash + 1));
        if (!steps.move(current, aside))
            return failed(failure(errno, what));
        hidden << aside;
    }
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (hidden.at(i).isEmpty())
            continue;
        if (!steps.move(hidden.at(i), pathOf(root, to.at(i))))
            return failed(failure(errno, QStringLiteral("Rinominare la lezione %1 in %2").arg(from.at(i), to.at(i))));
    }
    steps.keep();
    return done();
}

QStringList sameWords(const QString &root, const QString &lesson, const QString &separator)
{
    const QString folder = folderOf(root, lesson);
    QStringList words;
    for (const QString &name : listed(folder, PicturePattern)) {
        const QString word = wordOf(name, separator);
        if (hasPictureOf(root, word, separator) && !words.contains(toDisplayCase(word)))
            words << toDisplayCase(word);
    }
    return words;
}

FileChange remove(const QString &root, const QString &lesson, const QString &separator, SameWord same)
{
    const QString folder = folderOf(root, lesson);
    const QString what = QStringLiteral("Eliminare la lezione %1").arg(lesson);
    if (!subfolderNames(folder).isEmpty())
        return failed(QStringLiteral("La lezione %1 contiene altre cartelle: spostale altrove, poi eliminala.")
                          .arg(lesson) + Unchanged);
    const QStringList clashes = sameWords(root, lesson, separator);
    const auto clashing = [&clashes](const QString &word) {
        return std::any_of(clashes.cbegin(), clashes.cend(), [&](const QString &c) { return sameWord(c, word); });
    };
    Steps steps;
    // The losing side of each word found on both.
    const QString loser = same == SameWord::KeepFolders ? folder : QDir::cleanPath(root);
    const QString winner = same == SameWord::KeepFolders ? QDir::cleanPath(root) : folder;
    // Set aside beside the lesson: its folder is to be removed.
    const QByteArray aside = fileSystemPath(QDir::cleanPath(root));
    for (const QString &name : listed(loser, PicturePattern))
        if (clashing(wordOf(name, separator)) && !steps.setAside(pathOf(loser, name), aside))
            return failed(failure(errno, what));
    for (const QString &name : listed(loser, RecordingPattern))
        // A voice goes only for the one the word kept brings: a word never loses its voice.
        if (clashing(recordingStem(name)) && !recordingsOf(winner, recordingStem(name)).isEmpty()
            && !steps.setAside(pathOf(loser, name), aside))
            return failed(failure(errno, what));
    // Every ordinary file left goes to the words folder; one whose name is taken there stops it. Pictures
    // go last: a kill part-way leaves no picture in the words folder whose recording is still in the lesson.
    QStringList files = FileList::listing(folder);
    const QStringList pictures = listed(folder, PicturePattern);
    std::stable_partition(files.begin(), files.end(), [&pictures](const QString &name) { return !pictures.contains(name); });
    for (const QString &name : std::as_const(files)) {
        const QByteArray from = pathOf(folder, name);
        if (::access(from.constData(), F_OK) != 0)
            continue;
        if (!steps.move(from, movedInto(root, from))) {
            const int error = errno;
            // The same file on both sides: the words folder's serves.
            if (error == EEXIST && contentOf(from) == contentOf(movedInto(root, from))) {
                if (steps.setAside(from, aside))
                    continue;
                return failed(failure(errno, what));
            }
            if (error == EEXIST)
                return failed(QStringLiteral("Nella cartella delle parole c'è già un file %1: la lezione %2 non è "
                                             "stata eliminata.")
                                  .arg(name, lesson) + Unchanged);
            return failed(failure(error, what));
        }
    }
    if (::rmdir(fileSystemPath(folder).constData()) != 0) {
        if (errno == ENOTEMPTY || errno == EEXIST)
            return failed(QStringLiteral("La cartella della lezione %1 contiene anche file nascosti: la lezione non è "
                                         "stata eliminata.")
                              .arg(lesson) + Unchanged);
        return failed(failure(errno, what));
    }
    steps.keep();
    return done();
}

FileChange moveWord(const QString &root, const CardPlace &card, const QString &toLesson, const QString &separator)
{
    const QString from = folderOf(root, card.lesson);
    const QString to = folderOf(root, toLesson);
    const QString word = wordOf(card.name, separator);
    const QString shown = toDisplayCase(word);
    const QString target = toLesson.isEmpty() ? QStringLiteral("nella cartella delle parole")
                                              : QStringLiteral("nella lezione %1").arg(toLesson);
    const QString what = QStringLiteral("Spostare la parola %1").arg(shown);
    if (card.lesson == toLesson)
        return done();
    if (::access(pathOf(from, card.name).constData(), F_OK) != 0)
        return failed(QStringLiteral("La parola %1 non c'è più.").arg(shown) + Unchanged);
    if (hasPictureOf(to, word, separator))
        return failed(QStringLiteral("%1 c'è già una parola %2: non è stata spostata, per non perdere l'una o "
                                     "l'altra.")
                          .arg(target.left(1).toUpper() + target.mid(1), shown));
    const QStringList voices = recordingsOf(from, word);
    const QStringList targetVoices = recordingsOf(to, word);
    // One voice a word: a different recording already there would silence the one that comes.
    bool sameVoice = !voices.isEmpty() && !targetVoices.isEmpty();
    for (const QString &voice : voices)
        for (const QString &there : targetVoices)
            sameVoice = sameVoice && contentOf(pathOf(from, voice)) == contentOf(pathOf(to, there));
    if (!voices.isEmpty() && !targetVoices.isEmpty() && !sameVoice)
        return failed(QStringLiteral("%1 c'è già una registrazione diversa della parola %2: la parola non è stata "
                                     "spostata.")
                          .arg(target.left(1).toUpper() + target.mid(1), shown));
    const bool shared = voiceShared(root, card, word, separator);
    Steps steps;
    // The voice is in the target before the picture, and leaves the source after it: a kill at any step
    // leaves the picture with its voice, at worst a recording in both folders.
    if (!sameVoice)
        for (const QString &voice : voices)
            if (shared ? !steps.copy(pathOf(from, voice), movedInto(to, pathOf(from, voice)))
                       : !steps.link(pathOf(from, voice), movedInto(to, pathOf(from, voice))))
                return failed(failure(errno, what));
    if (!steps.move(pathOf(from, card.name), movedInto(to, pathOf(from, card.name))))
        return failed(failure(errno, what));
    if (!shared)
        for (const QString &voice : voices)
            if (!steps.setAside(pathOf(from, voice)))
                return failed(failure(errno, what));
    steps.keep();
    return done();
}
}
