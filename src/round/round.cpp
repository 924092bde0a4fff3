#include "round/round.h"
#include "round/card_geometry.h"
#include "round/pair_rules.h"

void Round::beginDeal()
{
    clear();
    m_dealing = true;
    m_dealRunning = true;
}

void Round::clear()
{
    m_pieces.clear();
    m_stacking.clear();
    m_pairsLeft = 0;
    m_pairsDealt = 0;
}

void Round::put(int index, QRect rect, const QString &tag, const QString &path)
{
    m_pieces.insert(index, Piece{rect, tag, path});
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
    const QString path = picturePath(left);
    m_pieces.remove(right);
    m_stacking.removeAll(right);
    put(left, QRect(was.topLeft(), QSize(2 * was.width(), was.height())), word, path);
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
