#pragma once
#include <QString>

// Copies what a words folder holds into an open folder: its ordinary files and
// its lessons, the folders inside it that are real folders and not hidden,
// each with its ordinary files. Every file is copied byte for byte under its
// name as bytes (a Windows-1252 name stays as it is). Links are never
// followed; links, pipes and devices are skipped unread, and so are folders
// within a lesson. A name the destination already holds is kept as it is
// there. A missing folder copies nothing. False on the first file or folder
// that cannot be read or written (a full disk).
bool copyWordsFolder(const QString &fromFolder, int toFolder);
