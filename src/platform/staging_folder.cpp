#include "platform/staging_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// mkdtemp's part of a staging name: six letters or digits.
constexpr qsizetype UniquePartLength = 6;
// Names tried before a staging folder is given up, as mkdtemp tries.
constexpr int UniqueNameTries = 100;
// A staging folder is this copy's own until it is put in place.
constexpr mode_t PrivateFolderMode = 0700;

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

QByteArray stagingPrefix(const QByteArray &folderName)
{
    return '.' + folderName + '-';
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Removes an entry of an open folder and, for a folder, all it holds; links are
// removed, never followed.
void removeTree(int parent, const char *name)
{
    const int descriptor = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        ::unlinkat(parent, name, 0);
        return;
    }
    DIR *dir = ::fdopendir(descriptor);
    if (!dir) {
        ::close(descriptor);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        struct stat status;
        if (::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(status.st_mode))
            removeTree(descriptor, entry->d_name);
        else
            ::unlinkat(descriptor, entry->d_name, 0);
    }
    ::closedir(dir);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Whether an open folder holds only ordinary files and, where lessons are
// allowed, not hidden folders of ordinary files: all that a copy of words takes.
// Anything else an exchange would lose.
bool holdsOnlyWhatIsCopied(int folder, bool lessonsAllowed)
{
    const int listed = ::dup(folder);
    DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return false;
    }
    bool copied = true;
    while (const dirent *entry = copied ? ::readdir(dir) : nullptr) {
        struct stat status;
        if (isDotOrDotDot(entry->d_name))
            continue;
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            copied = false;
        } else if (S_ISDIR(status.st_mode) && lessonsAllowed && entry->d_name[0] != '.') {
            const int lesson = ::openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            copied = lesson >= 0 && holdsOnlyWhatIsCopied(lesson, false);
            if (lesson >= 0)
                ::close(lesson);
        } else {
            copied = S_ISREG(status.st_mode);
        }
    }
    ::closedir(dir);
    return copied;
}

bool holdsOnlyWhatIsCopied(int parent, const QByteArray &name)
{
    const int descriptor = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool copied = holdsOnlyWhatIsCopied(descriptor, true);
    ::close(descriptor);
    return copied;
}

QByteArray parentOf(const QByteArray &path)
{
    return path.left(path.lastIndexOf('/') + 1);
}

QByteArray uniquePart()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray unique(UniquePartLength, 'X');
    for (char &c : unique)
        c = Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return unique;
}
}

bool isStagingName(const QByteArray &entry, const QByteArray &folderName)
{
    const QByteArray prefix = stagingPrefix(folderName);
    if (folderName.isEmpty() || entry.size() != prefix.size() + UniquePartLength || !entry.startsWith(prefix))
        return false;
    const QByteArray unique = entry.mid(prefix.size());
    return std::all_of(unique.cbegin(), unique.cend(), isLetterOrDigit);
}

void removeStaleStaging(const QString &folder)
{
    const QFileInfo info(QDir::cleanPath(folder));
    const QByteArray name = QFile::encodeName(info.fileName());
    DIR *dir = ::opendir(QFile::encodeName(info.absolutePath()).constData());
    if (!dir)
        return;
    const int parent = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (!isStagingName(QByteArray(entry->d_name), name))
            continue;
        struct stat status;
        if (::fstatat(parent, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode)
            || status.st_uid != ::geteuid())
            continue;
        const int held = ::openat(parent, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (held < 0)
            continue;
        // A running copy holds its staging folder's lock; only an abandoned one is free.
        if (::flock(held, LOCK_EX | LOCK_NB) == 0)
            removeTree(parent, entry->d_name);
        ::close(held);
    }
    ::closedir(dir);
}

StagingFolder::StagingFolder(const QString &target)
    : StagingFolder(target, QFile::encodeName(QFileInfo(QDir::cleanPath(target)).fileName()))
{
}

StagingFolder::StagingFolder(const QString &target, const QByteArray &stagingName)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(target));
    const QByteArray parent = parentOf(path);
    m_parent = ::open(parent.isEmpty() ? "." : parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_targetName = path.mid(parent.size());
    make(stagingName, PrivateFolderMode);
}

StagingFolder::StagingFolder(int parent, const QByteArray &targetName, const QByteArray &stagingName, mode_t mode)
    : m_parent(::fcntl(parent, F_DUPFD_CLOEXEC, 0)), m_targetName(targetName)
{
    make(stagingName, mode);
}

void StagingFolder::make(const QByteArray &stagingName, mode_t mode)
{
    if (m_parent < 0)
        return;
    for (int tries = 0; m_name.isEmpty() && tries < UniqueNameTries; ++tries) {
        const QByteArray name = stagingPrefix(stagingName) + uniquePart();
        if (::mkdirat(m_parent, name.constData(), mode) == 0)
            m_name = name;
        else if (errno != EEXIST)
            return;
    }
    if (m_name.isEmpty())
        return;
    m_descriptor = ::openat(m_parent, m_name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_descriptor >= 0 && ::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

StagingFolder::~StagingFolder()
{
    if (!m_name.isEmpty() && !m_placed)
        removeTree(m_parent, m_name.constData());
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (m_parent >= 0)
        ::close(m_parent);
}

bool StagingFolder::putInPlaceAsNew()
{
    if (!isValid())
        return false;
    if (::syncfs(m_descriptor) != 0)
        return false;
    if (::renameat2(m_parent, m_name.constData(), m_parent, m_targetName.constData(), RENAME_NOREPLACE) != 0)
        return false;
    m_placed = true;
    return true;
}

bool StagingFolder::putInPlace()
{
    if (!isValid())
        return false;
    // Written through before the name changes, so that a power cut too finds whole files.
    ::syncfs(m_descriptor);
    // rename(2) replaces an empty folder in the same step.
    if (::renameat(m_parent, m_name.constData(), m_parent, m_targetName.constData()) == 0) {
        m_placed = true;
        return true;
    }
    if ((errno != ENOTEMPTY && errno != EEXIST) || !holdsOnlyWhatIsCopied(m_parent, m_targetName))
        return false;
    if (::renameat2(m_parent, m_name.constData(), m_parent, m_targetName.constData(), RENAME_EXCHANGE) != 0)
        return false;
    // The staging name now holds the old folder, whose files were copied: a
    // kill before it is gone leaves it to the next start.
    m_placed = true;
    removeTree(m_parent, m_name.constData());
    return true;
}
