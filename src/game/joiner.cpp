#include "game/joiner.h"
#include "game/board_view.h"
#include "game/words.h"
#include "platform/pacing.h"
#include "round/round.h"
#include "settings/option_values.h"
#include "sound/voice.h"

#include <QFileInfo>

namespace {
// The folder a dealt picture came from: its lesson, or the words folder.
QString pictureFolderOf(const QString &path)
{
    return QFileInfo(path).path();
}
}

Joiner::Joiner(Round &round, BoardView &view, Voice &voice, Pacing &pacing)
    : m_round(round), m_view(view), m_voice(voice), m_pacing(pacing)
{
}

void Joiner::speakHint(int index)
{
    if (m_round.contains(index))
        m_voice.SpeakWordFrom(pictureFolderOf(m_round.picturePath(index)), WordPart(m_round.tag(index)), false);
}

void Joiner::Unisci(int index)
{
    if (join(index))
        endIfLast();
}

bool Joiner::letGo(int pointer, bool hint)
{
    const int index = m_round.release(pointer);
    if (index < 0)
        return false;
    if (!hint)
        return join(index);
    speakHint(index);
    return false;
}

bool Joiner::join(int index)
{
    const int left = leftHalfOf(pairOf(index));
    const QString word = toDisplayCase(WordPart(m_round.tag(left)));
    if (!m_round.join(index, Settings.Snap, word))
        return false;
    m_view.showJoined(left, word);
    m_voice.SpeakWordFrom(pictureFolderOf(m_round.picturePath(left)), word, false);
    return true;
}

void Joiner::endIfLast()
{
    m_pacing.yield();
    if (m_view.closing())
        return;
    // A join made while the deal still runs leaves the end of the round to the deal.
    if (m_round.claimEnd())
        m_view.roundEnded();
}
