#pragma once
#include <QRect>
#include <QSize>
#include <QString>

class Picture;
class Surface;

// A picture loaded into a hidden source box, and how it is drawn.
struct SourcePicture
{
    // The box, or null when the file could not be loaded.
    const Surface *box = nullptr;
    // Drawn with its own alpha and no key colour (see Picture::ownAlpha).
    bool ownAlpha = false;

    explicit operator bool() const { return box != nullptr; }
};

// Loads a picture file into a hidden source box: the box takes the picture's
// size and shows it over its back colour. When the file cannot be loaded the
// box is left empty (0 x 0) and the result is empty, so that no earlier
// picture is drawn under a wrong name. drawnSize: as for loadPicture.
SourcePicture loadSourceBox(Surface &box, quint32 backColour, const QString &path, const QSize &drawnSize = {});
// The same with a picture loaded already (a null one when the file could not be).
SourcePicture showInSourceBox(Surface &box, quint32 backColour, const Picture &picture);

// Draws the source rectangle of a loaded picture stretched into the target
// rectangle: keyed (DrawKeyed), or as it is when it has its own alpha.
void drawSourcePicture(Surface &target, const QRect &targetRect, const SourcePicture &picture,
                       const QRect &sourceRect);
