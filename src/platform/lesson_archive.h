#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

// File name extension of a lesson file, without the dot.
inline constexpr char LessonFileSuffix[] = "bolmarindo";

// One file of a lesson file, as its manifest lists it.
struct LessonFileEntry
{
    QString name;          // as the collection shows it (decoded; UTF-8 in the archive)
    QByteArray storedName; // the file name's original bytes on the exporting disk (Windows-1252 kept)
    qint64 size = 0;
    QByteArray sha256;     // hex
};

// A lesson file read and checked whole: nothing in it has been written anywhere.
struct LessonFileContents
{
    QString lessonName;
    QString programVersion;
    std::vector<LessonFileEntry> files;
};

// Reads and checks a .bolmarindo file: archive structure, manifest, naming rule, sizes, checksums, every
// picture by the hostile-picture rules. Returns the contents or an Italian message saying why it is refused.
std::variant<LessonFileContents, QString> readLessonFile(const QString &path);

// One file of a lesson file already read by readLessonFile, its bytes checked against the manifest's size and
// SHA-256 again (the file may have changed since); empty when it cannot be read or does not match.
// The import dialog draws the cards from these bytes.
QByteArray readLessonFileEntry(const QString &path, const LessonFileEntry &entry);

// Writes the pictures and recordings of `folders` (a lesson folder; or Parole itself followed by every lesson
// for the whole collection, the first folder's copy of a word winning) as the lesson file `target`,
// all or nothing (written beside the target and renamed into place). Empty on success, else an Italian message.
QString writeLessonFile(const QStringList &folders, const QString &lessonName, const QString &target);

// Imports a lesson file into the collection folder `wordsFolder` as the NEW lesson folder `lessonName`
// (which must not exist yet): re-reads and re-checks the file, unpacks it into a staging folder beside
// (a hidden sibling inside wordsFolder, removed at the next start if left behind), flushes it, renames it into
// place. `skipWords` are word names (the picture's base name, e.g. "GAT-TO") left out of the import.
// Empty on success, else an Italian message; on failure nothing of the lesson is left.
QString importLessonFile(const QString &path, const QString &wordsFolder, const QString &lessonName,
                         const QStringList &skipWords = {});
