#pragma once
#include <QWidget>

class QLabel;
class Picture;

// A picture shown as the game will show it: the two half-cards apart, as dealt,
// and the joined card, at the game's own size.
class CardPreview : public QWidget
{
    Q_OBJECT
public:
    explicit CardPreview(QWidget *parent = nullptr);

    // pictureName: the name the picture is stored under, which gives the captions.
    void showCard(const Picture &picture, const QString &pictureName);
    void clear();

private:
    QLabel *m_left;
    QLabel *m_right;
    QLabel *m_joined;
};
