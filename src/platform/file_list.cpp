/*
 * Lists a folder's ordinary files by their bytes and keeps those matching a semicolon-separated
 * pattern, sorted and without duplicates. forEachFile walks the folder with readdir and hands each
 * decoded name to a callback. listing uses that callback to collect every name, and hasMatchIn
 * uses it to stop at the first match. The constructor splits the pattern once into plain endings
 * and wildcard expressions. A listing made earlier can be given to setPath, so several lists share
 * one read of a folder.
 */
#include "platform/file_list.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <iterator>

#include <dirent.h>
#include <sys/stat.h>

namespace {
// Links and file systems that do not tell the type are asked with a stat.
bool isOrdinaryFile(DIR *dir, const dirent *entry)
{
    // Only a link or an unknown type needs the stat. fstatat without AT_SYMLINK_NOFOLLOW follows a
    // link, so a link to an ordinary file counts as one.
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
        return entry->d_type == DT_REG;
    struct stat status;
    return ::fstatat(::dirfd(dir), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

// Calls back with the decoded name of every ordinary file (no dot-file, no
// folder) until the callback says stop. Listed by bytes, as Qt's own listing
// drops names that are not UTF-8.
void forEachFile(const QString &folder, const std::function<bool(const QString &)> &take)
{
    // A folder that cannot be opened calls back nothing, so it looks empty to every caller.
    DIR *dir = ::opendir(fileSystemPath(folder).constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (!isOrdinaryFile(dir, entry))
            continue;
        if (!take(decodeFileName(QByteArray(entry->d_name))))
            break;
    }
    ::closedir(dir);
}
}

FileList::FileList(const QString &pattern)
{
    // "*.gif; *.BMP;a?.png" gives the endings ".gif" and ".BMP" and one case-insensitive
    // expression for "a?.png".
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[\\]]"));
    for (const QString &part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString filter = part.trimmed();
        if (filter.startsWith(u'*') && !filter.mid(1).contains(wildcard))
            m_endings << filter.mid(1);
        else
            m_filters << QRegularExpression(QRegularExpression::wildcardToRegularExpression(filter),
                                            QRegularExpression::CaseInsensitiveOption);
    }
}

void FileList::setPath(const QString &folder)
{
    setPath(folder, listing(folder));
}

void FileList::setPath(const QString &folder, const QStringList &listing)
{
    m_path = QDir::toNativeSeparators(QDir::cleanPath(folder));
    m_names.clear();
    std::copy_if(listing.cbegin(), listing.cend(), std::back_inserter(m_names),
                 [this](const QString &name) { return matches(name); });
    // std::unique drops only adjacent equal names, which the sort makes adjacent.
    std::sort(m_names.begin(), m_names.end());
    // Two spellings of one name (UTF-8 and Windows-1252) open the same file: listed once.
    m_names.erase(std::unique(m_names.begin(), m_names.end()), m_names.end());
}

bool FileList::matches(const QString &name) const
{
    if (std::any_of(m_endings.cbegin(), m_endings.cend(),
                    [&name](const QString &ending) { return name.endsWith(ending, Qt::CaseInsensitive); }))
        return true;
    return std::any_of(m_filters.cbegin(), m_filters.cend(),
                       [&name](const QRegularExpression &filter) { return filter.match(name).hasMatch(); });
}

bool FileList::hasMatchIn(const QString &folder) const
{
    bool found = false;
    forEachFile(folder, [this, &found](const QString &name) {
        // found is overwritten for each file, but the callback returns false at the first match,
        // which ends the walk with found still true.
        found = matches(name);
        return !found;
    });
    return found;
}

QStringList FileList::listing(const QString &folder)
{
    QStringList names;
    forEachFile(folder, [&names](const QString &name) {
        names << name;
        return true;
    });
    return names;
}

QString FileList::item(int index) const
{
    // An index out of range gives an empty name, and fullPath then gives the folder with a
    // trailing separator.
    return index >= 0 && index < m_names.size() ? m_names.at(index) : QString();
}

QString FileList::fullPath(int index) const
{
    return m_path + QDir::separator() + item(index);
}
