#include "platform/lesson_aside.h"
#include "platform/aside_names.h"
#include "platform/file_names.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A name another program takes between the listing and the rename is passed over; this many times at most.
constexpr int RestoreAttempts = 8;

int openFolder(const QString &wordsFolder)
{
    return ::open(fileSystemPath(QDir::cleanPath(wordsFolder)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

QList<QByteArray> entriesOf(int folder)
{
    QList<QByteArray> entries;
    // Opened anew rather than duplicated: a duplicate would share the folder's place, left at its end.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return entries;
    }
    while (const dirent *entry = ::readdir(dir))
        entries << QByteArray(entry->d_name);
    ::closedir(dir);
    return entries;
}

bool isFolder(int parent, const QByteArray &name)
{
    struct stat status;
    return ::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

void restore(int folder, const QByteArray &entry, const QByteArray &lesson)
{
    for (int attempt = 0; attempt < RestoreAttempts; ++attempt) {
        const QByteArray name = AsideNames::restoredName(lesson, entriesOf(folder));
        if (::renameat2(folder, entry.constData(), folder, name.constData(), RENAME_NOREPLACE) == 0
            || errno != EEXIST)
            return;
    }
}
}

LessonChangeLock::LessonChangeLock(const QString &wordsFolder)
    : m_descriptor(openFolder(wordsFolder))
{
    // Shared: changes may run side by side; only a start's restoration waits for them all.
    if (m_descriptor >= 0)
        ::flock(m_descriptor, LOCK_SH);
}

LessonChangeLock::~LessonChangeLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void restoreAsideLessons(const QString &wordsFolder)
{
    const int folder = openFolder(wordsFolder);
    if (folder < 0)
        return;
    // Free only when no change is running: every lesson still aside was left by a killed one.
    if (::flock(folder, LOCK_EX | LOCK_NB) == 0) {
        for (const QByteArray &entry : entriesOf(folder)) {
            const std::optional<QByteArray> lesson = AsideNames::lessonOf(entry);
            if (lesson && isFolder(folder, entry))
                restore(folder, entry, *lesson);
        }
    }
    ::close(folder);
}
