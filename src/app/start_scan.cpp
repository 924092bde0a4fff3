/*
 * Builds a StartScan on a separate thread: the single-copy lock, the picture folder's picture and
 * recording lists, and its lessons.
 */
#include "app/start_scan.h"
#include "app/single_instance.h"
#include "platform/lesson_folders.h"
#include "platform/picture_loader.h"
#include "platform/recording_lookup.h"

#include <QLockFile>

namespace {
StartScan scanForStart(const QString &programFolder, const QString &pictureFolder)
{
    StartScan scan{acquireSingleInstance(programFolder), false, FileList(QString::fromLatin1(PicturePattern)),
                   FileList(QString::fromLatin1(RecordingPattern))};
    // One listing of the folder serves both lists.
    const QStringList listing = FileList::listing(pictureFolder);
    // Set from the raw listing, so a folder holding only unmatched files still counts as having
    // files.
    scan.folderHasFiles = !listing.isEmpty();
    scan.pictures.setPath(pictureFolder, listing);
    scan.recordings.setPath(pictureFolder, listing);
    // Runs after setPath, since lessons are found from the filled picture list.
    scan.lessons = lessonFolders(pictureFolder, scan.pictures);
    return scan;
}
}

std::future<StartScan> startScanning(const QString &programFolder, const QString &pictureFolder)
{
    return std::async(std::launch::async, scanForStart, programFolder, pictureFolder);
}
