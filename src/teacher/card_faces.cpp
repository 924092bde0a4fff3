/*
 * Draws a card's faces for the teacher with the game's own calls: the picture is fitted into a
 * source box once, then drawn onto surfaces prepared at half or whole card width, over one shared
 * background.
 */
#include "teacher/card_faces.h"
#include "draw/card_background.h"
#include "draw/source_box.h"
#include "game/card_face.h"
#include "game/words.h"
#include "platform/picture_loader.h"
#include "platform/surface.h"

namespace {

const QImage &background()
{
    // A function-local static, so the language makes it only once, even when the cache's threads
    // ask for it first.
    static const QImage image = cardBackground();
    return image;
}

QImage joined(const SourcePicture &source, const QString &pictureName)
{
    Surface card;
    prepareCardSurface(card, Board::CardWidth);
    drawJoinedCard(card, background(), source, cardPictureTop(), toDisplayCase(pictureWord(pictureName)));
    return card.image();
}

} // namespace

CardFaces drawCardFaces(const Picture &picture, const QString &pictureName)
{
    Surface box;
    const SourcePicture source = showInSourceBox(box, Board::WorkBoxColour, picture);
    Surface left;
    Surface right;
    prepareCardSurface(left, Board::HalfWidth);
    prepareCardSurface(right, Board::HalfWidth);
    drawHalfCards(left, right, background(), source, cardPictureTop(), pictureName);
    return {left.image(), right.image(), joined(source, pictureName)};
}

QImage drawJoinedFace(const Picture &picture, const QString &pictureName)
{
    Surface box;
    return joined(showInSourceBox(box, Board::WorkBoxColour, picture), pictureName);
}
