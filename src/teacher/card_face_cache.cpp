#include "teacher/card_face_cache.h"
#include "platform/picture_loader.h"
#include "teacher/card_faces.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>

CardFaceCache::~CardFaceCache()
{
    // What has not started is not wanted any more; what has finishes before the pool goes.
    m_pool.clear();
}

QIcon CardFaceCache::face(int row, const PictureSource &source, const QString &pictureName)
{
    auto found = m_faces.constFind(row);
    if (found != m_faces.cend())
        return *found;
    if (!m_decoding.contains(row)) {
        m_decoding.insert(row);
        const QPointer<CardFaceCache> self(this);
        const quint64 generation = m_generation;
        m_pool.start([self, generation, row, source, pictureName] {
            const Picture picture = source();
            // Back on the window's thread, where alone the cache may be asked whether it still is.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, generation, row, picture, pictureName] {
                if (self)
                    self->decoded(generation, row, picture, pictureName);
            }, Qt::QueuedConnection);
        }, FacePriority);
    }
    // Until then a blank card holds its place, at the size the view lays the cards out by.
    if (m_blank.isNull()) {
        const QPixmap blank = QPixmap::fromImage(drawJoinedFace(Picture(), QString()));
        m_blank = QIcon(blank);
        m_blank.addPixmap(blank, QIcon::Selected);
    }
    return m_blank;
}

void CardFaceCache::clear()
{
    m_pool.clear();
    ++m_generation;
    m_faces.clear();
    m_decoding.clear();
}

void CardFaceCache::run(std::function<void()> work, int priority)
{
    m_pool.start(std::move(work), priority);
}

void CardFaceCache::decoded(quint64 generation, int row, const Picture &picture, const QString &pictureName)
{
    if (generation != m_generation)
        return;
    const QPixmap pixmap = QPixmap::fromImage(drawJoinedFace(picture, pictureName));
    // The card keeps its colours when selected: the list marks the selection on the word.
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Selected);
    m_faces.insert(row, icon);
    emit faceReady(row);
}
