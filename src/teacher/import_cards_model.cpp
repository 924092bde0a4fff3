/*
 * Presents the cards of a lesson file to a list view. Text, tool tip and the replacing flag come
 * straight from the stored ImportCard list. Each picture is decoded on demand through
 * CardFaceCache, from bytes that the given EntryReader fetches. When the cache reports a face
 * ready for a row, the model emits dataChanged for that row's decoration, so the view repaints
 * just that card.
 */
#include "teacher/import_cards_model.h"
#include "platform/plain_text.h"
#include "game/card_face.h"
#include "platform/picture_loader.h"

#include <QBrush>
#include <QColor>

namespace {
const QColor ReplacingColour(0xa0, 0x40, 0x00);
}

ImportCardsModel::ImportCardsModel(QList<ImportCard> cards, EntryReader readEntry, QObject *parent)
    : QAbstractListModel(parent), m_cards(std::move(cards)), m_readEntry(std::move(readEntry))
{
    connect(&m_faces, &CardFaceCache::faceReady, this, [this](int row) {
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {Qt::DecorationRole});
    });
}

int ImportCardsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant ImportCardsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const ImportCard &card = m_cards[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return card.text;
    case Qt::DecorationRole: {
        const LessonFileEntry picture = card.picture;
        // The entry and reader are captured by value because the decode runs on another thread,
        // after this call has returned.
        const EntryReader read = m_readEntry;
        return m_faces.face(index.row(), [read, picture] { return decodePicture(read(picture), CardPictureSize); },
                            picture.name);
    }
    case Qt::ForegroundRole:
        return card.replacing ? QBrush(ReplacingColour) : QVariant();
    case Qt::ToolTipRole:
        return card.toolTip.isEmpty() ? QVariant() : QVariant(plainToolTip(card.toolTip));
    case ReplacingRole:
        return card.replacing;
    default:
        return {};
    }
}
