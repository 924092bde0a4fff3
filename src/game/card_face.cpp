/*
 * Draws card faces onto Surface objects. cardFont and prepareCardSurface set up a blank card from
 * the settings. drawCardPicture and drawJoinedCard then paint a whole card with its word, or
 * drawHalfCards cuts the background and picture at the middle into two surfaces and passes the
 * syllables to Scrivi for the captions.
 */
#include "game/card_face.h"
#include "draw/source_box.h"
#include "game/captions.h"
#include "game/words.h"
#include "platform/rounding.h"
#include "platform/surface.h"
#include "settings/option_values.h"

#include <QPainter>

QFont cardFont(const OptionValues &values)
{
    QFont font(values.fName);
    font.setBold(values.fBold);
    // A size of zero or less keeps the font's own default size.
    if (values.fSize > 0)
        font.setPointSizeF(values.fSize);
    font.setItalic(values.fItalic);
    font.setUnderline(values.fUnderline);
    return font;
}

int cardPictureTop()
{
    return Settings.ImageTop ? Board::PictureTopHigh : Board::PictureTopLow;
}

void prepareCardSurface(Surface &card, int width)
{
    card.resize(width, Board::CardHeight);
    card.setBackColor(0xFFFFFF);
    card.setForeColor(quint32(Settings.fColor));
    card.setFont(cardFont(Settings));
}

void drawCardPicture(Surface &card, const QImage &background, const SourcePicture &picture, int pictureTop)
{
    {
        // The painter lives only inside this block, so it has ended before drawSourcePicture
        // paints on the same image.
        QPainter p(&card.image());
        p.drawImage(QRect(0, 0, card.width(), card.height()), background);
    }
    if (picture)
        drawSourcePicture(card, QRect(Board::PictureLeft, pictureTop, Board::PictureSize, Board::PictureSize),
                          picture, QRect(0, 0, picture.box->width(), picture.box->height()));
}

void drawHalfCards(Surface &left, Surface &right, const QImage &background, const SourcePicture &picture,
                   int pictureTop, const QString &fileName)
{
    const int halfCard = background.width() / 2;
    {
        QPainter l(&left.image());
        l.drawImage(QPoint(0, 0), background, QRect(0, 0, halfCard, Board::CardHeight));
        QPainter r(&right.image());
        r.drawImage(QPoint(0, 0), background, QRect(halfCard, 0, halfCard, Board::CardHeight));
    }
    if (picture) {
        const Surface &box = *picture.box;
        // The picture box is cut at its rounded middle. A box 150 px wide gives w2 = 75, so
        // columns 0-74 go to the left half and 75-149 to the right, each into half the picture
        // square.
        const int w2 = roundHalfEven(box.width() / 2.0);
        const int halfPicture = Board::PictureSize / 2;
        drawSourcePicture(left, QRect(Board::PictureLeft, pictureTop, halfPicture, Board::PictureSize), picture,
                          QRect(0, 0, w2, box.height()));
        drawSourcePicture(right, QRect(0, pictureTop, halfPicture, Board::PictureSize), picture,
                          QRect(w2, 0, w2, box.height()));
    }
    if (const auto parts = SplitWord(pictureStem(fileName)))
        Scrivi(left, right, toDisplayCase(parts->left), toDisplayCase(parts->right), Board::CaptionReach);
}

void drawJoinedCard(Surface &card, const QImage &background, const SourcePicture &picture, int pictureTop,
                    const QString &word)
{
    drawCardPicture(card, background, picture, pictureTop);
    // A word 240 px wide on a card 200 px wide starts at -20, so both ends are cut equally.
    card.print(word, roundHalfEven((card.width() - card.exactTextWidth(word)) / 2.0), Settings.tYpos);
}
