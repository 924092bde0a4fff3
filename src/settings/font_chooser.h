#pragma once
#include <QFont>
#include <QtGlobal>

class QWidget;

// Lets the user pick a font and a text colour. Only a confirmed choice changes
// the font, the colour and the flags; the result says whether it was confirmed.
// printerContext: ChoosePrinterContext (-1) is replaced by the context used.
// colour: 0x00BBGGRR; NoColour (-1): no colour, and no effects (colour,
// underline, strikeout) offered.
// sizeMin, sizeMax: the sizes offered, in points; 0 means no limit.
// flags: the caller's extra flags; on confirmation, the flags the chooser used.
// owner: the window the chooser is modal over.
bool ChooseFontDialog(QFont &font, qint32 &printerContext, qint32 &colour, qint32 &sizeMin,
                      qint32 &sizeMax, qint32 &flags, QWidget *owner = nullptr);
