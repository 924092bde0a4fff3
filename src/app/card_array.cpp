/*
 * Owns the board's half-card widgets, keyed by index in a map, with index 0 as a hidden template
 * built in the constructor. create copies the template's colours, font and size onto each new
 * element. remove and clear hide elements and drop their pictures; only non-template elements
 * leave the map.
 */
#include "app/card_array.h"
#include "round/card_geometry.h"
#include "app/half_card.h"

CardArray::CardArray(QWidget *board, CardMouseHandler *handler) : m_board(board), m_handler(handler)
{
    HalfCard *card = new HalfCard(0, m_handler, m_board);
    card->setBoxSize(Board::HalfWidth, Board::CardHeight);
    card->surface().setBackColor(0xFFFFFF);
    card->surface().setForeColor(0x000000);
    card->hide();
    m_cards.insert(0, card);
}

HalfCard *CardArray::create(int index)
{
    // A repeated create returns the widget already there, keeping its current settings rather than
    // the template's.
    if (HalfCard *existing = at(index))
        return existing;
    const HalfCard *pattern = templateCard();
    auto *card = new HalfCard(index, m_handler, m_board);
    card->surface().setBackColor(pattern->surface().backColor());
    card->surface().setForeColor(pattern->surface().foreColor());
    card->surface().setFont(pattern->surface().font());
    card->setBoxSize(pattern->width(), pattern->height());
    card->hide();
    m_cards.insert(index, card);
    return card;
}

void CardArray::remove(int index)
{
    HalfCard *card = at(index);
    if (!card)
        return;
    card->hide();
    card->surface().clearPicture();
    card->setPicture({});
    // The template stays in the map, so templateCard() never returns null after construction.
    if (index == 0)
        return;
    m_cards.remove(index);
    // deleteLater lets a card be removed from inside its own event handler, for example when a
    // join is triggered by dragging that card.
    card->deleteLater();
}

void CardArray::clear()
{
    // The keys are copied first because remove() erases from the map being walked.
    const QList<int> all = indexes();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        remove(*it);
}
