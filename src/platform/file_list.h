#pragma once
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A hidden file list: the ordinary files of one folder (no dot-files, no
// folders) whose names match a pattern list such as "*.gif;*.bmp", without
// regard to case, in a fixed name order. Names that are not UTF-8 are listed
// decoded as Windows-1252; fullPath gives a path that readListedFile opens.
class FileList
{
public:
    explicit FileList(const QString &pattern = QStringLiteral("*.*"));

    // Points the list at a folder and lists it afresh.
    void setPath(const QString &folder);
    // Points the list at a folder and takes its matches from that folder's
    // listing, made once for several lists.
    void setPath(const QString &folder, const QStringList &listing);
    QString path() const { return m_path; }

    int count() const { return int(m_names.size()); }
    QString item(int index) const;
    const QStringList &names() const { return m_names; }
    // The folder, the system's separator and the entry's name.
    QString fullPath(int index) const;

    // Whether a folder holds a file the pattern takes; stops at the first, unlisted and unsorted.
    bool hasMatchIn(const QString &folder) const;

    // The names of a folder's ordinary files (no dot-files, no folders), unsorted.
    static QStringList listing(const QString &folder);

private:
    bool matches(const QString &name) const;

    // "*.gif" is matched as the ending ".gif", in any case: a regular expression
    // per name and filter costs a start-up with thousands of words dearly.
    QStringList m_endings;
    QList<QRegularExpression> m_filters;
    QString m_path;
    QStringList m_names;
};
