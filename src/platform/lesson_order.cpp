#include "platform/lesson_order.h"

#include <algorithm>
#include <optional>

namespace Lessons {
namespace {
// The number a name starts with; nothing when it starts with no digit or
// the digits run beyond what a lesson number needs.
std::optional<qint64> leadingNumber(const QString &name)
{
    constexpr int MaxDigits = 9;
    qsizetype digits = 0;
    while (digits < name.size() && name.at(digits) >= QLatin1Char('0') && name.at(digits) <= QLatin1Char('9'))
        ++digits;
    if (digits == 0 || digits > MaxDigits)
        return std::nullopt;
    return name.left(digits).toLongLong();
}
}

bool comesBefore(const QString &a, const QString &b)
{
    const std::optional<qint64> na = leadingNumber(a);
    const std::optional<qint64> nb = leadingNumber(b);
    if (na.has_value() != nb.has_value())
        return na.has_value();
    if (na && *na != *nb)
        return *na < *nb;
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

QStringList ordered(QStringList names)
{
    std::sort(names.begin(), names.end(), comesBefore);
    return names;
}

QString titleOf(const QString &name)
{
    qsizetype digits = 0;
    while (digits < name.size() && name.at(digits) >= QLatin1Char('0') && name.at(digits) <= QLatin1Char('9'))
        ++digits;
    const QString rest = name.mid(digits).trimmed();
    // A name that is only a number keeps it as its title.
    return rest.isEmpty() ? name.trimmed() : rest;
}
}
