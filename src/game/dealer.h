#pragma once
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
        // The word pictures (File1) and recordings (File2), listed afresh at each deal.
        FileList &pictures;
        FileList &recordings;
        std::function<QString()> pictureFolder;
    };
    explicit Dealer(const Parts &parts);

    // The start button: starts a deal, or asks the running one to stop.
    void Command1_Click();

private:
    void start();
    void dealPair(int n, int pictures, bool withPop, bool more);
    Picture takePicture(const QString &path);
    void loadNextAhead(int pictures);
    void finish();

    Parts m_parts;
    // The next pair's picture, loading on another thread while this pair's pop
    // plays; only pictures are made there, never anything of the board.
    struct Ahead
    {
        QString path;
        std::future<Picture> picture;
    };
    std::optional<Ahead> m_ahead;
};
