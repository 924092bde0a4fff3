/*
 * Makes the installed program's writable collection by copying the user's own folder and then the
 * collection in use into a staging folder, which is put in place in one step, and clears what
 * interrupted copies left behind. Every folder goes through path() first, so that comparisons and
 * helpers see one cleaned form whatever the separators.
 */
#include "platform/user_collection.h"
#include "platform/folder_copy.h"
#include "platform/lesson_archive.h"
#include "platform/lesson_aside.h"
#include "platform/picture_loader.h"
#include "platform/staging_folder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString path(const QString &shownFolder)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(shownFolder));
}

WritableCollection failed(const QString &target)
{
    return {QString(), QStringLiteral("Impossibile creare la raccolta personale nella cartella\n\n%1")
                           .arg(QDir::toNativeSeparators(target))};
}
}

void removeStaleUserCopies(const DataLocations &locations)
{
    if (locations.installed)
        removeStaleStaging(path(locations.userPictureFolder));
    removeStaleLessonImports(path(locations.installed ? locations.userPictureFolder : locations.pictureFolder));
    restoreAsideLessons(path(locations.installed ? locations.userPictureFolder : locations.pictureFolder));
}

WritableCollection prepareUserCollection(const DataLocations &locations)
{
    const WritableCollection ready{locations.userPictureFolder, QString()};
    // Nothing is copied when run from a program folder, or when both locations are one folder once
    // cleaned; the user folder is returned as DataLocations gives it.
    if (!locations.installed || path(locations.pictureFolder) == path(locations.userPictureFolder))
        return ready;
    const QString source = path(locations.pictureFolder);
    const QString target = path(locations.userPictureFolder);
    // Stale staging folders beside the target are cleared before a new one is made.
    removeStaleStaging(target);
    // Another copy (bolmarindo-parole, a second window) may have made it meanwhile.
    if (fileSystemProbe().holdsWords(target))
        return ready;
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !targetInfo.isDir())
        return failed(target);
    // The parent must exist to hold the staging sibling and the rename; mkpath also succeeds when
    // it already exists.
    if (!QDir().mkpath(targetInfo.absolutePath()))
        return failed(target);

    StagingFolder staging(target);
    // The user's own files first: they win over the collection's of the same name.
    if (!staging.isValid() || !copyWordsFolder(target, staging.descriptor())
        || !copyWordsFolder(source, staging.descriptor()) || !staging.putInPlace())
        return failed(target);
    return ready;
}
