// libFuzzer target: any bytes through the SVG check. A document it lets
// through is rewritten so that it names nothing outside itself; checking that
// rewriting again must let it through unchanged.
#include "platform/svg_check.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Embedded pictures are told by Qt's image readers, loaded by the application.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const SvgCheck check = checkSvg(bytes);
    if (check.fault != SvgFault::None) {
        if (!check.document.isEmpty())
            __builtin_trap();
        return 0;
    }
    const SvgCheck again = checkSvg(check.document);
    if (again.fault != SvgFault::None || again.document != check.document || again.size != check.size)
        __builtin_trap();
    return 0;
}
