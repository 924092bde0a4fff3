#include "platform/folder_copy.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Copies are the user's own files, whatever the source's modes.
constexpr mode_t CopyMode = 0644;
constexpr size_t ChunkBytes = 64 * 1024;

enum class Outcome { Copied, Skipped, Failed };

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
}

bool copyOrdinaryFiles(const QString &fromFolder, int toFolder)
{
    DIR *dir = ::opendir(QFile::encodeName(fromFolder).constData());
    if (!dir)
        return errno == ENOENT;
    bool ok = true;
    while (const dirent *entry = ok ? ::readdir(dir) : nullptr) {
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)
            continue;
        ok = copyFile(::dirfd(dir), toFolder, entry->d_name) != Outcome::Failed;
    }
    ::closedir(dir);
    return ok;
}
