/*
 * Holds a folder open by descriptor and remembers its device and inode at opening, so
 * stillAtItsPath can compare them with what the path leads to now.
 */
#include "platform/held_folder.h"
#include "platform/file_names.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HeldFolder::HeldFolder(const QString &path) : m_path(QDir::cleanPath(path))
{
    if (m_path.isEmpty())
        return;
    // Opened through fileSystemPath so a Windows-1252 name is found; a failed open or stat leaves
    // the descriptor at -1 and isOpen false.
    m_descriptor = ::open(fileSystemPath(m_path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status;
    if (m_descriptor >= 0 && ::fstat(m_descriptor, &status) == 0) {
        m_device = status.st_dev;
        m_inode = status.st_ino;
    } else if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

HeldFolder::~HeldFolder()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool HeldFolder::stillAtItsPath() const
{
    struct stat status;
    return isOpen() && ::stat(fileSystemPath(m_path).constData(), &status) == 0 && status.st_dev == m_device
           && status.st_ino == m_inode;
}

QString HeldFolder::entryPath(const QString &relative) const
{
    // The kernel's name for the open folder: it follows the descriptor, never the path.
    return QStringLiteral("/proc/self/fd/%1/%2").arg(m_descriptor).arg(relative);
}
