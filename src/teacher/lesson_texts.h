#pragma once
#include <QString>

// What the teacher's window says about a lesson, in Italian. Pure texts, no files.
namespace LessonTexts {
// The question before a lesson holding that many words is deleted.
QString deleteQuestion(const QString &lesson, int words);
// Shown in place of the cards of an empty lesson: how to fill it.
QString emptyLessonHint(const QString &lesson);
// Where a new word goes: the lesson shown, or outside the lessons ("" for every word).
QString newWordDestination(const QString &lesson);
}
