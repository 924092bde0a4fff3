#include "platform/file_list.h"

#include <QDir>
#include <QDirIterator>
#include <algorithm>

FileList::FileList(const QString &pattern) : m_pattern(pattern) {}

void FileList::setPath(const QString &folder)
{
    m_path = QDir::toNativeSeparators(QDir::cleanPath(folder));
    const QStringList filters = m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QDir dir(folder);
    // QDir matches name filters case-insensitively unless told otherwise.
    m_names = dir.entryList(filters, QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(m_names.begin(), m_names.end());
}

bool FileList::hasFiles(const QString &folder)
{
    return QDirIterator(folder, QDir::Files | QDir::NoDotAndDotDot).hasNext();
}

QString FileList::item(int index) const
{
    return index >= 0 && index < m_names.size() ? m_names.at(index) : QString();
}

QString FileList::fullPath(int index) const
{
    return m_path + QDir::separator() + item(index);
}
