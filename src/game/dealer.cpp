#include "game/dealer.h"
#include "app/form1.h"
#include "draw/source_box.h"
#include "game/card_array.h"
#include "game/card_face.h"
#include "game/half_card.h"
#include "game/random.h"
#include "platform/pacing.h"
#include "platform/picture_box.h"
#include "settings/option_values.h"
#include "sound/voice.h"

#include <QComboBox>
#include <QPushButton>

Dealer::Dealer(Form1 &board) : m_board(board) {}

void Dealer::Command1_Click()
{
    if (m_board.Dealing) {
        m_board.Dealing = false;
        return;
    }
    start();
}

void Dealer::start()
{
    m_board.Animating = false;
    m_board.pacing().yield();
    if (m_board.closing() || m_running)
        return;

    // Pictures and recordings added or replaced since the last deal are in this
    // one: the folder is listed afresh, once for both lists.
    const QString folder = m_board.pictureFolder();
    const QStringList listing = FileList::listing(folder);
    m_board.File1.setPath(folder, listing);
    m_board.File2.setPath(folder, listing);
    const bool withPop = m_board.voice().SoundEnabled();
    m_board.PicTool->setEnabled(false);
    m_board.Dealing = true;
    m_running = true;
    m_board.Command1->setText(QStringLiteral("Ferma"));
    m_board.Picture1->clear();
    m_board.PairsLeft = 0;

    HalfCard *pattern = m_board.Picture1->templateCard();
    pattern->surface().setForeColor(quint32(Settings.fColor));
    pattern->surface().setFont(cardFont(Settings));
    pattern->setBoxSize(Board::HalfWidth, Board::CardHeight);

    const int y = Settings.ImageTop ? Board::PictureTopHigh : Board::PictureTopLow;
    Random::reseedFromClock();
    const int pictures = m_board.File1.count();
    // No picture left in the folder since start-up: nothing to deal.
    const int count = pictures > 0 ? m_board.Combo1->currentText().toInt() : 0;
    int dealt = 0;
    for (int n = 0; n < count; ++n) {
        dealPair(n, pictures, y, withPop, n + 1 < count);
        ++dealt;
        if (!m_board.Dealing)
            break;
    }
    finish(dealt);
}

Picture Dealer::takePicture(const QString &path)
{
    if (m_ahead && m_ahead->path == path) {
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
    const QString path = m_board.File1.fullPath(*next);
    m_ahead = Ahead{path, std::async(std::launch::async, [path] { return loadPicture(path, CardPictureSize); })};
}

void Dealer::dealPair(int n, int pictures, int y, bool withPop, bool more)
{
    const int i = NextUnique(0, pictures - 1);
    const QString name = m_board.File1.item(i);
    const QString path = m_board.File1.fullPath(i);
    const SourcePicture picture = showInSourceBox(m_board.Image1, Board::WorkBoxColour, takePicture(path));

    // Each pair takes its own two indexes, so that joins during the deal never
    // shift later pairs off their even left halves.
    HalfCard *left = m_board.Picture1->create(2 * n);
    HalfCard *right = m_board.Picture1->create(2 * n + 1);
    for (HalfCard *half : {left, right}) {
        half->setBoxSize(Board::HalfWidth, Board::CardHeight);
        half->surface().clearPicture();
    }
    drawHalfCards(left->surface(), right->surface(), m_board.Image2, picture, y, name);
    left->setTag(path);
    right->setTag(path);

    place(left, 0);
    place(right, 1);
    for (HalfCard *half : {left, right}) {
        if (PickRandom(0, 1) == 0)
            half->raise();
        else
            half->lower();
    }
    left->show();
    right->show();
    left->refresh();
    right->refresh();
    ++m_board.PairsLeft;

    m_board.pacing().yield();
    if (more && m_board.Dealing && !m_board.closing())
        loadNextAhead(pictures);
    if (withPop && !m_board.closing())
        m_board.voice().PlayPop(true);
}

void Dealer::place(HalfCard *card, int zone)
{
    const Board::Zone &z = m_board.DealZones.zone[zone];
    const int x = PickRandom(z.left, z.right - Board::HalfWidth);
    const int top = PickRandom(z.top, z.bottom - Board::CardHeight);
    card->move(x, top);
}

void Dealer::finish(int pairsDealt)
{
    m_ahead.reset();
    m_board.Image1.setBackColor(Board::WorkBoxColour);
    m_board.Image1.resize(0, 0);
    m_running = false;
    if (m_board.closing())
        return;
    m_board.Command1->setText(QStringLiteral("Avvia"));
    m_board.Dealing = false;
    m_board.PicTool->setEnabled(true);
    // Every pair was joined while the deal still ran: the round ends now.
    if (pairsDealt > 0 && m_board.PairsLeft == 0)
        m_board.endRound();
}
