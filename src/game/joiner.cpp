#include "game/joiner.h"
#include "app/board_layout.h"
#include "app/form1.h"
#include "draw/source_box.h"
#include "game/card_array.h"
#include "game/card_face.h"
#include "game/words.h"
#include "platform/pacing.h"
#include "settings/option_values.h"
#include "sound/voice.h"

#include <cstdlib>

bool halvesJoin(const QRect &left, const QRect &right, int snap)
{
    const int leftEdge = left.x() + left.width();
    return std::abs(right.x() - leftEdge) <= snap && std::abs(right.y() - left.y()) <= snap;
}

Joiner::Joiner(Form1 &board) : m_board(board) {}

void Joiner::dragEnded(int index, bool hint)
{
    if (hint)
        speakHint(index);
    else
        Unisci(index);
}

void Joiner::hintRequested(int index)
{
    speakHint(index);
}

void Joiner::speakHint(int index)
{
    if (const HalfCard *card = m_board.Picture1->at(index))
        m_board.voice().SpeakWord(WordPart(card->tag()), false);
}

void Joiner::Unisci(int index)
{
    const int leftIndex = index % 2 == 0 ? index : index - 1;
    HalfCard *left = m_board.Picture1->at(leftIndex);
    const HalfCard *right = m_board.Picture1->at(leftIndex + 1);
    if (!left || !right || !halvesJoin(left->geometry(), right->geometry(), Settings.Snap))
        return;

    const int y = Settings.ImageTop ? Board::PictureTopHigh : Board::PictureTopLow;
    const SourcePicture picture = loadSourceBox(m_board.Image1, Board::WorkBoxColour, left->tag(), CardPictureSize);
    left->setBoxSize(left->width() * 2, left->height());
    left->surface().clearPicture();
    m_board.Picture1->remove(leftIndex + 1);
    left->raise();

    const QString word = toDisplayCase(WordPart(left->tag()));
    drawJoinedCard(left->surface(), m_board.Image2, picture, y, word);
    left->setTag(word);
    left->refresh();
    m_board.voice().SpeakWord(word, false);

    m_board.pacing().yield();
    if (m_board.closing())
        return;
    --m_board.PairsLeft;
    // A join made while the deal still runs leaves the end of the round to the deal.
    if (m_board.PairsLeft == 0 && !m_board.dealInProgress())
        m_board.endRound();
}
