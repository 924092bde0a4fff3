/*
 * Builds the preview's font and text colour from the stored options, falling back to a starting
 * font and colour where the stored values cannot be used.
 */
#include "settings/preview_font.h"
#include "settings/font_size_range.h"

namespace {
constexpr qint32 LargestColour = 0xFFFFFF;
}

QFont previewFont(const OptionValues &values, const QFont &start)
{
    QFont font = start;
    // A blank or whitespace-only name keeps the starting face.
    if (!values.fName.trimmed().isEmpty())
        font.setFamily(values.fName);
    font.setBold(values.fBold);
    if (isUsableFontSize(values.fSize))
        font.setPointSizeF(values.fSize);
    font.setUnderline(values.fUnderline);
    font.setItalic(values.fItalic);
    return font;
}

quint32 previewColour(qint32 stored, quint32 fallback)
{
    // For example, -1 or 0x1000000 gives the fallback, while 0 is kept.
    return stored >= 0 && stored <= LargestColour ? quint32(stored) : fallback;
}
