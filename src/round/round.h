#pragma once
#include "round/deal_zones.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

// One round of the game as plain data: the pieces on the board (half-cards
// and joined cards, by their index in the board's control array Picture1),
// their places, tags and stacking order, which pointer holds which piece, the
// pairs left and the deal's progress. The board draws what it holds and turns
// the mouse and each touch point into grabs; the deal, the join and the show
// change it.
class Round
{
public:
    // The mouse's pointer; each touch point is a pointer of its own id (never negative).
    static constexpr int MousePointer = -1;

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
    // as wide, tagged with the word, on top, and counts as joined in the same
    // step. A pointer that held either half holds the card, unless another
    // already holds it. False when it does not join.
    bool join(int index, int snap, const QString &word);
    int pairsLeft() const { return m_pairsLeft; }
    // Every pair dealt is joined and no deal runs: the round is over.
    bool over() const { return m_pairsDealt > 0 && m_pairsLeft == 0 && !m_dealRunning; }
    // The round is over and nobody has ended it yet: true once a round, for
    // whichever join or deal comes to its end first.
    bool claimEnd();

    bool contains(int index) const { return m_pieces.contains(index); }
    QList<int> indexes() const { return m_pieces.keys(); }
    QRect rect(int index) const { return m_pieces.value(index).rect; }
    // The picture file's path of a half-card, the word of a joined card.
    QString tag(int index) const { return m_pieces.value(index).tag; }
    // The picture file's path the piece was dealt with, joined or not.
    QString picturePath(int index) const { return m_pieces.value(index).path; }
    // A piece put at a new place.
    void moveTo(int index, QPoint topLeft);

    // Stacking order, bottom first.
    const QList<int> &stacking() const { return m_stacking; }
    void raise(int index);
    void lower(int index);
    // The topmost piece whose rectangle holds the point; -1 on the empty board.
    int pieceAt(QPoint point) const;

    // The pointer takes the topmost piece under the point, where it touches
    // it, unless another pointer holds that piece. The piece taken, or -1.
    int grab(int pointer, QPoint point) { return take(pointer, pieceAt(point), point); }
    // The pointer takes the piece at index, touched at point, unless another
    // pointer holds it or it is gone. The piece taken, or -1.
    int take(int pointer, int index, QPoint point);
    // The piece the pointer holds follows it. The piece moved, or -1.
    int dragTo(int pointer, QPoint point);
    // The pointer lets go: its piece stays where it stands. The piece, or -1.
    int release(int pointer);
    // Every pointer lets go, the pieces staying where they stand.
    void cancel();
    // The piece the pointer holds, or -1; the pointer that holds a piece.
    int heldBy(int pointer) const;
    std::optional<int> holder(int index) const;

    // A piece burst at the prize show: no pointer holds or takes it any more;
    // its word is still the round's.
    void burst(int index);

    // Every piece gone, nothing left to join.
    void clear();

private:
    struct Piece
    {
        QRect rect;
        QString tag;
        QString path;
        bool burst = false;
    };
    // Where a pointer holds its piece: the point it touched, from the piece's top-left corner.
    struct Grip
    {
        int index;
        QPoint offset;
    };
    void put(int index, QRect rect, const QString &tag, const QString &path);

    Board::DealZones m_zones{};
    QMap<int, Piece> m_pieces;
    QList<int> m_stacking;
    QMap<int, Grip> m_grips;
    int m_pairsLeft = 0;
    int m_pairsDealt = 0;
    bool m_dealing = false;
    bool m_dealRunning = false;
    bool m_ended = false;
};
