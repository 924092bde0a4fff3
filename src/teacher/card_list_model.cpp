/*
 * Serves the collection's cards to a list view: readFolder reads every card at once but may leave
 * large photos unlooked, then queues a look at each of them on the face cache's threads, behind
 * the faces. Each finished look comes back by a queued call on the application object, guarded by
 * a QPointer, and replaces its card. A reading counter and the cache's clearing, both moved on
 * each read, drop whatever was queued for an earlier reading.
 */
#include "teacher/card_list_model.h"
#include "platform/plain_text.h"
#include "game/card_face.h"
#include "platform/picture_loader.h"
#include "teacher/lesson_files.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QMimeData>
#include <QPointer>

namespace {
const QColor RemarkColour(0xa0, 0x00, 0x00);
// The cards in view are drawn before the photos' remarks are looked for: those
// may take a while for many photos.
constexpr int LookPriority = CardFaceCache::FacePriority - 1;
}

CardListModel::CardListModel(QObject *parent) : QAbstractListModel(parent)
{
    // A new face changes only the picture, so only the decoration role is announced.
    connect(&m_faces, &CardFaceCache::faceReady, this, [this](int row) {
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {Qt::DecorationRole});
    });
}

void CardListModel::readFolder(const QString &folder, const QString &separator, const QStringList &lessons)
{
    beginResetModel();
    // Cleared inside the reset, so that no face drawn for the old rows is served for the new ones.
    m_faces.clear();
    ++m_reading;
    m_folder = folder;
    m_separator = separator;
    m_report = readLessons(folder, lessons, separator, LargePictures::LookLater);
    endResetModel();
    // Queued after the reset; their lower priority lets the faces the view asks for start first.
    lookAtPictures();
}

void CardListModel::lookAtPictures()
{
    const QPointer<CardListModel> self(this);
    const quint64 reading = m_reading;
    for (int row = 0; row < m_report.cards.size(); ++row) {
        // Only cards the reading left unlooked are queued; the rest already carry their picture
        // remarks.
        if (m_report.cards[row].pictureLooked)
            continue;
        const QString path = QDir(m_folder).filePath(m_report.cards[row].pictureName);
        m_faces.run([self, reading, row, path] {
            const PictureLook look = lookAtPicture(path);
            // Back on the window's thread, where alone the model may be asked whether it still is.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, reading, row, look] {
                if (self)
                    self->pictureLooked(reading, row, look);
            }, Qt::QueuedConnection);
        }, LookPriority);
    }
}

void CardListModel::pictureLooked(quint64 reading, int row, const PictureLook &look)
{
    // A look from an earlier reading names a row that may now hold another card.
    if (reading != m_reading)
        return;
    // lookedCard rebuilds the whole card, recording remarks included, against the current
    // reading's report.
    m_report.cards[row] = lookedCard(m_folder, m_report, row, m_separator, look);
    const QModelIndex changed = index(row);
    // Every role may change: the warning mark, the colour, the tooltip and the recording path.
    emit dataChanged(changed, changed);
    emit cardLooked(row);
}

int CardListModel::rowOf(const QString &pictureName) const
{
    for (int row = 0; row < m_report.cards.size(); ++row)
        if (m_report.cards[row].pictureName == pictureName)
            return row;
    return -1;
}

int CardListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_report.cards.size());
}

Qt::ItemFlags CardListModel::flags(const QModelIndex &index) const
{
    // A card is dragged onto a lesson to move it there.
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList CardListModel::mimeTypes() const
{
    return {QString::fromLatin1(CardMimeType)};
}

QMimeData *CardListModel::mimeData(const QModelIndexList &indexes) const
{
    // Rows beyond the cards are skipped; the names go one a line as UTF-8, under CardMimeType.
    QStringList names;
    for (const QModelIndex &index : indexes)
        if (index.isValid() && index.row() < m_report.cards.size())
            names << m_report.cards[index.row()].pictureName;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(CardMimeType), names.join(u'\n').toUtf8());
    return data;
}

QVariant CardListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_report.cards.size())
        return {};
    const CollectionCard &card = m_report.cards[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return card.remarks.isEmpty() ? card.word : QStringLiteral("⚠ %1").arg(card.word);
    case Qt::DecorationRole: {
        const QString path = QDir(m_folder).filePath(card.pictureName);
        // The source captures only the path, so it needs nothing of the model; it decodes at
        // CardPictureSize on the cache's threads.
        return m_faces.face(index.row(), [path] { return loadPicture(path, CardPictureSize); },
                            placeOf(card.pictureName).name);
    }
    case Qt::ForegroundRole:
        return card.remarks.isEmpty() ? QVariant() : QBrush(RemarkColour);
    case Qt::ToolTipRole: {
        QStringList lines{card.pictureName};
        for (const CardRemark &remark : card.remarks)
            lines << QStringLiteral("• %1").arg(remark.message);
        return plainToolTip(lines.join(u'\n'));
    }
    case RecordingRole:
        // Empty when there is no recording or the card carries a "suono" remark, so the delegate
        // then shows no button.
        return recordingPlayable(card) ? QDir(m_folder).filePath(card.recordingName) : QString();
    default:
        return {};
    }
}
