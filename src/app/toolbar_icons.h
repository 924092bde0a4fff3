#pragma once
#include <QIcon>

// Our own toolbar glyphs, standing in for the symbol fonts' close, minimise,
// help, options and voice signs.
enum class ToolbarGlyph { Close, Minimise, Help, Options, Voice };

QIcon toolbarIcon(ToolbarGlyph glyph);
// Icons are drawn at this size, in pixels.
constexpr int ToolbarIconSize = 17;
