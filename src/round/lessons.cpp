#include "round/lessons.h"

namespace Lessons {
QString chosen(const QString &saved, const QStringList &lessons)
{
    if (saved.isEmpty() || lessons.contains(saved))
        return saved;
    // Moved up or down the list, the lesson has another number and the same title.
    const QString title = titleOf(saved);
    for (const QString &lesson : lessons)
        if (titleOf(lesson) == title)
            return lesson;
    return {};
}

QStringList dealFolders(const QStringList &lessons, const QString &chosen)
{
    if (!chosen.isEmpty() && lessons.contains(chosen))
        return {chosen};
    return QStringList{QString()} + lessons;
}
}
