/*
 * Converts between Windows-1252 bytes and QString, one character per byte. Bytes 0x80 to 0x9F go
 * through the 32-entry table, and every other byte maps to the code point of the same value.
 */
#include "platform/windows1252.h"

#include <algorithm>
#include <array>

namespace {
// 0x80 to 0x9F differ from Latin-1; the five unassigned bytes keep their C1 code.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
constexpr unsigned char kHighControlsFirst = 0x80;
}

QString fromWindows1252(const QByteArray &bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the size is known and the buffer is left
    // unfilled until the loop writes it.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // For example, byte 0x80 is index 0 and gives U+20AC, while 0xA0 lies past the table and
        // stays U+00A0.
        const bool high = byte >= kHighControlsFirst && byte < kHighControlsFirst + kHighControls.size();
        *out++ = high ? QChar(kHighControls[byte - kHighControlsFirst]) : QChar(byte);
    }
    return text;
}

std::optional<QByteArray> toWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const bool sameAsLatin1 =
            unit < kHighControlsFirst || (unit >= kHighControlsFirst + kHighControls.size() && unit <= 0xFF);
        if (sameAsLatin1) {
            bytes += char(unit);
            continue;
        }
        // Units from 0x80 to 0x9F and above 0xFF must be found in the table. For example, U+20AC
        // found at 0 gives byte 0x80, and U+0081 at 1 gives 0x81. Any other unit fails the whole
        // text.
        const auto at = std::find(kHighControls.begin(), kHighControls.end(), unit);
        if (at == kHighControls.end())
            return std::nullopt;
        bytes += char(kHighControlsFirst + (at - kHighControls.begin()));
    }
    return bytes;
}
