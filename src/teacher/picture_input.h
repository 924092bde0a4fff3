#pragma once
#include "teacher/stored_picture.h"

class QMimeData;

// A picture brought by the teacher with the mouse or the clipboard: the first
// local file of a drop or a paste, else an image pasted from another program.
// Nothing, with an empty failure, when the data holds neither.
PictureChoice pictureFromMime(const QMimeData &data);

// Whether the data holds something pictureFromMime takes.
bool mimeHoldsPicture(const QMimeData &data);
