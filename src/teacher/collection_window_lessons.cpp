// The teacher's window's lessons: shown, made, renamed, reordered, deleted, and words moved between them.
#include "teacher/collection_window.h"
#include "platform/file_list.h"
#include "platform/lesson_folders.h"
#include "platform/picture_loader.h"
#include "platform/plain_text.h"
#include "round/lessons.h"
#include "settings/option_values.h"
#include "teacher/card_list_model.h"
#include "teacher/lesson_files.h"
#include "teacher/lesson_list.h"
#include "teacher/lesson_names.h"
#include "teacher/lesson_texts.h"

#include <QDir>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
const QString Title = QStringLiteral("Bolmarindo – Raccolta");
// Where a word outside every lesson is, as the teacher is told.
const QString OutsideLessons = QStringLiteral("Fuori dalle lezioni");

// Asks for a lesson's title until it is one the lessons can take; empty when the teacher gives up.
QString askTitle(QWidget *parent, const QString &title, const QString &shown, const QStringList &lessons,
                 const QString &except)
{
    // text carries the last entry into the next prompt, so after a warning the teacher edits what
    // was rejected rather than starting again.
    QString text = shown;
    for (;;) {
        const std::optional<QString> typed = plainTextInput(
            parent, title, QStringLiteral("Nome della lezione (il numero davanti lo dà il suo posto):"), text);
        // A cancelled dialog gives an empty result, which every caller takes as giving up.
        if (!typed)
            return QString();
        text = *typed;
        // renameLesson passes the lesson itself as except, and makeLesson passes an empty string.
        const QString problem = LessonNames::titleProblem(text, lessons, except);
        // The check sees the text as typed, but the title returned is trimmed.
        if (problem.isEmpty())
            return text.trimmed();
        plainWarning(parent, title, problem);
    }
}
}

void CollectionWindow::readLessons()
{
    // The list keeps the lesson shown when it is still there; the caller reads its cards.
    const QSignalBlocker quiet(m_lessons);
    // moveLesson indexes this list, so its order is the lesson order that reordering works on.
    m_lessonNames = Lessons::ordered(subfolderNames(m_folder));
    FileList pictures(QString::fromLatin1(PicturePattern));
    pictures.setPath(m_folder);
    // all starts with the pictures directly in the collection folder and adds each lesson's. For
    // example, 3 outside plus lessons of 2 and 4 gives 9 for the every-word entry.
    int all = pictures.count();
    QList<int> counts;
    for (const QString &lesson : std::as_const(m_lessonNames)) {
        pictures.setPath(QDir(m_folder).filePath(lesson));
        counts << pictures.count();
        all += pictures.count();
    }
    m_lessons->setLessons(m_lessonNames, counts, all);
}

void CollectionWindow::showLesson(const QString &lesson)
{
    m_lessons->setShown(lesson);
}

void CollectionWindow::makeLesson()
{
    // writableFiles() tells the teacher why itself when nothing can be changed, so returning
    // quietly is enough.
    if (!writableFiles())
        return;
    const QString title = askTitle(this, QStringLiteral("Nuova lezione"), QString(), m_lessonNames, QString());
    if (title.isEmpty())
        return;
    const QString name = LessonNames::appended(m_lessonNames, title);
    const FileChange change = LessonFiles::make(m_folder, name);
    if (!change.ok) {
        plainWarning(this, Title, change.message);
        return;
    }
    watchFolder();
    {
        // The list's signals stay blocked while it is refilled and the new lesson is shown, and
        // reload() then reads the cards once.
        const QSignalBlocker quiet(m_lessons);
        readLessons();
        m_lessons->setShown(name);
    }
    reload();
}

void CollectionWindow::renameLesson(const QString &lesson)
{
    if (lesson.isEmpty() || !writableFiles())
        return;
    const QString title =
        askTitle(this, QStringLiteral("Rinomina la lezione"), Lessons::titleOf(lesson), m_lessonNames, lesson);
    if (title.isEmpty())
        return;
    const QString name = LessonNames::retitled(lesson, title);
    // The new name also becomes the lesson shown. A title that leaves the name as it was is a pair
    // LessonFiles::rename skips.
    renameLessons({lesson}, {name}, name);
}

void CollectionWindow::moveLesson(const QString &lesson, int by)
{
    // from is -1 for an unknown lesson. A step past either end is ignored: for example, by = +1 on
    // the last of 4 lessons gives to = 4 and returns.
    const qsizetype from = m_lessonNames.indexOf(lesson);
    const qsizetype to = from + by;
    if (from < 0 || to < 0 || to >= m_lessonNames.size() || !writableFiles())
        return;
    QStringList order = m_lessonNames;
    order.move(from, to);
    // The whole reordered list is passed as from/to pairs. LessonFiles::rename skips unchanged
    // pairs and goes through hidden names, so lessons can take each other's names.
    const QStringList names = LessonNames::renumbered(order);
    // names.at(to) is the moved lesson's new name, so it stays shown.
    renameLessons(order, names, names.at(to));
}

