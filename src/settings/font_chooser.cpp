/*
 * Runs the font chooser modally and writes its results back only when the user confirms with OK.
 */
#include "settings/font_chooser.h"
#include "settings/font_chooser_window.h"
#include "settings/font_flags.h"

bool ChooseFontDialog(QFont &font, qint32 &printerContext, qint32 &colour, qint32 &sizeMin,
                      qint32 &sizeMax, qint32 &flags, QWidget *owner)
{
    // The printer context is resolved and written back before the window opens, so it changes even
    // when the user cancels.
    printerContext = resolvePrinterContext(printerContext);
    const qint32 usedFlags = chooseFontFlags(flags, colour, sizeMin, sizeMax);

    FontChooserWindow window(font, colour, offeredFontSizes(sizeMin, sizeMax), owner);
    if (window.exec() != QDialog::Accepted)
        return false;

    flags = usedFlags;
    colour = window.chosenColour();
    font = window.chosenFont();
    return true;
}
