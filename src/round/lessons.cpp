#include "round/lessons.h"

namespace Lessons {
QString chosen(const QString &saved, const QStringList &lessons)
{
    return lessons.contains(saved) ? saved : QString();
}

QStringList dealFolders(const QStringList &lessons, const QString &chosen)
{
    if (!chosen.isEmpty() && lessons.contains(chosen))
        return {chosen};
    return QStringList{QString()} + lessons;
}
}
