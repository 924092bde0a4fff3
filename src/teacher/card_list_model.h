#pragma once
#include "teacher/card_face_cache.h"
#include "teacher/collection_report.h"

#include <QAbstractListModel>

// The collection's cards for a list view: each word under its joined card.
// Nothing is decoded on the window's thread while the list opens: a card's
// picture is read at the size it is drawn, on its own threads, when the view
// first shows it, and a large photo's remarks come when it has been looked at
// there; so a collection of phone photos opens as fast as one of small pictures.
class CardListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit CardListModel(QObject *parent = nullptr);

    // A dragged card's listed picture name, one a line.
    static constexpr char CardMimeType[] = "application/x-bolmarindo-card";
    // The path of the card's recording where the game can play it; empty otherwise.
    static constexpr int RecordingRole = Qt::UserRole;

    // Reads the collection in folder afresh: the lessons named, "" for the folder itself.
    void readFolder(const QString &folder, const QString &separator, const QStringList &lessons = {QString()});
    const CollectionReport &report() const { return m_report; }
    // The row of a picture, or -1.
    int rowOf(const QString &pictureName) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    QVariant data(const QModelIndex &index, int role) const override;

signals:
    // A card's remarks changed once its picture was looked at.
    void cardLooked(int row);

private:
    void lookAtPictures();
    void pictureLooked(quint64 reading, int row, const PictureLook &look);

    QString m_folder;
    QString m_separator;
    CollectionReport m_report;
    // Counts the readings, so that work for an earlier one is dropped.
    quint64 m_reading = 0;
    // Asked for a card by the view; the photos are looked at on its threads too, after the cards in view.
    mutable CardFaceCache m_faces;
};
