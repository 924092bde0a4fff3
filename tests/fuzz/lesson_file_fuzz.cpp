// libFuzzer target: any bytes as a lesson file, read and checked whole. Every
// file it accepts is one the reading gives back unchanged, by its checksum.
#include "platform/lesson_archive.h"
#include "platform/lesson_entry_rules.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// The input as a file without touching the disk: a memory file opened by its /proc name.
int memoryFile = -1;
QString memoryPath;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    memoryFile = ::memfd_create("lesson", MFD_CLOEXEC);
    memoryPath = QStringLiteral("/proc/self/fd/%1").arg(memoryFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (::ftruncate(memoryFile, 0) != 0 || ::pwrite(memoryFile, data, size, 0) != ssize_t(size))
        return 0;
    const auto read = openLessonFile(memoryPath);
    if (const auto *opened = std::get_if<std::shared_ptr<const OpenedLessonFile>>(&read)) {
        const LessonFileContents &contents = (*opened)->contents();
        if (!isLessonName(contents.lessonName) || contents.files.size() > std::size_t(MaxLessonFiles))
            __builtin_trap();
        for (const LessonFileEntry &entry : contents.files)
            if (!lessonFileKind(entry.name) || (*opened)->read(entry).size() != entry.size)
                __builtin_trap();
    } else if (std::get<QString>(read).isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
