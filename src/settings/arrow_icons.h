#pragma once
#include <QIcon>

// Our own upward and downward arrows, standing for the Wingdings arrows of the
// picture-place buttons.
enum class ArrowDirection { Up, Down };

QIcon arrowIcon(ArrowDirection direction);
