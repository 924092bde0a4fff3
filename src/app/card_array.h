#pragma once
#include <QList>
#include <QMap>

class CardMouseHandler;
class HalfCard;
class QWidget;

// The board's control array of half-cards. Index 0 is the template, which
// always exists; every other element copies the template's settings when it is
// created. Indexes may have gaps.
class CardArray
{
public:
    CardArray(QWidget *board, CardMouseHandler *handler);

    HalfCard *templateCard() const { return m_cards.value(0); }
    HalfCard *at(int index) const { return m_cards.value(index); }
    bool exists(int index) const { return m_cards.contains(index); }
    QList<int> indexes() const { return m_cards.keys(); }
    int count() const { return int(m_cards.size()); }

    // A new blank element with the template's settings, hidden.
    HalfCard *create(int index);
    // Removes an element: hidden at once and deleted once its own events have
    // returned. The template is only cleared and hidden.
    void remove(int index);
    // Every element from the highest index down to 0.
    void clear();

private:
    QWidget *m_board;
    CardMouseHandler *m_handler;
    QMap<int, HalfCard *> m_cards;
};
