#pragma once
#include "platform/file_list.h"

#include <QString>
#include <future>
#include <memory>

class QLockFile;

// What the board reads from the disk before it can show: the single-copy lock
// and the picture folder's two lists.
struct StartScan
{
    // Null when another copy from the same program folder runs.
    std::unique_ptr<QLockFile> lock;
    // Whether the picture folder holds any ordinary file at all.
    bool folderHasFiles = false;
    FileList pictures;
    FileList recordings;
    // The picture folder's lessons, in lesson order.
    QStringList lessons;
};

// Read on a second thread while the board's controls are made: the first
// caption waits for Qt's accessibility bridge to find the session bus.
std::future<StartScan> startScanning(const QString &programFolder, const QString &pictureFolder);
