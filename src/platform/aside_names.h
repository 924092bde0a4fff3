#pragma once
#include <QByteArray>
#include <QList>
#include <optional>

// A lesson being renamed waits a moment under a hidden name in the words
// folder, ".bolmarindo-aside-PID-NAME", so that two lessons can swap names.
// Pure rules, no files; names are bytes, as the folder holds them.
namespace AsideNames {
// Hidden, so that neither the game nor the window lists what is set aside.
inline constexpr char Prefix[] = ".bolmarindo-aside-";

// The hidden name the lesson takes while process pid renames it.
QByteArray lessonAside(qint64 pid, const QByteArray &lesson);
// The lesson's own name in a hidden lesson name; nothing for any other entry.
std::optional<QByteArray> lessonOf(const QByteArray &entry);
// The name a lesson set aside comes back under, among the entries taken: its
// own when free, else the first free "NAME (2)", "NAME (3)"...
QByteArray restoredName(const QByteArray &lesson, const QList<QByteArray> &taken);
}
