#include "teacher/card_list_model.h"
#include "game/card_face.h"
#include "platform/picture_loader.h"
#include "teacher/card_faces.h"

#include <QBrush>
#include <QColor>
#include <QDir>

namespace {
const QColor RemarkColour(0xa0, 0x00, 0x00);
}

void CardListModel::setCollection(const QString &folder, const CollectionReport &report)
{
    beginResetModel();
    m_folder = folder;
    m_report = report;
    m_faces.clear();
    endResetModel();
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
        return lines.join(u'\n');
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
    const QString name = m_report.cards[row].pictureName;
    const QPixmap pixmap =
        QPixmap::fromImage(drawJoinedFace(loadPicture(QDir(m_folder).filePath(name), CardPictureSize), name));
    // The card keeps its colours when selected: the list marks the selection on the word.
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Selected);
    m_faces.insert(row, icon);
    return icon;
}
