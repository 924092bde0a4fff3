#pragma once
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <functional>

class Picture;

// The joined cards of a list, drawn when a view first asks for them: the
// picture is decoded on the cache's own threads, so the cards in view come
// first and nothing is decoded on the window's thread; a blank card holds each
// place meanwhile. Qt's painting splits large fills over the global pool, and
// the window would wait behind the pictures to paint: hence threads of its own.
class CardFaceCache : public QObject
{
    Q_OBJECT
public:
    // Decodes a card's picture; run on the cache's threads.
    using PictureSource = std::function<Picture()>;
    // Decoding comes before other work run on the same threads.
    static constexpr int FacePriority = 1;

    using QObject::QObject;
    ~CardFaceCache() override;

    // The row's card, or a blank one while its picture is decoded from source; the card shows pictureName's word.
    QIcon face(int row, const PictureSource &source, const QString &pictureName);
    // Forgets every card and drops the work not started: the rows hold other pictures now.
    void clear();
    // Runs other work on the cache's threads, after the cards asked for when priority is lower.
    void run(std::function<void()> work, int priority);

signals:
    void faceReady(int row);

private:
    void decoded(quint64 generation, int row, const Picture &picture, const QString &pictureName);

    // Counts the clearings, so that work for rows of before is dropped.
    quint64 m_generation = 0;
    QHash<int, QIcon> m_faces;
    QSet<int> m_decoding;
    QIcon m_blank;
    QThreadPool m_pool;
};
