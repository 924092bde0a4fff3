#pragma once
#include <QString>
#include <QStringList>
#include <sys/types.h>

class FileList;

// A lesson folder made in the collection, however it is made (by the teacher's
// window, by an import): others sharing the collection may read it, as the umask allows.
inline constexpr mode_t NewLessonFolderMode = 0755;

// The names of a folder's sub-folders (no dot-folders), decoded as file list
// names are, unsorted; none when the folder cannot be read.
QStringList subfolderNames(const QString &folder);

// The lessons of a words folder in lesson order: its sub-folders that can be
// read and hold a file the pictures' pattern takes. Folders within them are
// not looked at.
QStringList lessonFolders(const QString &wordsFolder, const FileList &pictures);
