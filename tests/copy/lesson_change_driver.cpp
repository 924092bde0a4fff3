// The teacher's window's lesson changes alone: "rename" gives lessons new
// names at once (FROM TO pairs), "move" moves a listed card ("LESSON/NAME" or
// "NAME") into a lesson ("" for the words folder itself), "remove" deletes a
// lesson (a word on both sides keeps the words folder's), "start" does what a
// program does at its start.
#include "platform/data_locations.h"
#include "platform/user_collection.h"
#include "teacher/lesson_files.h"

#include <QStringList>
#include <cstdio>
#include <cstring>

namespace {
// The separator of the words' syllables in the collections the test makes.
const QString Separator = QStringLiteral("-");

int finish(const FileChange &change)
{
    if (change.ok)
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(change.message));
    return 1;
}
}

int main(int argc, char **argv)
{
    const auto argument = [argv](int index) { return QString::fromLocal8Bit(argv[index]); };
    if (argc == 3 && std::strcmp(argv[1], "start") == 0) {
        removeStaleUserCopies(dataBesideProgram(argument(2)));
        return 0;
    }
    if (argc >= 5 && argc % 2 == 1 && std::strcmp(argv[1], "rename") == 0) {
        QStringList from, to;
        for (int i = 3; i < argc; i += 2) {
            from << argument(i);
            to << argument(i + 1);
        }
        return finish(LessonFiles::rename(argument(2), from, to));
    }
    if (argc == 5 && std::strcmp(argv[1], "move") == 0)
        return finish(LessonFiles::moveWord(argument(2), placeOf(argument(3)), argument(4), Separator));
    if (argc == 4 && std::strcmp(argv[1], "remove") == 0)
        return finish(LessonFiles::remove(argument(2), argument(3), Separator, SameWord::KeepFolders));
    std::fprintf(stderr, "usage: %s start PROGRAM | rename WORDS FROM TO... | move WORDS CARD LESSON | remove WORDS LESSON\n",
                 argv[0]);
    return 2;
}
