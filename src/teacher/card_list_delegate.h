#pragma once
#include <QStyledItemDelegate>

// Draws each card of the list as the view would, with a play button on the
// cards whose recording the game can play: a teacher listens to many words
// without selecting each one.
class CardListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Where the play button of a card drawn in cell is.
    static QRect playButton(const QRect &cell);

signals:
    // path: the card's recording.
    void playRequested(const QString &path);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