bool CollectionWindow::renameLessons(const QStringList &from, const QStringList &to, const QString &show)
{
    const FileChange change = LessonFiles::rename(m_folder, from, to);
    // Even after a failure the lessons are re-read and the cards reloaded, so the window lists
    // what is on the disk. Only a success changes the lesson shown.
    if (!change.ok)
        plainWarning(this, Title, change.message);
    watchFolder();
    {
        const QSignalBlocker quiet(m_lessons);
        readLessons();
        if (change.ok)
            m_lessons->setShown(show);
    }
    reload();
    return change.ok;
}

void CollectionWindow::deleteLesson(const QString &lesson)
{
    if (lesson.isEmpty() || !writableFiles())
        return;
    FileList pictures(QString::fromLatin1(PicturePattern));
    pictures.setPath(QDir(m_folder).filePath(lesson));
    // The question is worded with the number of pictures the lesson holds.
    if (!plainYesNo(this, Title, LessonTexts::deleteQuestion(lesson, pictures.count())))
        return;
    // With no clashing word this choice changes nothing, since LessonFiles::remove then sets
    // nothing aside.
    SameWord same = SameWord::KeepFolders;
    if (const QStringList clashes = LessonFiles::sameWords(m_folder, lesson, Settings.tSep); !clashes.isEmpty()) {
        QMessageBox ask(QMessageBox::Question, Title, QString(), QMessageBox::NoButton, this);
        makePlain(ask);
        ask.setText(QStringLiteral("Queste parole della lezione %1 ci sono già fuori dalle lezioni: %2.\n"
                                   "Quali tenere? Dell'altra sarà cancellata l'immagine, e la registrazione se quella "
                                   "tenuta ne ha una sua.")
                        .arg(lesson, clashes.join(QStringLiteral(", "))));
        QPushButton *outside = ask.addButton(QStringLiteral("Tieni quelle &fuori dalle lezioni"), QMessageBox::AcceptRole);
        QPushButton *inside = ask.addButton(QStringLiteral("Tieni quelle della &lezione"), QMessageBox::AcceptRole);
        QPushButton *cancel = ask.addButton(QStringLiteral("&Annulla"), QMessageBox::RejectRole);
        outside->setObjectName(QStringLiteral("keepOutside"));
        inside->setObjectName(QStringLiteral("keepLesson"));
        // Cancel is both the default and the escape button, and any close other than the two keep
        // buttons returns without deleting.
        ask.setDefaultButton(cancel);
        ask.setEscapeButton(cancel);
        ask.exec();
        if (ask.clickedButton() == inside)
            same = SameWord::KeepLessons;
        else if (ask.clickedButton() != outside)
            return;
    }
    // A failure here leaves the lessons unchanged, as its message says, and the folder is still
    // reloaded.
    const FileChange change = LessonFiles::remove(m_folder, lesson, Settings.tSep, same);
    if (!change.ok)
        plainWarning(this, Title, change.message);
    watchFolder();
    reload();
}

void CollectionWindow::moveCards(const QString &lesson, const QStringList &cards)
{
    // This checks only the target lesson's folder. Each card's source is checked below, because
    // the cards may come from different lessons.
    if (!writableFiles(lesson))
        return;
    QStringList failures;
    QString moved;
    for (const QString &card : cards) {
        const CardPlace place = placeOf(card);
        // A card whose source folder cannot be written is reported and skipped, and the rest are
        // still moved.
        if (const QString problem = m_writeCheck(QDir(m_folder).filePath(place.lesson)); !problem.isEmpty()) {
            failures << problem;
            continue;
        }
        const FileChange change = LessonFiles::moveWord(m_folder, place, lesson, Settings.tSep);
        if (change.ok)
            moved = listedName(lesson, place.name);
        else
            failures << change.message;
    }
    if (!failures.isEmpty())
        plainWarning(this, Title, failures.join(u'\n'));
    note(QString());
    // The card moved stays chosen when the lesson shown still lists it.
    reload(m_lessons->shown().isEmpty() || m_lessons->shown() == lesson ? moved : QString());
}

void CollectionWindow::moveSelectedToLesson()
{
    const CollectionCard *card = selectedCard();
    if (!card)
        return;
    // The problem is told before a target is offered, so the teacher does not choose one for
    // nothing.
    if (!m_writeProblem.isEmpty()) {
        plainWarning(this, Title, m_writeProblem);
        return;
    }
    const QString listed = card->pictureName;
    const CardPlace place = placeOf(listed);
    QStringList targets;
    QStringList entries;
    // A card inside a lesson can go back outside every lesson; this is offered first, with an
    // empty target.
    if (!place.lesson.isEmpty()) {
        targets << QString();
        entries << OutsideLessons;
    }
    // The card's own lesson is left out, so a card outside lessons, with no lessons made, has no
    // target at all.
    for (const QString &lesson : std::as_const(m_lessonNames))
        if (lesson != place.lesson) {
            targets << lesson;
            entries << lesson;
        }
    if (targets.isEmpty()) {
        plainInformation(this, Title, QStringLiteral("Non c'è ancora nessuna lezione: creane una con "
                                                     "«Nuova lezione…»."));
        return;
    }
    const std::optional<QString> chosen = plainItemChoice(
        this, QStringLiteral("Sposta nella lezione"), QStringLiteral("Dove spostare la parola %1:").arg(card->word),
        entries);
    // targets and entries are filled in step, so the chosen entry's index gives its folder.
    if (chosen)
        moveCards(targets.at(entries.indexOf(*chosen)), {listed});
}
