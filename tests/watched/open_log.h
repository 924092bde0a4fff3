#pragma once
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The log the preloaded open watcher writes: every file name the process
// opens while it is watching, one a line.
class OpenLog
{
public:
    QString path() const { return m_folder.filePath(QStringLiteral("opened.log")); }

    // Watches from now on; with resolved, the real path of each file opened
    // is logged instead of the name asked for.
    void watch(bool resolved = false) const
    {
        if (resolved)
            qputenv("OPEN_WATCH_RESOLVED", "1");
        qputenv("OPEN_WATCH_LOG", QFile::encodeName(path()));
    }
    void stop() const
    {
        qunsetenv("OPEN_WATCH_LOG");
        qunsetenv("OPEN_WATCH_RESOLVED");
    }
    // Starts a new log.
    void clear() const { QFile(path()).resize(0); }

    QStringList opened() const
    {
        QFile log(path());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_folder;
};
