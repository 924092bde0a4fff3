/*
 * Builds and checks lesson folder names of the form "number space title". A new lesson takes one
 * more than the highest number found, a rename keeps the number as written, and a reorder numbers
 * the titles again from 1. Titles are always trimmed and split off with Lessons::titleOf.
 * titleProblem only checks a title: it gives the first Italian reason that refuses it, or an empty
 * string.
 */
#include "teacher/lesson_names.h"
#include "platform/lesson_order.h"

namespace LessonNames {
namespace {
// Longer folder names trouble some file systems and fill the list.
constexpr int MaxTitleLength = 60;
// Lesson numbers longer than this are not places (the game does not order by them).
constexpr qsizetype MaxPlaceDigits = 9;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Counts the ASCII digits at the start of the name: "12 Doppie" gives 2, "Doppie" gives 0.
qsizetype digitsOf(const QString &name)
{
    qsizetype digits = 0;
    while (digits < name.size() && isDigit(name.at(digits)))
        ++digits;
    return digits;
}
}

QString numbered(int place, const QString &title)
{
    return QStringLiteral("%1 %2").arg(place).arg(title.trimmed());
}

// With "1 Vocali", "3 Doppie" and "Extra", last becomes 3 and the new name is "4 " plus the title.
// Nine digits at most keep toInt within int. A name that titleOf gives back whole is skipped.
QString appended(const QStringList &lessons, const QString &title)
{
    int last = 0;
    for (const QString &lesson : lessons) {
        const qsizetype digits = digitsOf(lesson);
        // A title that is only a number is not a place.
        if (digits > 0 && digits <= MaxPlaceDigits && Lessons::titleOf(lesson) != lesson.trimmed())
            last = qMax(last, lesson.left(digits).toInt());
    }
    return numbered(last + 1, title);
}

// The digits are kept as written, so "02 Doppie" with "Gruppi" gives "02 Gruppi". A name with no
// number, or one titleOf gives back whole, becomes just the trimmed title.
QString retitled(const QString &name, const QString &title)
{
    const qsizetype digits = digitsOf(name);
    if (digits == 0 || Lessons::titleOf(name) == name.trimmed())
        return title.trimmed();
    return QStringLiteral("%1 %2").arg(name.left(digits), title.trimmed());
}

// The places follow the list order, not the old numbers: "3 B" then "1 A" become "1 B" and "2 A".
QStringList renumbered(const QStringList &inOrder)
{
    QStringList names;
    for (qsizetype i = 0; i < inOrder.size(); ++i)
        names << numbered(int(i + 1), Lessons::titleOf(inOrder.at(i)));
    return names;
}

// The checks run in order and the first one that fails gives the answer. The duplicate check
// ignores case and names the existing folder.
QString titleProblem(const QString &title, const QStringList &lessons, const QString &except)
{
    const QString wanted = title.trimmed();
    if (wanted.isEmpty())
        return QStringLiteral("Scrivi il nome della lezione.");
    if (wanted.size() > MaxTitleLength)
        return QStringLiteral("Il nome è troppo lungo: al massimo %1 caratteri.").arg(MaxTitleLength);
    if (wanted.startsWith(u'.'))
        return QStringLiteral("Il nome non può cominciare con un punto.");
    // The characters Windows refuses in file names.
    static const QString Forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : wanted)
        if (Forbidden.contains(c) || c.category() == QChar::Other_Control)
            return QStringLiteral("Il nome non può contenere il carattere %1.").arg(c.isPrint() ? QString(c) : QStringLiteral("di controllo"));
    for (const QString &lesson : lessons)
        if (lesson != except && Lessons::titleOf(lesson).compare(wanted, Qt::CaseInsensitive) == 0)
            return QStringLiteral("C'è già una lezione %1.").arg(lesson);
    return QString();
}
}
