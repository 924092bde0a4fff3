// The teacher's window's first change, alone: "start" does what the window does
// at its start, "copy" then makes the user's collection as its first change
// does. The folders come from the environment, as an installed program's.
#include "platform/data_locations.h"
#include "platform/user_collection.h"

#include <QDir>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "start") != 0 && std::strcmp(argv[1], "copy") != 0)) {
        std::fprintf(stderr, "usage: %s start|copy PREFIX\n", argv[0]);
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const DataLocations locations =
        locateData(prefix + QStringLiteral("/bin"), prefix + QStringLiteral("/share/bolmarindo"),
                   xdgFolders(QProcessEnvironment::systemEnvironment(), QDir::homePath()), fileSystemProbe());
    removeStaleUserCopies(locations);
    if (std::strcmp(argv[1], "start") == 0)
        return 0;
    const WritableCollection made = prepareUserCollection(locations);
    if (!made.failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(made.failure));
        return 1;
    }
    std::printf("%s\n", qPrintable(made.folder));
    return 0;
}
