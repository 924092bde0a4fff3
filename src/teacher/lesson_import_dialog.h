#pragma once
#include "teacher/lesson_import_plan.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListView;

// What a lesson file holds, shown before anything is written: the lesson's
// name (a free one offered when a lesson has it already), its cards as the game
// draws them, and which are new and which would replace a word of the
// collection. "Importa" asks about each word it would replace and then imports.
class LessonImportDialog : public QDialog
{
    Q_OBJECT
public:
    // The bytes of one picture of the lesson file, empty when it cannot be read; called on other threads,
    // as the cards come into view.
    using EntryReader = std::function<QByteArray(const LessonFileEntry &entry)>;
    // Imports under lessonName, leaving out skipWords and replacing the words of
    // replaceKeys; tells a failure itself. Whether it imported.
    using Importer = std::function<bool(const QString &lessonName, const QStringList &skipWords,
                                        const QStringList &replaceKeys)>;

    LessonImportDialog(const LessonFileContents &contents, const QList<ImportedWord> &plan, const QStringList &lessons,
                       const EntryReader &readEntry, Importer importer, QWidget *parent = nullptr);

    // Why the name cannot be the new lesson's (Italian), empty when it can: the
    // game's name for every word is no lesson's, as a lesson of that name
    // would be chosen in its place.
    static QString nameProblem(const QString &name, const QStringList &lessons);

private:
    void importLesson();

    QList<ImportedWord> m_plan;
    QStringList m_lessons;
    Importer m_import;
    QLineEdit *m_name;
    QListView *m_cards;
};
