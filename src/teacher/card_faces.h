#pragma once
#include <QImage>
#include <QString>

class Picture;

// A card as the game draws it, for the teacher to see before the children do.
struct CardFaces
{
    QImage left;
    QImage right;
    QImage joined;
};

// The two half-cards of a deal and the joined card for a picture stored under
// pictureName, with the font, colour, separator and picture place of the
// settings. A null picture leaves the picture square empty, as in the game.
CardFaces drawCardFaces(const Picture &picture, const QString &pictureName);

// Only the joined card, for the collection's list.
QImage drawJoinedFace(const Picture &picture, const QString &pictureName);
