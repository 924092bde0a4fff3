#pragma once
#include "round/card_geometry.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

struct OptionValues;
struct SourcePicture;
class Surface;

namespace Board {
// Back colour of the board's hidden work box, one pictures are not expected to use.
constexpr quint32 WorkBoxColour = 0xFF80FF;
}

// The one drawing of the cards, for the deal, the join and the options
// preview. Every card picture is loaded at the size of the card's picture square.
constexpr QSize CardPictureSize(Board::PictureSize, Board::PictureSize);

// The cards' font as the settings give it.
QFont cardFont(const OptionValues &values);

// The picture's top on a card: the upper or the lower place, as the settings say.
int cardPictureTop();

// A card's surface as a deal prepares it: width wide and a card high, white
// under the picture, the captions' colour and font of the settings, blank.
void prepareCardSurface(Surface &card, int width);

// The card background stretched over the whole card and the whole picture in
// its square, the square's top at pictureTop: a joined card or the options
// preview before its word.
void drawCardPicture(Surface &card, const QImage &background, const SourcePicture &picture, int pictureTop);

// The faces of a pair of half-cards cut from one card: each half of the
// background and of the picture, and the captions from the picture file's
// name (none when it does not split into two syllables), the separator cut at
// the seam. The halves' font and colour are the captions' starting ones.
void drawHalfCards(Surface &left, Surface &right, const QImage &background, const SourcePicture &picture,
                   int pictureTop, const QString &fileName);

// A joined card: drawCardPicture and the word centred across the card at the
// word height of the settings, in the card's font and colour. A word wider
// than the card is cut on both sides.
void drawJoinedCard(Surface &card, const QImage &background, const SourcePicture &picture, int pictureTop,
                    const QString &word);
