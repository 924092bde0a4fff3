#include "platform/lesson_folders.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/lesson_order.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// A link is never a lesson: it would read words from outside the collection,
// and the copy into the user's collection does not follow it either.
bool isFolder(DIR *dir, const dirent *entry)
{
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type == DT_DIR;
    struct stat status;
    return ::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}
}

QStringList subfolderNames(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(fileSystemPath(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.' && isFolder(dir, entry))
            names << decodeFileName(QByteArray(entry->d_name));
    }
    ::closedir(dir);
    return names;
}

QStringList lessonFolders(const QString &wordsFolder, const FileList &pictures)
{
    QStringList lessons;
    for (const QString &name : subfolderNames(wordsFolder)) {
        if (pictures.hasMatchIn(wordsFolder + QDir::separator() + name))
            lessons << name;
    }
    return Lessons::ordered(lessons);
}
