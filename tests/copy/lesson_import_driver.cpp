// A lesson file's import alone, as the teacher's window makes it: "export"
// writes a folder as a lesson file, "start" does what a program does at its
// start, "import" adds a lesson file to the words beside a program folder.
#include "platform/data_locations.h"
#include "platform/lesson_archive.h"
#include "platform/user_collection.h"

#include <QDir>
#include <cstdio>
#include <cstring>

namespace {
int finish(const QString &failure)
{
    if (failure.isEmpty())
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(failure));
    return 1;
}
}

int main(int argc, char **argv)
{
    const auto argument = [argv](int index) { return QString::fromLocal8Bit(argv[index]); };
    if (argc == 5 && std::strcmp(argv[1], "export") == 0)
        return finish(writeLessonFile({argument(2)}, argument(3), argument(4)));
    if (argc == 3 && std::strcmp(argv[1], "start") == 0) {
        removeStaleUserCopies(dataBesideProgram(argument(2)));
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "import") == 0)
        return finish(importLessonFile(argument(3), dataBesideProgram(argument(2)).pictureFolder, argument(4)));
    std::fprintf(stderr, "usage: %s export FOLDER LESSON FILE | start PROGRAM | import PROGRAM FILE LESSON\n",
                 argv[0]);
    return 2;
}
