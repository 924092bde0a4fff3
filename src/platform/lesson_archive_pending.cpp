// Stand-in for the lesson archive until its implementation lands: every call
// refuses with the same message, so the teacher's window builds and says so.
#include "platform/lesson_archive.h"

namespace {
QString pending()
{
    return QStringLiteral("Le lezioni in un file non sono ancora disponibili.");
}
}

std::variant<LessonFileContents, QString> readLessonFile(const QString &)
{
    return pending();
}

QByteArray readLessonFileEntry(const QString &, const LessonFileEntry &)
{
    return {};
}

QString writeLessonFile(const QStringList &, const QString &, const QString &)
{
    return pending();
}

QString importLessonFile(const QString &, const QString &, const QString &, const QStringList &)
{
    return pending();
}
