#pragma once
#include <QString>
#include <functional>

#include <sys/types.h>

// The account the tests give up root for: nobody.
inline constexpr uid_t OrdinaryUserId = 65534;

// What folderWriteProblem says of the folder to an ordinary user: run in a
// child that gives up root first (as nobody), since root writes wherever the
// permissions say no. The folder's parents must let that user through.
QString writeProblemForOrdinaryUser(const QString &folder);

// What run gives back when run in a child that has given up root (as nobody).
QString asOrdinaryUser(const std::function<QString()> &run);
