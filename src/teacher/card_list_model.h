#pragma once
#include "teacher/collection_report.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>

// The collection's cards for a list view: each word under its joined card,
// drawn only when the view first shows it, so that a large collection opens at once.
class CardListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The path of the card's recording where the game can play it; empty otherwise.
    static constexpr int RecordingRole = Qt::UserRole;

    void setCollection(const QString &folder, const CollectionReport &report);
    const CollectionReport &report() const { return m_report; }
    // The row of a picture, or -1.
    int rowOf(const QString &pictureName) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QIcon face(int row) const;

    QString m_folder;
    CollectionReport m_report;
    mutable QHash<int, QIcon> m_faces;
};
