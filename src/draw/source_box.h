#pragma once
#include <QString>

class Surface;

// Loads a picture file into a hidden source box for DrawKeyed: the box takes
// the picture's size and shows it over its back colour. When the file cannot
// be loaded the box is left empty (0 x 0) and the result is false, so that no
// earlier picture is drawn under a wrong name.
bool loadSourceBox(Surface &box, quint32 backColour, const QString &path);
