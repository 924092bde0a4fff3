/*
 * Lists the lessons with their word counts under a first row that stands for every word. Its
 * buttons and drops become requests signalled to its owner, which does the work. Row 0 carries an
 * empty lesson in LessonRole, and row i+1 carries lessons[i]. That role is what shown() reports
 * and what every request carries. setLessons rebuilds the rows while keeping the shown lesson if
 * it is still listed, and updateButtons enables buttons by row and by the flag setEditable sets.
 */
#include "teacher/lesson_list.h"
#include "platform/plain_text.h"
#include "round/lessons.h"
#include "teacher/card_list_model.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Holds the lesson's folder name, empty for the all-words row.
constexpr int LessonRole = Qt::UserRole;
// Room for a lesson's name and its count; longer names wrap.
constexpr int ListWidth = 230;

// Only exactly one takes the singular: "Animali (1 parola)". Otherwise the count is shown as in
// "Animali (0 parole)" or "Animali (3 parole)".
QString entryText(const QString &name, int words)
{
    return words == 1 ? QStringLiteral("%1 (1 parola)").arg(name) : QStringLiteral("%1 (%2 parole)").arg(name).arg(words);
}

// Cards arrive as UTF-8 listed names separated by newlines. Without that format the list is empty
// and the drop is ignored.
QStringList droppedCards(const QMimeData &data)
{
    const QByteArray bytes = data.data(QString::fromLatin1(CardListModel::CardMimeType));
    return bytes.isEmpty() ? QStringList() : QString::fromUtf8(bytes).split(u'\n');
}
}

// The list itself, taking the cards dropped on its entries.
class LessonList::View : public QListWidget
{
public:
    explicit View(LessonList *owner) : QListWidget(owner), m_owner(owner)
    {
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DropOnly);
        setWordWrap(true);
    }

protected:
    // Entering accepts any card drag. dragMoveEvent then narrows this to positions over an item.
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasFormat(QString::fromLatin1(CardListModel::CardMimeType)))
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (itemAt(event->position().toPoint()) &&
            event->mimeData()->hasFormat(QString::fromLatin1(CardListModel::CardMimeType)))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent *event) override
    {
        const QListWidgetItem *target = itemAt(event->position().toPoint());
        const QStringList cards = droppedCards(*event->mimeData());
        if (!target || cards.isEmpty())
            return event->ignore();
        event->acceptProposedAction();
        // Dropping on the all-words row carries an empty lesson.
        const QString lesson = target->data(LessonRole).toString();
        // The drag's source waits for the drop to end; questions and messages come after it.
        QMetaObject::invokeMethod(m_owner, [owner = m_owner, lesson, cards] { emit owner->cardsDropped(lesson, cards); },
                                  Qt::QueuedConnection);
    }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }

private:
    LessonList *m_owner;
};

LessonList::LessonList(QWidget *parent)
    : QWidget(parent),
      m_view(new View(this)),
      m_make(new QPushButton(QStringLiteral("Nuova le&zione…"), this)),
      m_rename(new QPushButton(QStringLiteral("&Rinomina lezione…"), this)),
      m_up(new QPushButton(QStringLiteral("Più &su"), this)),
      m_down(new QPushButton(QStringLiteral("Più &giù"), this)),
      m_delete(new QPushButton(QStringLiteral("Eli&mina lezione…"), this))
{
    m_view->setObjectName(QStringLiteral("lessonList"));
    m_make->setObjectName(QStringLiteral("makeLesson"));
    m_rename->setObjectName(QStringLiteral("renameLesson"));
    m_up->setObjectName(QStringLiteral("lessonUp"));
    m_down->setObjectName(QStringLiteral("lessonDown"));
    m_delete->setObjectName(QStringLiteral("deleteLesson"));
    // The list may shrink to half the width sizeHint asks for.
    m_view->setMinimumWidth(ListWidth / 2);

    auto *title = plainLabel(QStringLiteral("&Lezioni"), this);
    title->setBuddy(m_view);
    auto *buttons = new QGridLayout;
    buttons->addWidget(m_make, 0, 0, 1, 2);
    buttons->addWidget(m_rename, 1, 0, 1, 2);
    buttons->addWidget(m_up, 2, 0);
    buttons->addWidget(m_down, 2, 1);
    buttons->addWidget(m_delete, 3, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    // A user's row change updates the buttons and reports the shown lesson. setLessons blocks this
    // signal while it rebuilds.
    connect(m_view, &QListWidget::currentRowChanged, this, [this] {
        updateButtons();
        emit shownChanged(shown());
    });
    connect(m_make, &QPushButton::clicked, this, &LessonList::makeRequested);
    connect(m_rename, &QPushButton::clicked, this, [this] { emit renameRequested(shown()); });
    // The direction is -1 for up and +1 for down; the receiver does the move itself.
    connect(m_up, &QPushButton::clicked, this, [this] { emit moveRequested(shown(), -1); });
    connect(m_down, &QPushButton::clicked, this, [this] { emit moveRequested(shown(), 1); });
    connect(m_delete, &QPushButton::clicked, this, [this] { emit deleteRequested(shown()); });
    // The list starts with only the all-words row, counting 0.
    setLessons({}, {}, 0);
}

void LessonList::setLessons(const QStringList &lessons, const QList<int> &counts, int allWords)
{
    // The shown lesson is read before the rows are cleared.
    const QString keep = shown();
    // Blocking keeps clear and setCurrentRow from signalling, so shownChanged fires at most once
    // below. With "Animali" shown and new lessons ["Frutta", "Animali"], row 2 is selected and
    // nothing is emitted. If "Animali" is gone, row 0 is selected and shownChanged("") is emitted.
    const QSignalBlocker quiet(m_view);
    m_view->clear();
    auto *all = new QListWidgetItem(entryText(QString::fromLatin1(Lessons::AllWords), allWords), m_view);
    all->setData(LessonRole, QString());
    for (qsizetype i = 0; i < lessons.size(); ++i) {
        // A missing count shows as 0.
        auto *item = new QListWidgetItem(entryText(lessons.at(i), counts.value(i)), m_view);
        item->setData(LessonRole, lessons.at(i));
    }
    const qsizetype row = lessons.indexOf(keep);
    m_view->setCurrentRow(row < 0 ? 0 : int(row) + 1);
    updateButtons();
    if (shown() != keep)
        emit shownChanged(shown());
}

QSize LessonList::sizeHint() const
{
    return {ListWidth, QWidget::sizeHint().height()};
}

// A lesson not listed leaves the current row as it is. The signal is not blocked here, so a change
// of row is reported through shownChanged.
void LessonList::setShown(const QString &lesson)
{
    for (int row = 0; row < m_view->count(); ++row)
        if (m_view->item(row)->data(LessonRole).toString() == lesson)
            m_view->setCurrentRow(row);
}

QString LessonList::shown() const
{
    const QListWidgetItem *item = m_view->currentItem();
    return item ? item->data(LessonRole).toString() : QString();
}

void LessonList::setEditable(bool editable)
{
    m_editable = editable;
    updateButtons();
}

// Row 0 is all words, so rename and delete need row 1 or later. Up needs row 2 or later, since row
// 1 is the first lesson, and down needs a lesson that is not the last.
void LessonList::updateButtons()
{
    const int row = m_view->currentRow();
    const bool lesson = row > 0;
    m_make->setEnabled(m_editable);
    m_rename->setEnabled(m_editable && lesson);
    m_delete->setEnabled(m_editable && lesson);
    m_up->setEnabled(m_editable && row > 1);
    m_down->setEnabled(m_editable && lesson && row < m_view->count() - 1);
}
