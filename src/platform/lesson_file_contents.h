#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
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
