#pragma once
#include "platform/lesson_file_contents.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Lesson files made for tests with libzip: whole ones, and hostile ones
// (entries that are links or devices, lying sizes, bombs).
namespace LessonArchives {
struct Entry
{
    QByteArray name;
    QByteArray bytes;
    // A Unix mode (type and permissions) for the entry's attributes.
    unsigned mode = 0100644;
    bool deflated = true;
    // Bytes of zeros made as they are compressed, instead of bytes: a bomb needs no buffer of its size.
    qint64 zeros = 0;
};

// The manifest's entry for bytes under a name, spelled on the disk as storedName (its UTF-8 when empty).
LessonFileEntry listed(const QString &name, const QByteArray &bytes, const QByteArray &storedName = {});
// The manifest of these files as an archive entry.
Entry manifest(const std::vector<LessonFileEntry> &files, const QString &lessonName = QStringLiteral("Animali"));

// A picture and a recording of the collection, and the manifest listing them.
QByteArray picture();
QByteArray recording();
std::vector<Entry> wholeLesson();

// Writes the entries as a zip archive; directories are entries whose name ends with '/'.
bool write(const QString &path, const std::vector<Entry> &entries);

// The file's bytes, or empty.
QByteArray bytesOf(const QString &path);
bool writeBytes(const QString &path, const QByteArray &bytes);

// Sets the uncompressed size that the local and the central header of the named entry declare.
QByteArray withDeclaredSize(QByteArray archive, const QByteArray &name, quint32 size);

// Every entry under a folder (hidden ones too), with each file's bytes' hash, as text.
QString byteListing(const QString &folder);
}
