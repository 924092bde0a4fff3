// libFuzzer target: any bytes through the metafile renderer. Pictures are
// capped smaller than in the program so each run stays quick; the parsing and
// drawing paths are the same.
#include "draw/metafile/metafile.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {
constexpr int kFuzzMaxSide = 512;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text needs the font database, which needs a GUI application.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (isMetafile(bytes))
        renderMetafile(bytes, kFuzzMaxSide);
    return 0;
}
