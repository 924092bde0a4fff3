#include "teacher/card_list_model.h"
#include "platform/plain_text.h"
#include "game/card_face.h"
#include "platform/picture_loader.h"
#include "teacher/card_faces.h"
#include "teacher/lesson_files.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>

namespace {
const QColor RemarkColour(0xa0, 0x00, 0x00);
// The cards in view are drawn before the photos' remarks are looked for: those
// may take a while for many photos.
constexpr int FacePriority = 1;
constexpr int LookPriority = 0;
}

CardListModel::~CardListModel()
{
    // What has not started is not wanted any more; what has finishes before the pool goes.
    m_pool.clear();
}

void CardListModel::readFolder(const QString &folder, const QString &separator, const QStringList &lessons)
{
    beginResetModel();
    m_pool.clear();
    ++m_reading;
    m_folder = folder;
    m_separator = separator;
    m_report = readLessons(folder, lessons, separator, LargePictures::LookLater);
    m_faces.clear();
    m_decoding.clear();
    endResetModel();
    lookAtPictures();
}

void CardListModel::lookAtPictures()
{
    const QPointer<CardListModel> self(this);
    const quint64 reading = m_reading;
    for (int row = 0; row < m_report.cards.size(); ++row) {
        if (m_report.cards[row].pictureLooked)
            continue;
        const QString path = QDir(m_folder).filePath(m_report.cards[row].pictureName);
        m_pool.start([self, reading, row, path] {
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
    if (reading != m_reading)
        return;
    m_report.cards[row] = lookedCard(m_folder, m_report, row, m_separator, look);
    const QModelIndex changed = index(row);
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
    case Qt::DecorationRole:
        return face(index.row());
    case Qt::ForegroundRole:
        return card.remarks.isEmpty() ? QVariant() : QBrush(RemarkColour);
    case Qt::ToolTipRole: {
        QStringList lines{card.pictureName};
        for (const CardRemark &remark : card.remarks)
            lines << QStringLiteral("• %1").arg(remark.message);
        return plainToolTip(lines.join(u'\n'));
    }
    case RecordingRole:
        return recordingPlayable(card) ? QDir(m_folder).filePath(card.recordingName) : QString();
    default:
        return {};
    }
}

QIcon CardListModel::face(int row) const
{
    auto found = m_faces.constFind(row);
    if (found != m_faces.cend())
        return *found;
    if (!m_decoding.contains(row)) {
        m_decoding.insert(row);
        const QPointer<CardListModel> self(const_cast<CardListModel *>(this));
        const quint64 reading = m_reading;
        const QString path = QDir(m_folder).filePath(m_report.cards[row].pictureName);
        m_pool.start([self, reading, row, path] {
            const Picture picture = loadPicture(path, CardPictureSize);
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, reading, row, picture] {
                if (self)
                    self->faceDecoded(reading, row, picture);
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

void CardListModel::faceDecoded(quint64 reading, int row, const Picture &picture)
{
    if (reading != m_reading)
        return;
    const QPixmap pixmap = QPixmap::fromImage(drawJoinedFace(picture, placeOf(m_report.cards[row].pictureName).name));
    // The card keeps its colours when selected: the list marks the selection on the word.
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Selected);
    m_faces.insert(row, icon);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DecorationRole});
}
