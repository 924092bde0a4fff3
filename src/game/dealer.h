#pragma once
#include "platform/picture_loader.h"

#include <QString>
#include <future>
#include <optional>

class Form1;
class HalfCard;

// Dealing a round: the start button's toggle, one pair after the other.
class Dealer
{
public:
    explicit Dealer(Form1 &board);

    // The start button: starts a deal, or asks the running one to stop.
    void Command1_Click();
    // A deal is running (it may have been asked to stop and still be dealing its pair).
    bool running() const { return m_running; }

private:
    void start();
    void dealPair(int n, int pictures, int y, bool withPop, bool more);
    Picture takePicture(const QString &path);
    void loadNextAhead(int pictures);
    void place(HalfCard *card, int zone);
    void finish(int pairsDealt);

    Form1 &m_board;
    bool m_running = false;
    // The next pair's picture, loading on another thread while this pair's pop
    // plays; only pictures are made there, never anything of the board.
    struct Ahead
    {
        QString path;
        std::future<Picture> picture;
    };
    std::optional<Ahead> m_ahead;
};
