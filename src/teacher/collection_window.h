#pragma once
#include "platform/data_locations.h"
#include "teacher/folder_access.h"
#include "teacher/lesson_transfer.h"
#include "teacher/word_files.h"

#include <QMainWindow>
#include <functional>
#include <optional>

class CardDetails;
class CardListModel;
class LessonList;
class NewWordDialog;
class QLabel;
class QFileSystemWatcher;
class QListView;
class QStackedWidget;
class QPushButton;
class QTimer;
class Sound;
struct CollectionCard;
struct NewWord;
struct PictureChoice;

// "Bolmarindo – Raccolta": the teacher's window on the words the game deals.
// It lists the collection the game reads, as the game's own cards with the
// checker's remarks, and adds, renames, changes and deletes words. Where the
// game is installed the first change makes the teacher's own copy of the
// collection, and every change goes there. A folder that cannot be written is
// said at once and whenever it becomes so, and its changes are disabled.
class CollectionWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Why a folder cannot be written (Italian), empty when it can.
    using WriteCheck = std::function<QString(const QString &folder)>;

    CollectionWindow(const DataLocations &locations, Sound &sound, WriteCheck writeCheck = folderWriteProblem,
                     QWidget *parent = nullptr);

    // The folder listed, with a closing separator.
    QString folder() const { return m_folder; }
    // How a picture file is asked for; a test replaces the file dialog.
    void setPictureAsker(std::function<QString(QWidget *, const QString &)> asker) { m_askPicture = std::move(asker); }
    // How lesson files are read, written and chosen; a test gives fakes.
    void setLessonFileOps(LessonFileOps ops) { m_lessonOps = std::move(ops); }

    void selectCard(const QString &pictureName);
    // The dialog of a new word, with a picture already taken when one is given.
    void addWord(const PictureChoice &picture);
    void renameSelected();
    void replaceSelectedPicture();
    void replaceSelectedVoice();
    void deleteSelected();
    void recordPraise();
    void exportLesson();
    // Shows the lesson file and imports it on the teacher's confirmation.
    void openLessonFile(const QString &path);
    // The lessons: the one shown ("" for every word), made, renamed, reordered, deleted, and cards moved there.
    void showLesson(const QString &lesson);
    void makeLesson();
    void renameLesson(const QString &lesson);
    void moveLesson(const QString &lesson, int by);
    void deleteLesson(const QString &lesson);
    void moveCards(const QString &lesson, const QStringList &cards);
    void moveSelectedToLesson();

protected:
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void reload(const QString &selectName = QString());
    // The folder's files as listed, with their sizes and times, to tell a change.
    QStringList folderListing() const;
    // Whether the first change will copy the installed collection to the teacher's own folder.
    bool copyToCome() const;
    // Where the next change writes: the folder, or where the teacher's own copy will be made.
    QString changeFolder() const;
    // Enables the changes the folder allows, and says why not in the status line.
    void checkWritable();
    // The folder's permissions and owners, as a check last found them.
    QString folderAccess() const;
    void watchFolder();
    // The folder changed on the disk, by this window or another program.
    void folderChanged();
    // Says in the status line what changed on the disk behind the window; empty clears it.
    void note(const QString &text);
    void selectionChanged();
    const CollectionCard *selectedCard() const;
    // The folder changes are written to, made on the first change; nothing after telling why.
    // A lesson's files when one is named.
    std::optional<WordFiles> writableFiles(const QString &lesson = QString());
    // The lessons of the folder in lesson order, as last read.
    QStringList lessons() const { return m_lessonNames; }
    // Reads the lessons and their counts into the list.
    void readLessons();
    // Lesson folders renamed from[i] to to[i], the one shown followed.
    bool renameLessons(const QStringList &from, const QStringList &to, const QString &show);
    bool saveNewWord(const NewWord &word);
    bool renameTo(const CollectionCard &card, const Syllables &to, const QByteArray &newVoice);
    // Whether the teacher agrees to replace an existing word, told what becomes of its voice.
    bool confirmReplace(const QString &word, const WordFiles &files, bool voiceComes);
    bool done(const FileChange &change, const QString &selectName);
    void paste();
    void showFolder();

    DataLocations m_locations;
    Sound &m_sound;
    QString m_folder;
    bool m_ownCopyReady = false;
    std::function<QString(QWidget *, const QString &)> m_askPicture;
    LessonFileOps m_lessonOps;
    WriteCheck m_writeCheck;
    // Why the collection cannot be changed now; empty when it can.
    QString m_writeProblem;
    QString m_checkedAccess;
    QStringList m_listing;
    QStringList m_lessonNames;
    LessonList *m_lessons;
    CardListModel *m_model;
    QListView *m_list;
    // Says how to fill a lesson that has no card, in the cards' place.
    QLabel *m_emptyLesson;
    QStackedWidget *m_cardPane;
    CardDetails *m_details;
    QLabel *m_folderInfo;
    QLabel *m_folderRemarks;
    QPushButton *m_add;
    QPushButton *m_praise;
    QPushButton *m_import;
    QLabel *m_writeStatus;
    QLabel *m_changeNote;
    QFileSystemWatcher *m_watcher;
    // Gathers the burst of changes one file operation makes.
    QTimer *m_settle;
};
