/*
 * Tells whether a folder can be written by creating a uniquely named hidden file in it with
 * mkstemp, then closing and unlinking it at once. On failure the saved errno chooses one of four
 * Italian messages: read-only, folder gone, disk full, or a general one with the system's error
 * text.
 */
#include "teacher/folder_access.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include <stdlib.h>
#include <unistd.h>

namespace {
// Hidden, so that neither the game nor the window lists the probe.
constexpr char ProbeTemplate[] = "/.bolmarindo-XXXXXX";
}

QString folderWriteProblem(const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    QByteArray probe = QFile::encodeName(QDir::cleanPath(folder)) + ProbeTemplate;
    const int descriptor = ::mkstemp(probe.data());
    // errno is read straight after mkstemp, before any other call on either path can overwrite it.
    const int error = errno;
    if (descriptor >= 0) {
        ::close(descriptor);
        ::unlink(probe.constData());
        return {};
    }
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("La cartella %1 è di sola lettura: puoi guardare le parole, ma non cambiarle.").arg(shown);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("La cartella %1 non c'è più.").arg(shown);
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Il disco della cartella %1 è pieno.").arg(shown);
    default:
        return QStringLiteral("Non si può scrivere nella cartella %1 (%2).")
            .arg(shown, QString::fromLocal8Bit(std::strerror(error)));
    }
}
