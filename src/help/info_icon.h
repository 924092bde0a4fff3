#pragma once
#include <QIcon>

// Our own sign for "about", standing in for the symbol font's glyph on the
// help window's toggle; drawn like the board's help sign, with an i for the ?.
QIcon infoIcon();
