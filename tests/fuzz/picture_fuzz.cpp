// libFuzzer target: any bytes through the game's picture decoding (every
// format, SVG with its embedded pictures included), at a card's size.
#include "platform/picture_loader.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {
const QSize kFuzzDrawnSize(64, 64);
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // SVG text needs the font database, which needs a GUI application.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const Picture picture = decodePicture(bytes, kFuzzDrawnSize);
    // Drawn at the size asked, or not at all, whatever the bytes declare.
    if (!picture.isNull() && !pictureSizeAllowed(picture.size()))
        __builtin_trap();
    return 0;
}
