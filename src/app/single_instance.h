#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;

// The folders tried in turn for the single-copy lock: the runtime folder, the
// user's configuration folder, the temporary folder. The lock's name carries
// the user's id, so that no other user's file stands in its way.
QStringList singleInstanceFolders();

// Held while this copy of the program runs; null when another copy from the
// same program folder holds it already. A folder where no lock can be made (a
// read-only runtime folder) passes to the next one. Where none can be made at
// all, the game still starts, unguarded: the lock returned is not held.
std::unique_ptr<QLockFile> acquireSingleInstance(const QString &programFolder,
                                                 const QStringList &folders = singleInstanceFolders());
