#pragma once
#include "platform/lesson_archive.h"
#include "round/lessons.h"

#include <QList>
#include <QString>
#include <QStringList>

// What importing a lesson file would do to the collection, decided apart from
// any window so that the rules can be tested by tables.

// The name an export of the whole collection carries: the game's entry for every word.
inline const QString WholeCollectionLesson = QString::fromUtf8(Lessons::AllWords);

// A word the collection has: where its picture is.
struct CollectionWord
{
    // The lesson folder's name, empty for the words folder itself.
    QString lesson;
    QString pictureName;
};

// A picture of the lesson file and the words of the collection it would replace.
struct ImportedWord
{
    LessonFileEntry picture;
    // The word name the import knows it by: the picture's base name (GAT-TO).
    QString name;
    // The whole word, as wordKey gives it.
    QString key;
    QList<CollectionWord> replaces;
};

// The same whole word, whatever its split, extension or case: GAT-TO.gif and gatt-o.png are one word.
QString wordKey(const QString &pictureName, const QString &separator);

// Every picture of the words folder and of its lessons.
QList<CollectionWord> collectionWords(const QString &wordsFolder);

// The pictures of the lesson file in its order, each with the words it would replace.
QList<ImportedWord> planImport(const LessonFileContents &contents, const QList<CollectionWord> &existing,
                               const QString &separator);

// The name itself when no lesson has it (compared without regard to case, as
// the names would clash on some disks), else the first free "NAME (2)", "NAME (3)"…
QString freeLessonName(const QString &wanted, const QStringList &lessons);

// Where the existing word is, for the teacher: "nella lezione X" or "tra le parole senza lezione".
QString wordPlace(const CollectionWord &word);
