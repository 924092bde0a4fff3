#pragma once
#include "teacher/word_files.h"

#include <QString>
#include <QStringList>

// Where a listed card lies: its lesson ("" for the words folder itself) and
// its file's name there. The window lists a lesson's card as "LESSON/NAME".
struct CardPlace
{
    QString lesson;
    QString name;
};
CardPlace placeOf(const QString &listedName);
QString listedName(const QString &lesson, const QString &name);

// What becomes of a word of a deleted lesson that the words folder itself has already.
enum class SameWord {
    KeepFolders,  // the words folder's own stays; the lesson's picture and recordings are deleted
    KeepLessons,  // the lesson's replaces the words folder's
};

// Changes to the lessons of a words folder (root), each all or nothing: every
// file or folder moved is moved back when a later step fails. Failures are
// told in Italian.
namespace LessonFiles {
// A new, empty lesson folder.
FileChange make(const QString &root, const QString &name);
// Lesson folders renamed at once, from[i] to to[i]; names may swap.
FileChange rename(const QString &root, const QStringList &from, const QStringList &to);
// The words of the lesson that the words folder itself has too, in display case.
QStringList sameWords(const QString &root, const QString &lesson, const QString &separator);
// The lesson's files go to the words folder itself and its folder is removed.
FileChange remove(const QString &root, const QString &lesson, const QString &separator, SameWord same);
// A picture and its word's recordings go from one lesson to another. A
// recording another picture still speaks by is copied rather than moved. A
// target that has a picture of the word, or another recording of it, refuses.
FileChange moveWord(const QString &root, const CardPlace &card, const QString &toLesson, const QString &separator);
}
