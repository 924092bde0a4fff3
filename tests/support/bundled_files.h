#pragma once
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>

// The bundled collection, content/Parole: each word's picture and recording in
// its lesson, the praise beside the lessons. Tests and benchmarks that use its
// real files find them here by name, wherever they stand. Header only, so that
// the benchmarks use it without the test support library.
namespace BundledFiles {
inline QString folder()
{
    return QStringLiteral(SOURCE_DIR "/content/Parole");
}

// The full paths of the files in the folder and its lessons whose names match
// the filters (any case; every file for none), in the order of their names.
inline QStringList all(const QStringList &filters = {})
{
    QStringList found;
    QDirIterator it(folder(), filters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    return found;
}

// The full path of the named file of the collection; empty when it has none.
inline QString named(const QString &name)
{
    const QStringList found = all({name});
    const auto exact = std::find_if(found.cbegin(), found.cend(),
                                    [&](const QString &path) { return QFileInfo(path).fileName() == name; });
    return exact == found.cend() ? QString() : *exact;
}
}
