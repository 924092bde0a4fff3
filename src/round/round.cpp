/*
 * Keeps a round's pieces in a map by index, a bottom-first stacking list and a map from pointer to
 * grip. Put, join and burst keep these consistent: a piece put down goes on top, and a removed or
 * burst piece loses its grip. The deal counters feed over, and claimEnd answers true once per
 * round.
 */
#include "round/round.h"
#include "round/card_geometry.h"
#include "round/pair_rules.h"

void Round::beginDeal()
{
    // Clearing first also resets the end claim, so each deal's round can be claimed once.
    clear();
    m_dealing = true;
    m_dealRunning = true;
}

void Round::clear()
{
    m_pieces.clear();
    m_stacking.clear();
    m_grips.clear();
    m_pairsLeft = 0;
    m_pairsDealt = 0;
    m_ended = false;
}

bool Round::claimEnd()
{
    if (!over() || m_ended)
        return false;
    m_ended = true;
    return true;
}

void Round::put(int index, QRect rect, const QString &tag, const QString &path)
{
    // Insert replaces any piece already at that index, resetting it to not burst, and the index
    // moves to the top.
    m_pieces.insert(index, Piece{rect, tag, path, false});
    m_stacking.removeAll(index);
    m_stacking.append(index);
}

void Round::dealPair(int pair, QPoint left, QPoint right, const QString &path)
{
    const QSize half(Board::HalfWidth, Board::CardHeight);
    put(leftHalfOf(pair), QRect(left, half), path, path);
    put(rightHalfOf(pair), QRect(right, half), path, path);
    ++m_pairsLeft;
    ++m_pairsDealt;
}

bool Round::join(int index, int snap, const QString &word)
{
    const int left = leftHalfOf(pairOf(index));
    const int right = rightHalfOf(pairOf(index));
    if (!contains(left) || !contains(right) || !halvesJoin(rect(left), rect(right), snap))
        return false;
    const QRect was = rect(left);
    const QPoint rightCorner = rect(right).topLeft();
    const QString path = picturePath(left);
    // A pointer on the right half keeps its grip on the card where it touches it.
    const std::optional<int> rightHolder = holder(right);
    // With the left half held too, the right's pointer lets go. Otherwise its offset shifts by the
    // right half's distance from the left's corner: offset (10, 20) on a right half at (168, 52),
    // beside a left at (100, 50), becomes (78, 22) on the card.
    if (rightHolder) {
        if (holder(left))
            m_grips.remove(*rightHolder);
        else
            m_grips[*rightHolder] = Grip{left, m_grips[*rightHolder].offset + rightCorner - was.topLeft()};
    }
    m_pieces.remove(right);
    m_stacking.removeAll(right);
    // Putting the left index again widens it in place and raises it; a grip on the left half is
    // unchanged.
    put(left, QRect(was.topLeft(), QSize(2 * was.width(), was.height())), word, path);
    --m_pairsLeft;
    return true;
}

void Round::moveTo(int index, QPoint topLeft)
{
    auto piece = m_pieces.find(index);
    if (piece != m_pieces.end())
        piece->rect.moveTopLeft(topLeft);
}

void Round::raise(int index)
{
    if (m_stacking.removeAll(index) > 0)
        m_stacking.append(index);
}

void Round::lower(int index)
{
    if (m_stacking.removeAll(index) > 0)
        m_stacking.prepend(index);
}

int Round::pieceAt(QPoint point) const
{
    // The search runs top down and looks through burst pieces.
    for (auto it = m_stacking.crbegin(); it != m_stacking.crend(); ++it)
        if (!m_pieces.value(*it).burst && rect(*it).contains(point))
            return *it;
    return -1;
}

int Round::take(int pointer, int index, QPoint point)
{
    // The pointer's old grip goes even when the take then fails.
    release(pointer);
    if (!contains(index) || m_pieces.value(index).burst || holder(index))
        return -1;
    m_grips.insert(pointer, Grip{index, point - rect(index).topLeft()});
    return index;
}

int Round::dragTo(int pointer, QPoint point)
{
    const int index = heldBy(pointer);
    if (index >= 0)
        moveTo(index, point - m_grips.value(pointer).offset);
    return index;
}

int Round::release(int pointer)
{
    const int index = heldBy(pointer);
    m_grips.remove(pointer);
    return index;
}

void Round::cancel()
{
    m_grips.clear();
}

int Round::heldBy(int pointer) const
{
    const auto grip = m_grips.constFind(pointer);
    return grip == m_grips.constEnd() ? -1 : grip->index;
}

std::optional<int> Round::holder(int index) const
{
    // At most one pointer holds a piece, because take refuses a held one and join drops a second
    // holder.
    for (auto grip = m_grips.cbegin(); grip != m_grips.cend(); ++grip)
        if (grip->index == index)
            return grip.key();
    return std::nullopt;
}

void Round::burst(int index)
{
    auto piece = m_pieces.find(index);
    if (piece == m_pieces.end())
        return;
    piece->burst = true;
    if (const std::optional<int> pointer = holder(index))
        m_grips.remove(*pointer);
}
