#pragma once
#include <QString>
#include <memory>

class QLockFile;

// Held while this copy of the program runs; null when another copy from the
// same program folder holds it already.
std::unique_ptr<QLockFile> acquireSingleInstance(const QString &programFolder);
