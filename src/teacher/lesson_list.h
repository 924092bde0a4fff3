#pragma once
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;

// The lessons beside the cards: "Tutte le parole" first, then each lesson in
// lesson order with its number of words, and the buttons that make, rename,
// reorder and delete them. A card dropped on an entry asks to move there.
// The lesson shown is a folder name; empty for "Tutte le parole".
class LessonList : public QWidget
{
    Q_OBJECT
public:
    explicit LessonList(QWidget *parent = nullptr);

    // The lessons in order with their word counts, and the words of all of them and of the folder itself.
    void setLessons(const QStringList &lessons, const QList<int> &counts, int allWords);
    void setShown(const QString &lesson);
    QString shown() const;
    void setEditable(bool editable);
    // Narrow, so that the cards have the room.
    QSize sizeHint() const override;

signals:
    void shownChanged(const QString &lesson);
    void makeRequested();
    void renameRequested(const QString &lesson);
    // By one place: -1 up, +1 down.
    void moveRequested(const QString &lesson, int by);
    void deleteRequested(const QString &lesson);
    // Listed card names dropped on a lesson (empty: the words folder itself).
    void cardsDropped(const QString &lesson, const QStringList &cards);

private:
    void updateButtons();

    class View;
    View *m_view;
    QPushButton *m_make;
    QPushButton *m_rename;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_delete;
    bool m_editable = true;
};
