#pragma once
#include <QString>
#include <QStringList>

// The names of lesson folders as the teacher's window makes them: a number
// giving the lesson's place, a space, and the title the teacher chose
// ("2 Doppie"). Pure rules, no files.
namespace LessonNames {
// The folder name of the lesson at place (from 1) with that title.
QString numbered(int place, const QString &title);
// The folder name of a new lesson with that title, numbered after every numbered lesson.
QString appended(const QStringList &lessons, const QString &title);
// The lesson's folder name with a new title, its number kept.
QString retitled(const QString &name, const QString &title);
// The names the lessons take, in the order given, so that their numbers follow that order.
QStringList renumbered(const QStringList &inOrder);
// Why a title cannot name a lesson among the others (their folder names), in
// Italian; empty when it can. except is a folder name not to compare with (the
// lesson being renamed).
QString titleProblem(const QString &title, const QStringList &lessons, const QString &except = QString());
}
