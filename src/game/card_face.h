#pragma once
#include "app/board_layout.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

struct OptionValues;
struct SourcePicture;
class Surface;

// The one drawing of the cards, for the deal, the join and the options
// preview. Every card picture is loaded at the size of the card's picture square.
constexpr QSize CardPictureSize(Board::PictureSize, Board::PictureSize);

// The cards' font as the settings give it.
QFont cardFont(const OptionValues &values);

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
