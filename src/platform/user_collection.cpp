#include "platform/user_collection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// Copies are the user's own files, whatever the bundled files' modes.
constexpr QFileDevice::Permissions CopyPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

QString path(const QString &shownFolder)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(shownFolder));
}

WritableCollection failed(const QString &target)
{
    return {QString(), QStringLiteral("Impossibile creare la raccolta personale nella cartella\n\n%1")
                           .arg(QDir::toNativeSeparators(target))};
}

// Moves the staged files into an existing folder; on any failure takes back
// those already moved, so the folder is as it was.
bool moveInto(const QDir &staging, const QString &target)
{
    QStringList moved;
    for (const QString &name : staging.entryList(QDir::Files | QDir::Hidden)) {
        const QString destination = target + QLatin1Char('/') + name;
        if (!QFile::rename(staging.filePath(name), destination)) {
            for (const QString &done : moved)
                QFile::remove(done);
            return false;
        }
        moved << destination;
    }
    return true;
}
}

WritableCollection prepareUserCollection(const DataLocations &locations)
{
    if (!locations.installed || path(locations.pictureFolder) == path(locations.userPictureFolder))
        return {locations.userPictureFolder, QString()};
    const QString source = path(locations.pictureFolder);
    const QString target = path(locations.userPictureFolder);
    const QFileInfo targetInfo(target);
    const bool targetExists = targetInfo.exists();
    if (targetExists && !targetInfo.isDir())
        return failed(target);
    const QString parent = targetInfo.absolutePath();
    if (!QDir().mkpath(parent))
        return failed(target);

    QTemporaryDir staging(parent + QStringLiteral("/.") + targetInfo.fileName() + QStringLiteral("-XXXXXX"));
    if (!staging.isValid())
        return failed(target);
    const QDir from(source);
    for (const QString &name : from.entryList(QDir::Files | QDir::Hidden)) {
        if (targetExists && QFileInfo::exists(target + QLatin1Char('/') + name))
            continue;
        const QString copy = staging.filePath(name);
        if (!QFile::copy(from.filePath(name), copy) || !QFile::setPermissions(copy, CopyPermissions))
            return failed(target);
    }
    if (targetExists) {
        if (!moveInto(QDir(staging.path()), target))
            return failed(target);
    } else {
        if (!QDir().rename(staging.path(), target))
            return failed(target);
        staging.setAutoRemove(false);
    }
    return {locations.userPictureFolder, QString()};
}
