#pragma once
// The lessons' order is a rule of the folders, kept with their listing; here
// too for whoever works with lessons.
#include "platform/lesson_order.h"

#include <QString>
#include <QStringList>

// Lessons: the sub-folders of the words folder that hold pictures, each a set
// of words named by its folder, and which of them a deal draws from.
namespace Lessons {
// The drop-down's first entry: every lesson and the words folder itself.
inline constexpr char AllWords[] = "Tutte le parole";

// The lesson a saved name chooses among those offered: the lesson of that
// name, else the first whose title is the saved name's with any number (the
// lesson moved in the list); empty (every word) for an empty or unknown name.
QString chosen(const QString &saved, const QStringList &lessons);

// The folders a deal draws from, as names inside the words folder ("" is the
// words folder itself): the chosen lesson alone, or, for every word or a
// lesson no longer offered, the words folder and every lesson.
QStringList dealFolders(const QStringList &lessons, const QString &chosen);
}
