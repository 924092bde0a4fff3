/*
 * Paints a round play button in the top-right corner of each cell whose card has a playable
 * recording, and answers clicks and tooltips on that button before the view does. The model's
 * RecordingRole decides this in all three places: an empty path means no button, so painting,
 * clicking and the tooltip agree.
 */
#include "teacher/card_list_delegate.h"
#include "teacher/card_list_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {
constexpr int ButtonSize = 26;
constexpr int ButtonInset = 4;
const QColor ButtonFace(0x20, 0x60, 0xc0);
const QColor ButtonEdge(Qt::white);
constexpr qreal EdgeWidth = 1.5;
// The triangle's reach from the button's centre, as a share of its radius.
constexpr qreal TriangleShare = 0.45;

QString recordingOf(const QModelIndex &index)
{
    return index.data(CardListModel::RecordingRole).toString();
}
}

QRect CardListDelegate::playButton(const QRect &cell)
{
    // QRect's right edge is inclusive, hence the + 1: in a cell spanning x 0 to 199 the button
    // spans 170 to 195, leaving 4 pixels clear.
    return {cell.right() - ButtonInset - ButtonSize + 1, cell.top() + ButtonInset, ButtonSize, ButtonSize};
}

void CardListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (recordingOf(index).isEmpty())
        return;
    const QRectF button = playButton(option.rect);
    const QPointF centre = button.center();
    // A 26 pixel button gives a reach of 13 × 0.45 = 5.85: the back edge stands 3.51 left of the
    // centre and the tip 5.85 right, so the triangle points right.
    const qreal reach = button.width() / 2 * TriangleShare;
    QPainterPath triangle;
    triangle.moveTo(centre + QPointF(-reach * 0.6, -reach));
    triangle.lineTo(centre + QPointF(reach, 0));
    triangle.lineTo(centre + QPointF(-reach * 0.6, reach));
    triangle.closeSubpath();
    // Saved and restored so that the antialiasing, pen and brush do not carry over into the next
    // cells the view paints.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ButtonEdge, EdgeWidth));
    painter->setBrush(ButtonFace);
    // Shrunk by the pen's width so that the white edge, drawn across the outline, stays inside the
    // button's square.
    painter->drawEllipse(button.adjusted(EdgeWidth, EdgeWidth, -EdgeWidth, -EdgeWidth));
    painter->setPen(Qt::NoPen);
    painter->setBrush(ButtonEdge);
    painter->drawPath(triangle);
    painter->restore();
}

bool CardListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (press || release) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QString path = recordingOf(index);
        if (mouse->button() == Qt::LeftButton && !path.isEmpty()
            && playButton(option.rect).contains(mouse->position().toPoint())) {
            // The press is taken too, so that listening does not change the selection.
            if (release)
                emit playRequested(path);
            return true;
        }
    }
    // Anywhere else in the cell, with another mouse button, or on a card without a recording, the
    // view selects the card as usual.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool CardListDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && !recordingOf(index).isEmpty()
        && playButton(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), QStringLiteral("Ascolta la parola"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
