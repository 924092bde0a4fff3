#include "platform/folder_copy.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Copies are the user's own files and folders, whatever the source's modes.
constexpr mode_t CopyMode = 0644;
constexpr mode_t FolderMode = 0755;
constexpr size_t ChunkBytes = 64 * 1024;

enum class Outcome { Copied, Skipped, Failed };

// What a folder's entries are copied as: a lesson's sub-folders are not.
enum class Depth { FilesOnly, WithLessons };

bool writeAll(int descriptor, const char *bytes, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= written;
    }
    return true;
}

bool copyContents(int from, int to)
{
    char buffer[ChunkBytes];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!writeAll(to, buffer, got))
            return false;
    }
}

Outcome copyFile(int fromFolder, int toFolder, const char *name)
{
    // Never blocking on a pipe nor following a link: only what is an ordinary file once open is read.
    const int from = ::openat(fromFolder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (from < 0)
        return errno == ELOOP ? Outcome::Skipped : Outcome::Failed;
    struct stat status;
    if (::fstat(from, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(from);
        return Outcome::Skipped;
    }
    const int to = ::openat(toFolder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, CopyMode);
    if (to < 0) {
        const bool present = errno == EEXIST;
        ::close(from);
        return present ? Outcome::Skipped : Outcome::Failed;
    }
    const bool copied = copyContents(from, to) && ::fchmod(to, CopyMode) == 0;
    ::close(from);
    return ::close(to) == 0 && copied ? Outcome::Copied : Outcome::Failed;
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// An entry's kind without following a link; the file system may leave it to a stat.
unsigned char kindOf(int folder, const dirent *entry)
{
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type;
    struct stat status;
    if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return DT_UNKNOWN;
    if (S_ISREG(status.st_mode))
        return DT_REG;
    return S_ISDIR(status.st_mode) ? DT_DIR : DT_UNKNOWN;
}

Outcome copyLesson(int fromFolder, int toFolder, const char *name);

// Copies the entries of an open folder, which stays open for its caller.
bool copyEntries(int fromFolder, int toFolder, Depth depth)
{
    const int listed = ::dup(fromFolder);
    DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return false;
    }
    bool ok = true;
    while (const dirent *entry = ok ? ::readdir(dir) : nullptr) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        const unsigned char kind = kindOf(fromFolder, entry);
        if (kind == DT_REG)
            ok = copyFile(fromFolder, toFolder, entry->d_name) != Outcome::Failed;
        else if (kind == DT_DIR && depth == Depth::WithLessons && entry->d_name[0] != '.')
            ok = copyLesson(fromFolder, toFolder, entry->d_name) != Outcome::Failed;
    }
    ::closedir(dir);
    return ok;
}

// A lesson folder and its ordinary files; into the folder of that name the
// destination already holds, if any.
Outcome copyLesson(int fromFolder, int toFolder, const char *name)
{
    const int from = ::openat(fromFolder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0)
        return errno == ELOOP || errno == ENOTDIR ? Outcome::Skipped : Outcome::Failed;
    if (::mkdirat(toFolder, name, FolderMode) != 0 && errno != EEXIST) {
        ::close(from);
        return Outcome::Failed;
    }
    const int to = ::openat(toFolder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (to < 0) {
        // A file of the destination under the lesson's name is kept.
        const bool taken = errno == ELOOP || errno == ENOTDIR;
        ::close(from);
        return taken ? Outcome::Skipped : Outcome::Failed;
    }
    const bool copied = copyEntries(from, to, Depth::FilesOnly);
    ::close(from);
    return ::close(to) == 0 && copied ? Outcome::Copied : Outcome::Failed;
}
}

bool copyWordsFolder(const QString &fromFolder, int toFolder)
{
    const int from = ::open(QFile::encodeName(fromFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (from < 0)
        return errno == ENOENT;
    const bool copied = copyEntries(from, toFolder, Depth::WithLessons);
    ::close(from);
    return copied;
}
