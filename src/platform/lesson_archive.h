#pragma once
#include "platform/lesson_file_contents.h"
#include "platform/held_folder.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

class ZipReader;

// A lesson as one file: a zip archive of the lesson's pictures and recordings
// as they are stored, and a manifest of them. An archive is hostile input from
// a stranger: it is checked whole before anything of it is written, and written
// only into a staging folder that becomes the lesson in one rename.

// Reads and checks a .bolmarindo file: archive structure, manifest, naming rule, sizes, checksums, every
// picture by the hostile-picture rules. Returns the contents or an Italian message saying why it is refused.
std::variant<LessonFileContents, QString> readLessonFile(const QString &path);

// A lesson file read and checked whole, and kept open: the import dialog draws its cards from the files of
// the archive checked, without opening and checking it again for each.
class OpenedLessonFile
{
public:
    OpenedLessonFile(std::unique_ptr<ZipReader> zip, LessonFileContents contents);
    ~OpenedLessonFile();
    OpenedLessonFile(const OpenedLessonFile &) = delete;
    OpenedLessonFile &operator=(const OpenedLessonFile &) = delete;

    const LessonFileContents &contents() const { return m_contents; }
    // One of its files, its bytes checked against the manifest's size and SHA-256 again; empty when it
    // cannot be read or does not match. From any thread, one read at a time.
    QByteArray read(const LessonFileEntry &entry) const;

private:
    std::unique_ptr<ZipReader> m_zip;
    LessonFileContents m_contents;
    mutable QMutex m_reading;
};

// As readLessonFile, keeping the file open to read its files from.
std::variant<std::shared_ptr<const OpenedLessonFile>, QString> openLessonFile(const QString &path);

// Writes the pictures and recordings of `folders` (a lesson folder; or Parole itself followed by every lesson
// for the whole collection, the first folder's copy of a word winning) as the lesson file `target`,
// all or nothing (written beside the target and renamed into place). Empty on success, else an Italian message.
QString writeLessonFile(const QStringList &folders, const QString &lessonName, const QString &target);

// A file of the collection that an imported lesson takes along into its folder:
// the recording of a word it replaces, when the lesson brings none of its own.
struct KeptFile
{
    QByteArray name;
    QByteArray bytes;
};

// Imports a lesson file into the collection folder `words` (held open since the teacher was shown it) as the NEW
// lesson folder `lessonName` (which must not exist yet): re-reads and re-checks the file, unpacks it and `kept`
// into a staging folder (a hidden one inside the words, removed at the next start if left behind), flushes it,
// renames it into place with the mode of a lesson made in the window. Every step goes through the held folder,
// and the words folder's name must still lead to it before the rename: a folder moved or replaced by a link
// meanwhile is refused. `skipWords` are word names (the picture's base name, e.g. "GAT-TO") left out of the
// import. Empty on success, else an Italian message; on failure nothing of the lesson is left.
QString importLessonFile(const QString &path, const HeldFolder &words, const QString &lessonName,
                         const QStringList &skipWords = {}, const std::vector<KeptFile> &kept = {});
// The same into the folder wordsFolder leads to now.
QString importLessonFile(const QString &path, const QString &wordsFolder, const QString &lessonName,
                         const QStringList &skipWords = {});

// Removes the staging folders of imports killed part-way inside a words folder;
// at every start of a program that reads or writes the collection.
void removeStaleLessonImports(const QString &wordsFolder);
