#include "teacher/card_faces.h"
#include "app/board_layout.h"
#include "draw/card_background.h"
#include "draw/source_box.h"
#include "game/card_face.h"
#include "game/words.h"
#include "platform/picture_loader.h"
#include "platform/surface.h"
#include "settings/option_values.h"

namespace {

const QImage &background()
{
    static const QImage image = cardBackground();
    return image;
}

// A card's surface as the deal prepares it: white under the picture, the settings' caption font.
void prepare(Surface &surface, int width)
{
    surface.resize(width, Board::CardHeight);
    surface.setBackColor(0xFFFFFF);
    surface.setForeColor(quint32(Settings.fColor));
    surface.setFont(cardFont(Settings));
}

int pictureTop()
{
    return Settings.ImageTop ? Board::PictureTopHigh : Board::PictureTopLow;
}

QImage joined(const SourcePicture &source, const QString &pictureName)
{
    Surface card;
    prepare(card, Board::CardWidth);
    drawJoinedCard(card, background(), source, pictureTop(), toDisplayCase(pictureWord(pictureName)));
    return card.image();
}

} // namespace

CardFaces drawCardFaces(const Picture &picture, const QString &pictureName)
{
    Surface box;
    const SourcePicture source = showInSourceBox(box, Board::WorkBoxColour, picture);
    Surface left;
    Surface right;
    prepare(left, Board::HalfWidth);
    prepare(right, Board::HalfWidth);
    drawHalfCards(left, right, background(), source, pictureTop(), pictureName);
    return {left.image(), right.image(), joined(source, pictureName)};
}

QImage drawJoinedFace(const Picture &picture, const QString &pictureName)
{
    Surface box;
    return joined(showInSourceBox(box, Board::WorkBoxColour, picture), pictureName);
}
