/*
 * Builds and parses the hidden names of lessons set aside during a rename, and chooses a free name
 * to bring one back under. lessonAside and lessonOf undo each other: pid 42 and "Animali" give
 * ".bolmarindo-aside-42-Animali", which gives back "Animali".
 */
#include "platform/aside_names.h"

#include <algorithm>

namespace AsideNames {
namespace {
// The first number a second lesson of the same name takes.
constexpr int FirstCopyNumber = 2;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
}

QByteArray lessonAside(qint64 pid, const QByteArray &lesson)
{
    return Prefix + QByteArray::number(pid) + '-' + lesson;
}

std::optional<QByteArray> lessonOf(const QByteArray &entry)
{
    const QByteArray prefix(Prefix);
    if (!entry.startsWith(prefix))
        return std::nullopt;
    const qsizetype dash = entry.indexOf('-', prefix.size());
    // At least one character, all of them digits, must lie between the prefix and the first dash
    // after it; later dashes belong to the lesson name.
    if (dash <= prefix.size() || !std::all_of(entry.cbegin() + prefix.size(), entry.cbegin() + dash, isDigit))
        return std::nullopt;
    const QByteArray lesson = entry.mid(dash + 1);
    // Names that would be empty, that name the folder itself or its parent, or that reach into
    // another folder give nothing.
    if (lesson.isEmpty() || lesson == "." || lesson == ".." || lesson.contains('/'))
        return std::nullopt;
    return lesson;
}

QByteArray restoredName(const QByteArray &lesson, const QList<QByteArray> &taken)
{
    QByteArray name = lesson;
    // Numbers are tried upwards from 2: with "A" and "A (2)" taken, the result is "A (3)".
    for (int number = FirstCopyNumber; taken.contains(name); ++number)
        name = lesson + " (" + QByteArray::number(number) + ')';
    return name;
}
}
