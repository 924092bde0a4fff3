#pragma once
#include <QString>

// Copies the ordinary files of a folder into an open folder, each byte for
// byte under its name as bytes (a Windows-1252 name stays as it is). Links,
// pipes, devices and sub-folders are skipped unread; a name the destination
// already holds is kept as it is there. A missing folder copies nothing.
// False on the first file that cannot be read or written (a full disk).
bool copyOrdinaryFiles(const QString &fromFolder, int toFolder);
