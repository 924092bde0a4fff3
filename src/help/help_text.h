#pragma once
#include <QString>

// Where the help text is kept: Windows-1252, lines ending in CR LF.
inline constexpr const char *kHelpTextResource = ":/resources/help.txt";

// The help text, decoded, with plain line feeds.
QString loadHelpText();
