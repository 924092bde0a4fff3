/*
 * Runs a deal. The start button either begins a deal or clears the round's dealing flag, which the
 * pair loop checks after every pair. A deal relists the words folder and then places pairs one at
 * a time, choosing pictures with NextUnique. While a pop plays, the next picture loads on another
 * thread.
 */
#include "game/dealer.h"
#include "game/board_view.h"
#include "game/card_face.h"
#include "game/random.h"
#include "round/pair_rules.h"
#include "platform/file_list.h"
#include "platform/pacing.h"
#include "round/balloon_flight.h"
#include "round/round.h"
#include "sound/voice.h"

Dealer::Dealer(const Parts &parts) : m_parts(parts) {}

void Dealer::Command1_Click()
{
    // A second press during a deal only clears the flag; the loop in start sees it after the
    // current pair and stops.
    if (m_parts.round.dealing()) {
        m_parts.round.setDealing(false);
        return;
    }
    start();
}

void Dealer::start()
{
    Round &round = m_parts.round;
    BoardView &view = m_parts.view;
    m_parts.flight.stop();
    m_parts.pacing.yield();
    // Checked after the yield: a closing board or a deal that is already running ends this call.
    if (view.closing() || round.dealRunning())
        return;

    // Pictures, recordings and lessons added, replaced or removed since the
    // last deal are in this one: the folders are listed afresh.
    const QString folder = m_parts.pictureFolder();
    m_words.list(folder, m_parts.lesson());
    m_parts.recordings.setPath(folder);
    view.showLessons(m_words.lessons(), m_words.listedLesson(), m_words.count());
    const bool withPop = m_parts.voice.SoundEnabled();
    view.showDealing(true);
    round.beginDeal();
    view.clearCards();

    Random::reseedFromClock();
    const int pictures = m_words.count();
    // No picture left in the folder since start-up: nothing to deal.
    const int count = pictures > 0 ? view.chosenPictureCount() : 0;
    for (int n = 0; n < count; ++n) {
        dealPair(n, pictures, withPop, n + 1 < count);
        if (!round.dealing())
            break;
    }
    finish();
}

Picture Dealer::takePicture(const QString &path)
{
    if (m_ahead && m_ahead->path == path) {
        // get waits for the load when it is still running; a path that differs drops the guessed
        // picture and loads the right one here.
        const Picture picture = m_ahead->picture.get();
        m_ahead.reset();
        return picture;
    }
    m_ahead.reset();
    return loadPicture(path, CardPictureSize);
}

void Dealer::loadNextAhead(int pictures)
{
    const std::optional<qint32> next = peekNextUnique(0, pictures - 1);
    if (!next)
        return;
    const QString path = m_words.fullPath(*next);
    m_ahead = Ahead{path, std::async(std::launch::async, [path] { return loadPicture(path, CardPictureSize); })};
}

void Dealer::dealPair(int n, int pictures, bool withPop, bool more)
{
    Round &round = m_parts.round;
    BoardView &view = m_parts.view;
    // The walk continues from the last deal while the picture count stays the same, so a picture
    // comes again only after every other picture has been dealt.
    const int i = NextUnique(0, pictures - 1);
    const QString name = m_words.name(i);
    const QString path = m_words.fullPath(i);
    const Picture picture = takePicture(path);

    const QPoint left = Board::placeInZone(round.zones().zone[0], PickRandom);
    const QPoint right = Board::placeInZone(round.zones().zone[1], PickRandom);
    round.dealPair(n, left, right, path);
    view.showPair(n, picture, name);
    for (int half : {leftHalfOf(n), rightHalfOf(n)}) {
        if (PickRandom(0, 1) == 0)
            round.raise(half);
        else
            round.lower(half);
        view.restack(half);
    }

    m_parts.pacing.yield();
    // The next picture is loaded ahead only when another pair follows and the deal was not stopped
    // during the yield.
    if (more && round.dealing() && !view.closing())
        loadNextAhead(pictures);
    if (withPop && !view.closing())
        m_parts.voice.PlayPop(true);
}

void Dealer::finish()
{
    Round &round = m_parts.round;
    // Resetting a future made by std::async waits for its load to finish, so no loading thread
    // outlives the deal.
    m_ahead.reset();
    m_parts.view.dealEnded();
    round.endDeal();
    // When the board is closing, the dealing display and the dealing flag are left as they are.
    if (m_parts.view.closing())
        return;
    m_parts.view.showDealing(false);
    round.setDealing(false);
    // Every pair was joined while the deal still ran: the round ends now.
    if (round.claimEnd())
        m_parts.view.roundEnded();
}
