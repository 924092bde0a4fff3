#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class Picture;
struct Balloon;

// What the deal, the join and the prize show ask of the board that shows the
// round (Form1). The board draws what the round holds; these calls tell it when.
class BoardView
{
public:
    virtual ~BoardView() = default;

    // The board is closing: running sequences must stop.
    virtual bool closing() const = 0;
    // The number of pictures chosen for a deal.
    virtual int chosenPictureCount() const = 0;
    // The lessons a deal found, the one it draws from ("" for every word) and
    // its number of pictures: the choices follow them.
    virtual void showLessons(const QStringList &lessons, const QString &lesson, int pictures) = 0;

    // The toolbar while a deal runs: the strip off and the start button reading
    // "Ferma"; afterwards the strip on and "Avvia".
    virtual void showDealing(bool dealing) = 0;
    // The toolbar during the cards' bursts: the strip and the start button off.
    virtual void lockForShow(bool locked) = 0;

    // Every card off the board; the template takes the settings' card face.
    virtual void clearCards() = 0;
    // A dealt pair's halves drawn with the picture and the file's captions,
    // where the round put them, and shown.
    virtual void showPair(int pair, const Picture &picture, const QString &fileName) = 0;
    // A piece put on top of the others or behind them, as the round has it.
    virtual void restack(int index) = 0;
    // The pair of the left half at index joined, drawn whole with the picture
    // it was dealt with and its word.
    virtual void showJoined(int left, const QString &word) = 0;
    // A card burst: hidden and cleared.
    virtual void hideCard(int index) = 0;
    // The deal's work box is no longer needed.
    virtual void dealEnded() = 0;
    // The last pair is joined: the pause, the praise, the prize show.
    virtual void roundEnded() = 0;

    // The show's flat colour under the balloons.
    virtual void beginShow() = 0;
    // A balloon drawn where it was spawned.
    virtual void drawBalloon(const Balloon &balloon) = 0;
    // One frame of the flight: the show's colour and these balloons on it.
    virtual void drawShowFrame(const std::vector<Balloon> &balloons) = 0;
    // The board's gradient back.
    virtual void endShow() = 0;
};
