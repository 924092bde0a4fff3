#pragma once
#include "platform/lesson_file_contents.h"
#include "teacher/card_face_cache.h"

#include <QAbstractListModel>
#include <QList>
#include <functional>

// One card of a lesson file as the import dialog lists it.
struct ImportCard
{
    LessonFileEntry picture;
    // The word and what becomes of it, beneath the card.
    QString text;
    // Where the collection has the word already; empty for a new one.
    QString toolTip;
    bool replacing = false;
};

// The cards of a lesson file for a list view, drawn as the collection's list
// draws its own: when the view first shows them, off the window's thread.
class ImportCardsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The bytes of one picture of the lesson file, empty when it cannot be read; called on other threads.
    using EntryReader = std::function<QByteArray(const LessonFileEntry &entry)>;
    // Whether a card replaces a word of the collection.
    static constexpr int ReplacingRole = Qt::UserRole;

    ImportCardsModel(QList<ImportCard> cards, EntryReader readEntry, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<ImportCard> m_cards;
    EntryReader m_readEntry;
    mutable CardFaceCache m_faces;
};
