#pragma once
#include "round/deal_zones.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>

// One round of the game as plain data: the pieces on the board (half-cards
// and joined cards, by their index in the board's control array Picture1),
// their places, tags and stacking order, the pairs left and the deal's
// progress. The board draws what it holds; the deal, the join and the show
// change it.
class Round
{
public:
    // The board's width decides the deal zones.
    void setBoardWidth(int width) { m_zones = Board::dealZones(width); }
    const Board::DealZones &zones() const { return m_zones; }

    // A deal starts: the last round's pieces are gone, no pair is left.
    void beginDeal();
    // Whether the deal is to go on (Dealing); Esc and Ferma turn it off.
    bool dealing() const { return m_dealing; }
    void setDealing(bool dealing) { m_dealing = dealing; }
    // A deal is running: it may have been asked to stop and still be dealing its pair.
    bool dealRunning() const { return m_dealRunning; }
    void endDeal() { m_dealRunning = false; }
    int pairsDealt() const { return m_pairsDealt; }

    // Pair n's halves put down with their top-left corners at left and right,
    // both tagged with the picture file's path, on top: one pair more is left.
    void dealPair(int pair, QPoint left, QPoint right, const QString &path);
    // The pair of the half at index, when both its halves lie within snap
    // pixels of each other, becomes one card where its left half stood, twice
    // as wide, tagged with the word, on top. False when it does not join.
    bool join(int index, int snap, const QString &word);
    // A join is counted once its word is spoken; the number of pairs still apart.
    int countJoin() { return --m_pairsLeft; }
    int pairsLeft() const { return m_pairsLeft; }
    // Every pair dealt is joined and no deal runs: the round is over.
    bool over() const { return m_pairsDealt > 0 && m_pairsLeft == 0 && !m_dealRunning; }

    bool contains(int index) const { return m_pieces.contains(index); }
    QList<int> indexes() const { return m_pieces.keys(); }
    QRect rect(int index) const { return m_pieces.value(index).rect; }
    // The picture file's path of a half-card, the word of a joined card.
    QString tag(int index) const { return m_pieces.value(index).tag; }
    // The picture file's path the piece was dealt with, joined or not.
    QString picturePath(int index) const { return m_pieces.value(index).path; }
    // A piece dropped at a new place.
    void moveTo(int index, QPoint topLeft);

    // Stacking order, bottom first.
    const QList<int> &stacking() const { return m_stacking; }
    void raise(int index);
    void lower(int index);

    // Every piece gone, nothing left to join.
    void clear();

private:
    struct Piece
    {
        QRect rect;
        QString tag;
        QString path;
    };
    void put(int index, QRect rect, const QString &tag, const QString &path);

    Board::DealZones m_zones{};
    QMap<int, Piece> m_pieces;
    QList<int> m_stacking;
    int m_pairsLeft = 0;
    int m_pairsDealt = 0;
    bool m_dealing = false;
    bool m_dealRunning = false;
};
