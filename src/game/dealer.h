#pragma once
#include "game/word_source.h"
#include "platform/picture_loader.h"

#include <QString>
#include <functional>
#include <future>
#include <optional>

class BalloonFlight;
class BoardView;
class FileList;
class Pacing;
class Round;
class Voice;

// Dealing a round: the start button's toggle, one pair after the other.
class Dealer
{
public:
    struct Parts
    {
        Round &round;
        BoardView &view;
        BalloonFlight &flight;
        Voice &voice;
        Pacing &pacing;
        // The words folder's recordings (File2), listed afresh at each deal.
        FileList &recordings;
        std::function<QString()> pictureFolder;
        // The lesson chosen on the board; "" for every word.
        std::function<QString()> lesson;
    };
    explicit Dealer(const Parts &parts);

    // What the last deal drew from: the lessons found and the pictures listed.
    const WordSource &words() const { return m_words; }

    // The start button: starts a deal, or asks the running one to stop.
    void Command1_Click();

private:
    void start();
    void dealPair(int n, int pictures, bool withPop, bool more);
    Picture takePicture(const QString &path);
    void loadNextAhead(int pictures);
    void finish();

    Parts m_parts;
    WordSource m_words;
    // The next pair's picture, loading on another thread while this pair's pop
    // plays; only pictures are made there, never anything of the board.
    struct Ahead
    {
        QString path;
        std::future<Picture> picture;
    };
    std::optional<Ahead> m_ahead;
};
