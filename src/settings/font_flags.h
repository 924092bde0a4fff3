#pragma once
#include <QtGlobal>

// The font chooser's flags, in the values of the Windows font dialog, so that
// callers that pass or keep them see the numbers they know.
namespace FontFlags {
constexpr qint32 ScreenFonts = 0x1;
constexpr qint32 PrinterFonts = 0x2;
constexpr qint32 ShowHelp = 0x4;
constexpr qint32 InitToLogFont = 0x40;
constexpr qint32 Effects = 0x100;
constexpr qint32 AnsiOnly = 0x400;
constexpr qint32 LimitSize = 0x2000;
// Always set: screen and printer fonts, help, initialised from the font, ANSI only.
constexpr qint32 Always = ScreenFonts | PrinterFonts | ShowHelp | InitToLogFont | AnsiOnly;
}

// The colour that stands for "no colour": the chooser then offers no effects.
constexpr qint32 NoColour = -1;
// The printer context that asks the chooser to pick one itself.
constexpr qint32 ChoosePrinterContext = -1;

// The flags the chooser works with and hands back on confirmation.
qint32 chooseFontFlags(qint32 callerFlags, qint32 colour, qint32 sizeMin, qint32 sizeMax);

// The printer context the chooser uses. There are no printer device contexts
// here, so a request to choose one gives 0, as on a system without a printer.
qint32 resolvePrinterContext(qint32 printerContext);
