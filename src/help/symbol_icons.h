#pragma once
#include <QIcon>

// Our own drawings for the symbol-font glyphs of the help buttons: a question
// mark in a circle for help, a letter i in a circle for the about panel.
inline constexpr int kSymbolIconSize = 18;

QIcon helpSymbolIcon();
QIcon infoSymbolIcon();
