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

// A word the collection has: where its picture is, and the recording the game speaks for it.
struct CollectionWord
{
    // The lesson folder's name, empty for the words folder itself.
    QString lesson;
    QString pictureName;
    // Within the words folder: its lesson's own recording, else the words folder's; empty when it has none.
    QString recording;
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
    // The lesson file holds a recording of the word.
    bool bringsVoice = false;
    // The recording of a word replaced that the imported word takes along, within the words folder,
    // when the lesson brings none: empty when it brings one or no word replaced has one.
    QString keptVoice;
};

// The same whole word, whatever its split, extension or case: GAT-TO.gif and gatt-o.png are one word.
QString wordKey(const QString &pictureName, const QString &separator);

// Every picture of the words folder and of its lessons, with its recording.
QList<CollectionWord> collectionWords(const QString &wordsFolder, const QString &separator);

// The pictures of the lesson file in its order, each with the words it would
// replace and the voice it keeps of them (the first replaced word's that has one).
QList<ImportedWord> planImport(const LessonFileContents &contents, const QList<CollectionWord> &existing,
                               const QString &separator);

// The name itself when no lesson has it (compared without regard to case, as
// the names would clash on some disks), else the first free "NAME (2)", "NAME (3)"…
QString freeLessonName(const QString &wanted, const QStringList &lessons);

// The name under which an imported picture's word keeps a replaced word's voice: WORD.wav.
QString keptVoiceName(const ImportedWord &word);

// Where the existing word is, for the teacher: "nella lezione X" or "tra le parole senza lezione".
QString wordPlace(const CollectionWord &word);
