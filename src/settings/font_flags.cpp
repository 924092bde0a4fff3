/*
 * Builds the flag word the font chooser works with from the caller's flags, colour and size
 * limits, and turns a request to pick a printer context into 0.
 */
#include "settings/font_flags.h"

qint32 chooseFontFlags(qint32 callerFlags, qint32 colour, qint32 sizeMin, qint32 sizeMax)
{
    qint32 flags = callerFlags;
    if (colour != NoColour)
        flags |= FontFlags::Effects;
    // Either limit alone is enough: limits 8 and 30, or 0 and 30, add LimitSize (0x2000), while 0
    // and 0 add nothing.
    if (sizeMin != 0 || sizeMax != 0)
        flags |= FontFlags::LimitSize;
    return flags | FontFlags::Always;
}

qint32 resolvePrinterContext(qint32 printerContext)
{
    return printerContext == ChoosePrinterContext ? 0 : printerContext;
}
