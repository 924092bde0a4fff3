#pragma once
#include <QString>

// What folderWriteProblem says of the folder to an ordinary user: run in a
// child that gives up root first (as nobody), since root writes wherever the
// permissions say no. The folder's parents must let that user through.
QString writeProblemForOrdinaryUser(const QString &folder);
