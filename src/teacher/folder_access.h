#pragma once
#include <QString>

// Why nothing can be written in the folder, in Italian for the teacher; empty
// when it can. Found by making (and removing) a hidden file there, so that
// whatever stops a write counts: permissions, a read-only disk, a full disk.
QString folderWriteProblem(const QString &folder);
