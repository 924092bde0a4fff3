#pragma once
#include "platform/data_locations.h"
#include "teacher/word_files.h"

#include <QMainWindow>
#include <functional>
#include <optional>

class CardDetails;
class CardListModel;
class NewWordDialog;
class QLabel;
class QListView;
class Sound;
struct CollectionCard;
struct NewWord;
struct PictureChoice;

// "Bolmarindo – Raccolta": the teacher's window on the words the game deals.
// It lists the collection the game reads, as the game's own cards with the
// checker's remarks, and adds, renames, changes and deletes words. Where the
// game is installed the first change makes the teacher's own copy of the
// collection, and every change goes there.
class CollectionWindow : public QMainWindow
{
    Q_OBJECT
public:
    CollectionWindow(const DataLocations &locations, Sound &sound, QWidget *parent = nullptr);

    // The folder listed, with a closing separator.
    QString folder() const { return m_folder; }
    // How a picture file is asked for; a test replaces the file dialog.
    void setPictureAsker(std::function<QString(QWidget *, const QString &)> asker) { m_askPicture = std::move(asker); }

    void selectCard(const QString &pictureName);
    // The dialog of a new word, with a picture already taken when one is given.
    void addWord(const PictureChoice &picture);
    void renameSelected();
    void replaceSelectedPicture();
    void replaceSelectedVoice();
    void deleteSelected();
    void recordPraise();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void reload(const QString &selectName = QString());
    void selectionChanged();
    const CollectionCard *selectedCard() const;
    // The folder changes are written to, made on the first change; nothing after telling why.
    std::optional<WordFiles> writableFiles();
    bool saveNewWord(const NewWord &word);
    bool renameTo(const CollectionCard &card, const Syllables &to);
    // Whether the teacher agrees to replace an existing word.
    bool confirmReplace(const QString &word);
    bool done(const FileChange &change, const QString &selectName);
    void paste();
    void showFolder();

    DataLocations m_locations;
    Sound &m_sound;
    QString m_folder;
    bool m_ownCopyReady = false;
    std::function<QString(QWidget *, const QString &)> m_askPicture;
    CardListModel *m_model;
    QListView *m_list;
    CardDetails *m_details;
    QLabel *m_folderInfo;
    QLabel *m_folderRemarks;
};
