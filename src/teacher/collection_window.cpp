/*
 * The teacher's window onto the picture collection: it lists the cards of the whole folder or of
 * one shown lesson, shows the chosen card's details, and carries out every edit the teacher asks
 * for. Each edit goes through writableFiles, which checks write access again and, for an installed
 * collection, first makes the teacher's own copy and moves m_folder to it. After the file
 * operation, done warns on failure or reloads and selects the changed card. A watcher on the
 * folder and its lesson subfolders restarts a single-shot timer, so a burst of changes leads to
 * one folderChanged. That call compares a listing of names, sizes and modification times, so
 * changes that leave the collection as it was cause no reload.
 */
#include "teacher/collection_window.h"
#include "platform/plain_text.h"
#include "round/card_geometry.h"
#include "settings/option_values.h"
#include "sound/sound.h"
#include "teacher/card_details.h"
#include "teacher/card_list_delegate.h"
#include "teacher/card_list_model.h"
#include "teacher/collection_report.h"
#include "teacher/lesson_import_plan.h"
#include "teacher/lesson_files.h"
#include "teacher/lesson_list.h"
#include "teacher/lesson_texts.h"
#include "teacher/new_word_dialog.h"
#include "teacher/picture_dialog.h"
#include "teacher/picture_input.h"
#include "teacher/picture_replace_dialog.h"
#include "teacher/rename_dialog.h"
#include "teacher/replace_question.h"
#include "teacher/voice_dialog.h"
#include "teacher/word_entry.h"
#include "platform/file_list.h"
#include "platform/lesson_folders.h"
#include "platform/picture_loader.h"
#include "platform/user_collection.h"
#include "round/lessons.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Every warning and question the window asks carries this title.
const QString Title = QStringLiteral("Bolmarindo – Raccolta");
// The praise phrase the synthetic voice says, as in the bundled collection.
const QString PraiseText = QStringLiteral("Complimenti!");
// Room around each card in the list, for its word beneath it.
constexpr int CellMargin = 20;
// Extra height of each grid cell beyond the card, where the word is drawn.
constexpr int CellTextHeight = 36;
// The window's share of the screen when it opens.
constexpr qreal ScreenShare = 0.8;
// The details pane never gets narrower than this, so the splitter cannot squeeze its buttons and
// fields.
constexpr int DetailsWidth = 420;
// A file operation changes the folder several times within this.
constexpr int SettleMs = 200;
// Added after a problem message to say that nothing was written; it starts with a space because it
// follows the message's own sentence.
const QString Unchanged = QStringLiteral(" La raccolta è rimasta com'era.");

// The word as its two halves join it, or else the listed word; renameTo compares this to the new
// word without regard to case, because the listed word is in capitals.
QString wordOf(const CollectionCard &card)
{
    return card.syllables ? card.syllables->left + card.syllables->right : card.word;
}
}

CollectionWindow::CollectionWindow(const DataLocations &locations, Sound &sound, WriteCheck writeCheck,
                                   QWidget *parent)
    : QMainWindow(parent),
      m_locations(locations),
      m_sound(sound),
      m_folder(locations.pictureFolder),
      m_askPicture(askPictureFile),
      m_writeCheck(std::move(writeCheck)),
      m_lessons(new LessonList(this)),
      m_model(new CardListModel(this)),
      m_list(new QListView(this)),
      m_emptyLesson(plainLabel(this)),
      m_cardPane(new QStackedWidget(this)),
      m_details(new CardDetails(this)),
      m_folderInfo(plainLabel(this)),
      m_folderRemarks(plainLabel(this)),
      m_add(new QPushButton(QStringLiteral("&Aggiungi una parola…"), this)),
      m_praise(new QPushButton(QStringLiteral("&Frase di lode…"), this)),
      m_import(new QPushButton(QStringLiteral("Impor&ta lezione…"), this)),
      m_writeStatus(plainLabel(this)),
      m_changeNote(plainLabel(this)),
      m_watcher(new QFileSystemWatcher(this)),
      m_settle(new QTimer(this))
{
    setWindowTitle(Title);
    setAcceptDrops(true);
    m_list->setObjectName(QStringLiteral("cardList"));
    m_folderInfo->setObjectName(QStringLiteral("folderInfo"));
    m_folderRemarks->setObjectName(QStringLiteral("folderRemarks"));

    // Icon mode with a fixed grid of card size plus margins lays the cards out in rows that reflow
    // when the window is resized; uniform item sizes let the view skip measuring each card.
    m_list->setViewMode(QListView::IconMode);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    m_list->setIconSize(QSize(Board::CardWidth, Board::CardHeight));
    m_list->setGridSize(QSize(Board::CardWidth + CellMargin, Board::CardHeight + CellTextHeight));
    // One whole card at the least, however narrow the window beside the lessons and the details.
    m_list->setMinimumWidth(Board::CardWidth + CellMargin + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                            2 * m_list->frameWidth());
    // A single selection matches selectedCard, which reads only the current index.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setModel(m_model);
    // Cards can be dragged out onto the lesson list, which reports them as cardsDropped, but they
    // cannot be moved within the list, whose order is the game's listing order.
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    auto *cards = new CardListDelegate(m_list);
    m_list->setItemDelegate(cards);

    m_add->setObjectName(QStringLiteral("addWordButton"));
    m_praise->setObjectName(QStringLiteral("praiseButton"));
    m_import->setObjectName(QStringLiteral("importLessonButton"));
    auto *exportButton = new QPushButton(QStringLiteral("Es&porta lezione…"), this);
    exportButton->setObjectName(QStringLiteral("exportLessonButton"));
    auto *dropHint = plainLabel(QStringLiteral("Per aggiungere una parola puoi anche trascinare qui un'immagine, "
                                               "o incollarla con Ctrl+V."),
                                this);
    dropHint->setObjectName(QStringLiteral("dropHint"));
    dropHint->setWordWrap(true);
    auto *top = new QHBoxLayout;
    top->addWidget(m_add);
    top->addWidget(m_praise);
    top->addWidget(exportButton);
    top->addWidget(m_import);
    top->addWidget(dropHint, 1);

    // This label takes the list's place in the stack when a shown lesson has no cards.
    m_emptyLesson->setObjectName(QStringLiteral("emptyLessonHint"));
    m_emptyLesson->setWordWrap(true);
    m_emptyLesson->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_emptyLesson->setMargin(CellMargin);
    m_cardPane->addWidget(m_list);
    m_cardPane->addWidget(m_emptyLesson);

    m_details->setMinimumWidth(DetailsWidth);
    // Lessons, cards and details sit side by side; only the cards pane takes extra width, and no
    // pane can be collapsed out of sight.
    auto *split = new QSplitter(this);
    split->addWidget(m_lessons);
    split->addWidget(m_cardPane);
    split->addWidget(m_details);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);

    m_folderInfo->setWordWrap(true);
    m_folderInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_folderRemarks->setWordWrap(true);
    m_folderRemarks->setStyleSheet(QStringLiteral("color: #a00000"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addWidget(m_folderRemarks);
    layout->addWidget(m_folderInfo);
    setCentralWidget(central);

    m_writeStatus->setObjectName(QStringLiteral("writeStatus"));
    m_writeStatus->setStyleSheet(QStringLiteral("color: #a00000"));
    m_writeStatus->setWordWrap(true);
    m_changeNote->setObjectName(QStringLiteral("changeNote"));
    m_changeNote->setWordWrap(true);
    // The write problem, in red, and the change note share the status bar; the note stays hidden
    // until note() is given some text.
    statusBar()->addWidget(m_writeStatus, 1);
    statusBar()->addWidget(m_changeNote, 1);
    m_changeNote->hide();
    // Each directoryChanged restarts this timer, so folderChanged runs only once the folder has
    // been quiet for SettleMs.
    m_settle->setSingleShot(true);
    m_settle->setInterval(SettleMs);

    // An empty PictureChoice opens the new-word dialog with no picture yet.
    connect(m_add, &QPushButton::clicked, this, [this] { addWord({}); });
    connect(m_praise, &QPushButton::clicked, this, &CollectionWindow::recordPraise);
    connect(exportButton, &QPushButton::clicked, this, &CollectionWindow::exportLesson);
    // An empty path means the teacher cancelled the file dialog.
    connect(m_import, &QPushButton::clicked, this, [this] {
        if (const QString path = m_lessonOps.askImportFile(this); !path.isEmpty())
            openLessonFile(path);
    });
    // qOverload picks the argument-free start(), which restarts a timer that is already running.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_settle, qOverload<>(&QTimer::start));
    connect(m_settle, &QTimer::timeout, this, &CollectionWindow::folderChanged);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &CollectionWindow::selectionChanged);
    // A large picture looked at later refreshes the details only if its card is the one chosen.
    connect(m_model, &CardListModel::cardLooked, this, [this](int row) {
        if (m_list->currentIndex().row() == row)
            selectionChanged();
    });
    connect(cards, &CardListDelegate::playRequested, this, [this](const QString &path) { m_sound.playFile(path, false); });
    connect(m_details, &CardDetails::listenRequested, this, [this] {
        if (const CollectionCard *card = selectedCard())
            m_sound.playFile(QDir(m_folder).filePath(card->recordingName), false);
    });
    connect(m_details, &CardDetails::renameRequested, this, &CollectionWindow::renameSelected);
    connect(m_details, &CardDetails::replacePictureRequested, this, &CollectionWindow::replaceSelectedPicture);
    connect(m_details, &CardDetails::replaceVoiceRequested, this, &CollectionWindow::replaceSelectedVoice);
    connect(m_details, &CardDetails::deleteRequested, this, &CollectionWindow::deleteSelected);
    // Reloading reads the newly shown lesson, or the whole collection when none is shown.
    connect(m_lessons, &LessonList::shownChanged, this, [this] {
        reload();
        // Another lesson's cards start at their first, not where the last lesson's were left.
        m_list->scrollToTop();
    });
    connect(m_lessons, &LessonList::makeRequested, this, &CollectionWindow::makeLesson);
    connect(m_lessons, &LessonList::renameRequested, this, &CollectionWindow::renameLesson);
    connect(m_lessons, &LessonList::moveRequested, this, &CollectionWindow::moveLesson);
    connect(m_lessons, &LessonList::deleteRequested, this, &CollectionWindow::deleteLesson);
    connect(m_lessons, &LessonList::cardsDropped, this, &CollectionWindow::moveCards);
    // The action appears in the list's context menu, and Ctrl+L works only while the list has
    // focus, so the shortcut does not clash with the other panes.
    auto *moveToLesson = new QAction(QStringLiteral("S&posta nella lezione…"), m_list);
    moveToLesson->setObjectName(QStringLiteral("moveToLesson"));
    moveToLesson->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    moveToLesson->setShortcutContext(Qt::WidgetShortcut);
    m_list->addAction(moveToLesson);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(moveToLesson, &QAction::triggered, this, &CollectionWindow::moveSelectedToLesson);
    // Pasting works from anywhere in the window; paste ignores a clipboard that holds no picture.
    connect(new QShortcut(QKeySequence::Paste, this), &QShortcut::activated, this, &CollectionWindow::paste);
    // The Delete key on a chosen card asks, as Elimina does; not while the folder cannot be written.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, m_list);
    deleteKey->setContext(Qt::WidgetShortcut);
    // The shortcut is not disabled along with the Elimina button, so it checks the last write
    // result itself.
    connect(deleteKey, &QShortcut::activated, this, [this] {
        if (m_writeProblem.isEmpty())
            deleteSelected();
    });

    // On an available screen area of 1920×1040 the window opens at 1536×832, never smaller than
    // its layouts need.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize((screen->availableGeometry().size() * ScreenShare).expandedTo(minimumSizeHint()));
    // The first reload fills m_listing and the lesson list before the folders are watched, and the
    // write check then enables or disables the editing controls.
    reload();
    watchFolder();
    checkWritable();
    // The cards have the keyboard at the start, as before the lessons stood beside them.
    m_list->setFocus();
}

// True only for an installed collection whose own copy is not made yet, while the shown folder is
// not the teacher's own folder; the first edit will then copy it there. cleanPath keeps trailing
// separators and ".." from hiding that two paths are the same.
bool CollectionWindow::copyToCome() const
{
    return m_locations.installed && !m_ownCopyReady &&
           QDir::cleanPath(m_folder) != QDir::cleanPath(m_locations.userPictureFolder);
}

// The folder whose write access decides whether edits are possible: the shown one, or, while the
// copy is still to come, the teacher's folder. The loop climbs to the nearest existing parent and
// stops at the root, whose parent path is itself.
QString CollectionWindow::changeFolder() const
{
    if (!copyToCome())
        return m_folder;
    // The copy is made in the nearest folder that exists on the way to it.
    QString path = QDir::cleanPath(m_locations.userPictureFolder);
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

// A short fingerprint of the change folder's permissions, owner, group and whether it is a
// directory; folderChanged compares it to decide whether write access must be checked again.
QString CollectionWindow::folderAccess() const
{
    const QFileInfo folder(changeFolder());
    return QStringLiteral("%1 %2:%3 %4")
        .arg(folder.permissions())
        .arg(folder.ownerId())
        .arg(folder.groupId())
        .arg(folder.isDir());
}

// The fingerprint is stored before the check, so folderChanged compares against the state that was
// checked. An empty answer from m_writeCheck means writable; any other text is shown in red and
// turns off every editing control.
void CollectionWindow::checkWritable()
{
    m_checkedAccess = folderAccess();
    m_writeProblem = m_writeCheck(changeFolder());
    const bool editable = m_writeProblem.isEmpty();
    m_add->setEnabled(editable);
    m_praise->setEnabled(editable);
    m_import->setEnabled(editable);
    m_details->setEditable(editable);
    m_lessons->setEditable(editable);
    m_writeStatus->setText(m_writeProblem);
    m_writeStatus->setVisible(!editable);
}

// All watched paths are dropped first, so lessons that were removed stop being watched and folders
// made again are added afresh. Only lessons one level down are watched.
void CollectionWindow::watchFolder()
{
    if (const QStringList watched = m_watcher->directories(); !watched.isEmpty())
        m_watcher->removePaths(watched);
    m_watcher->addPath(QDir::cleanPath(m_folder));
    // A change inside a lesson is one to the collection too.
    for (const QString &lesson : subfolderNames(m_folder))
        m_watcher->addPath(QDir(m_folder).filePath(lesson));
}

// The chosen card's name and word are taken first, because the reload below replaces the report
// that the pointer points into.
void CollectionWindow::folderChanged()
{
    const CollectionCard *card = selectedCard();
    const QString selected = card ? card->pictureName : QString();
    const QString word = card ? card->word : QString();
    // A folder removed and made again is a new one to watch.
    watchFolder();
    // The check writes in the folder: it runs again only when the folder's access changed, not on its own change.
    if (folderAccess() != m_checkedAccess)
        checkWritable();
    // Hidden files come and go with every change and check; only the collection's own matter.
    if (folderListing() == m_listing)
        return;
    // Reload and done refresh m_listing, so the window's own edits reach this point already listed
    // and return above; the note below follows only changes made by other programs.
    reload(selected);
    if (!selected.isEmpty() && m_model->rowOf(selected) < 0)
        note(QStringLiteral("La parola %1 non c'è più nella cartella: un altro programma l'ha tolta o rinominata.")
                 .arg(word));
}

// An empty text hides the note.
void CollectionWindow::note(const QString &text)
{
    m_changeNote->setText(text);
    m_changeNote->setVisible(!text.isEmpty());
}

// The base class must see every change event first; only the window becoming active leads to a new
// write check.
void CollectionWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The folder may have changed while the teacher was elsewhere.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        checkWritable();
}

// One line per folder, the collection's own first and then the lessons in their order, each
// followed by its files in name order with listed name, size and modification time in
// milliseconds. Any added, removed, resized or rewritten file therefore changes the listing, while
// other directory events leave it alone.
QStringList CollectionWindow::folderListing() const
{
    QStringList listing;
    for (const QString &lesson : QStringList{QString()} + Lessons::ordered(subfolderNames(m_folder))) {
        listing << lesson + u'/';
        const QFileInfoList files = QDir(QDir(m_folder).filePath(lesson)).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo &file : files)
            listing << QStringLiteral("%1 %2 %3")
                           .arg(listedName(lesson, file.fileName()))
                           .arg(file.size())
                           .arg(file.lastModified().toMSecsSinceEpoch());
    }
    return listing;
}

// The listing is taken before reading, so later watcher events are compared with what the window
// shows. With no lesson shown, the folder itself and every lesson are read; otherwise only the
// shown lesson.
void CollectionWindow::reload(const QString &selectName)
{
    m_listing = folderListing();
    readLessons();
    const QString shown = m_lessons->shown();
    m_model->readFolder(m_folder, Settings.tSep, shown.isEmpty() ? QStringList{QString()} + m_lessonNames : QStringList{shown});
    QStringList remarks;
    for (const CardRemark &remark : m_model->report().folderRemarks)
        remarks << QStringLiteral("• %1").arg(remark.message);
    m_folderRemarks->setText(remarks.join(u'\n'));
    m_folderRemarks->setVisible(!remarks.isEmpty());
    showFolder();
    // The empty-lesson hint appears only for a shown lesson without cards; an empty collection
    // still shows the empty list.
    const QString emptyLesson = !shown.isEmpty() && m_model->rowCount() == 0 ? shown : QString();
    m_emptyLesson->setText(emptyLesson.isEmpty() ? QString() : LessonTexts::emptyLessonHint(emptyLesson));
    m_cardPane->setCurrentWidget(emptyLesson.isEmpty() ? static_cast<QWidget *>(m_list) : m_emptyLesson);
    // Setting the current index fires currentChanged, and selectionChanged then shows the card; a
    // name that is no longer there leaves the details cleared.
    const int row = selectName.isEmpty() ? -1 : m_model->rowOf(selectName);
    if (row >= 0) {
        m_list->setCurrentIndex(m_model->index(row));
        m_list->scrollTo(m_model->index(row));
    } else {
        m_details->clear();
    }
}

// The count is "Una parola" for one card and, for example, "0 parole" or "12 parole" otherwise;
// the copy note follows while the first edit would still copy the collection.
void CollectionWindow::showFolder()
{
    const int words = m_model->rowCount();
    const QString count = words == 1 ? QStringLiteral("Una parola") : QStringLiteral("%1 parole").arg(words);
    const QString lesson = m_lessons->shown();
    QString text = lesson.isEmpty()
                       ? QStringLiteral("%1 nella cartella %2").arg(count, QDir::toNativeSeparators(m_folder))
                       : QStringLiteral("%1 nella lezione %2, cartella %3")
                             .arg(count, lesson, QDir::toNativeSeparators(QDir(m_folder).filePath(lesson)));
    if (copyToCome())
        text += QStringLiteral("\nAlla prima modifica la raccolta sarà copiata nella tua cartella %1, "
                               "e le modifiche andranno lì.")
                    .arg(QDir::toNativeSeparators(m_locations.userPictureFolder));
    m_folderInfo->setText(text);
}

// Does nothing when no card has that name.
void CollectionWindow::selectCard(const QString &pictureName)
{
    const int row = m_model->rowOf(pictureName);
    if (row >= 0)
        m_list->setCurrentIndex(m_model->index(row));
}

// The pointer points into the model's current report and is invalid after the next reload, so
// callers copy what they need before any dialog that can save.
const CollectionCard *CollectionWindow::selectedCard() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? &m_model->report().cards[current.row()] : nullptr;
}

void CollectionWindow::selectionChanged()
{
    if (const CollectionCard *card = selectedCard())
        m_details->showCard(m_folder, *card);
    else
        m_details->clear();
}

// Every edit passes through here. It checks write access again, makes the teacher's own copy once
// (and switches to it when it lies elsewhere), and for a lesson also checks the lesson folder. An
// empty lesson means the collection folder itself. On any refusal the teacher is warned and
// nothing is returned.
std::optional<WordFiles> CollectionWindow::writableFiles(const QString &lesson)
{
    checkWritable();
    if (!m_writeProblem.isEmpty()) {
        plainWarning(this, Title, m_writeProblem + Unchanged);
        return std::nullopt;
    }
    if (!m_ownCopyReady) {
        const WritableCollection own = prepareUserCollection(m_locations);
        if (!own.failure.isEmpty()) {
            plainWarning(this, Title, own.failure);
            return std::nullopt;
        }
        m_ownCopyReady = true;
        // The window now shows and watches the copy, so the edit and later reloads work there.
        if (QDir::cleanPath(own.folder) != QDir::cleanPath(m_folder)) {
            m_folder = own.folder;
            reload();
            watchFolder();
        }
    }
    if (lesson.isEmpty())
        return WordFiles(m_folder, Settings.tSep);
    const QString folder = QDir(m_folder).filePath(lesson);
    if (const QString problem = m_writeCheck(folder); !problem.isEmpty()) {
        plainWarning(this, Title, QStringLiteral("Lezione %1: %2").arg(lesson, problem) + Unchanged);
        return std::nullopt;
    }
    return WordFiles(folder, Settings.tSep);
}

// The question says whether the word's recording is replaced by a new one, kept as it is, or
// whether there is none.
bool CollectionWindow::confirmReplace(const QString &word, const WordFiles &files, bool voiceComes)
{
    const ReplacedVoice voice = voiceComes               ? ReplacedVoice::Replaced
                                : files.hasRecording(word) ? ReplacedVoice::Kept
                                                           : ReplacedVoice::None;
    return plainYesNo(this, Title, replaceQuestion(word, voice));
}

// On failure the folder may be partly changed, so it is read again, keeping the current card; on
// success the note is cleared and the given card is selected. The result tells the caller whether
// the change was made.
bool CollectionWindow::done(const FileChange &change, const QString &selectName)
{
    if (!change.ok) {
        plainWarning(this, Title, change.message);
        reload(selectedCard() ? selectedCard()->pictureName : QString());
        return false;
    }
    note(QString());
    reload(selectName);
    return true;
}

// The early check keeps the dialog from opening over a folder that cannot be written; saving
// checks again through writableFiles.
void CollectionWindow::addWord(const PictureChoice &picture)
{
    checkWritable();
    if (!m_writeProblem.isEmpty()) {
        plainWarning(this, Title, m_writeProblem);
        return;
    }
    NewWordDialog dialog(m_sound, LessonTexts::newWordDestination(m_lessons->shown()),
                         [this](const NewWord &word) { return saveNewWord(word); }, this);
    dialog.takePicture(picture);
    dialog.exec();
}

// The word goes into the lesson shown when it is saved. An existing word is replaced only after
// the teacher agrees, and the card to select is named from the syllables, the separator and the
// picture's extension.
bool CollectionWindow::saveNewWord(const NewWord &word)
{
    const QString lesson = m_lessons->shown();
    std::optional<WordFiles> files = writableFiles(lesson);
    if (!files)
        return false;
    const QString whole = word.syllables.left + word.syllables.right;
    Overwrite overwrite = Overwrite::Refuse;
    if (files->wordExists(whole)) {
        if (!confirmReplace(whole, *files, !word.wav.isEmpty()))
            return false;
        overwrite = Overwrite::Replace;
    }
    return done(files->addWord(word.syllables, word.picture, word.wav, overwrite),
                listedName(lesson, pictureFileName(word.syllables, Settings.tSep, word.picture.extension)));
}

// A copy of the card is captured, because saving reloads the report that selectedCard points into.
void CollectionWindow::renameSelected()
{
    const CollectionCard *card = selectedCard();
    if (!card)
        return;
    const CollectionCard current = *card;
    const Syllables shown = current.syllables.value_or(Syllables{current.word, QString()});
    RenameDialog dialog(
        m_sound, shown, !current.recordingName.isEmpty(),
        [this, current](const Syllables &to, const QByteArray &voice) { return renameTo(current, to, voice); }, this);
    dialog.exec();
}

// No question is asked when the new word equals the old one apart from case or split: renaming
// CA-NE to C-ANE keeps the whole word CANE, so the change goes ahead with Overwrite::Refuse.
bool CollectionWindow::renameTo(const CollectionCard &card, const Syllables &to, const QByteArray &newVoice)
{
    const CardPlace place = placeOf(card.pictureName);
    std::optional<WordFiles> files = writableFiles(place.lesson);
    if (!files)
        return false;
    const QString whole = to.left + to.right;
    Overwrite overwrite = Overwrite::Refuse;
    if (whole.compare(wordOf(card), Qt::CaseInsensitive) != 0 && files->wordExists(whole)) {
        // The renamed word's own recording comes with it unless a new one does.
        if (!confirmReplace(whole, *files, !newVoice.isEmpty() || !card.recordingName.isEmpty()))
            return false;
        overwrite = Overwrite::Replace;
    }
    // The renamed picture keeps its file's extension.
    const QString extension = QFileInfo(card.pictureName).suffix();
    return done(files->renameWord(place.name, to, newVoice, overwrite),
                listedName(place.lesson, pictureFileName(to, Settings.tSep, extension)));
}

// The picture's file name follows its extension only for a card whose name splits: replacing a PNG
// with a JPEG renames it, while a card that does not split keeps its name. The callback captures
// current and nameFor by reference, which holds because exec returns before this function does.
void CollectionWindow::replaceSelectedPicture()
{
    const CollectionCard *card = selectedCard();
    if (!card)
        return;
    const CollectionCard current = *card;
    const QString path = m_askPicture(this, QStringLiteral("Nuova immagine per %1").arg(current.word));
    if (path.isEmpty())
        return;
    const PictureChoice choice = pictureFromFile(path);
    if (!choice.picture) {
        plainWarning(this, Title, choice.failure);
        return;
    }
    const Syllables syllables = current.syllables.value_or(Syllables{current.word, QString()});
    const auto nameFor = [&current, syllables](const QString &extension) {
        return current.syllables
                   ? listedName(placeOf(current.pictureName).lesson, pictureFileName(syllables, Settings.tSep, extension))
                   : current.pictureName;
    };
    PictureReplaceDialog dialog(
        current.word, QDir(m_folder).filePath(current.pictureName), *choice.picture, nameFor(choice.picture->extension),
        [this, &current, &nameFor](const StoredPicture &picture) {
            const CardPlace place = placeOf(current.pictureName);
            std::optional<WordFiles> files = writableFiles(place.lesson);
            return files && done(files->replacePicture(place.name, picture), nameFor(picture.extension));
        },
        this);
    dialog.exec();
}

// The name is captured by value and selected again after saving, since saving a voice does not
// rename the card.
void CollectionWindow::replaceSelectedVoice()
{
    const CollectionCard *card = selectedCard();
    if (!card)
        return;
    const QString name = card->pictureName;
    VoiceDialog dialog(m_sound, QStringLiteral("Voce di %1").arg(card->word),
                       QStringLiteral("La voce che dice %1 quando il bambino unisce le due metà della carta.")
                           .arg(card->word),
                       card->word,
                       [this, name](const QByteArray &wav) {
                           const CardPlace place = placeOf(name);
                           std::optional<WordFiles> files = writableFiles(place.lesson);
                           return files && done(files->replaceVoice(place.name, wav), name);
                       },
                       this);
    dialog.exec();
}

// After a deletion nothing is selected, so done clears the details.
void CollectionWindow::deleteSelected()
{
    const CollectionCard *card = selectedCard();
    if (!card)
        return;
    const QString name = card->pictureName;
    if (!plainYesNo(this, Title,
                    QStringLiteral("Eliminare la parola %1?\nL'immagine e la registrazione saranno cancellate.")
                        .arg(card->word)))
        return;
    const CardPlace place = placeOf(name);
    if (std::optional<WordFiles> files = writableFiles(place.lesson))
        done(files->deleteWord(place.name), QString());
}

// The praise is saved in the collection folder itself, whichever lesson is shown; an existing
// praise recording is offered for listening.
void CollectionWindow::recordPraise()
{
    VoiceDialog dialog(m_sound, QStringLiteral("Frase di lode"),
                       QStringLiteral("La frase che il bambino sente quando ha unito tutte le coppie."), PraiseText,
                       [this](const QByteArray &wav) {
                           std::optional<WordFiles> files = writableFiles();
                           return files && done(files->savePraise(wav), QString());
                       },
                       this);
    if (const QString current = m_model->report().praiseName; !current.isEmpty())
        dialog.offerCurrent(QDir(m_folder).filePath(current));
    dialog.exec();
}

// With no lesson shown, the whole collection's folders are exported; otherwise only the shown
// lesson's folder. An empty target means nothing was exported, and no note appears.
void CollectionWindow::exportLesson()
{
    const QString shown = m_lessons->shown();
    const QString target =
        shown.isEmpty() ? ::exportLesson(this, m_lessonOps, wholeCollectionFolders(m_folder), WholeCollectionLesson)
                        : ::exportLesson(this, m_lessonOps, {QDir(m_folder).filePath(shown)}, shown);
    if (!target.isEmpty())
        note(QStringLiteral("Lezione esportata nel file %1.").arg(QDir::toNativeSeparators(target)));
}

// The import asks for its target folder only when writing is possible; writableFiles may switch
// m_folder to the teacher's own copy first, so the folder is read after that call. An empty folder
// stops the import.
void CollectionWindow::openLessonFile(const QString &path)
{
    const bool imported = offerLessonImport(this, m_lessonOps, path, m_folder, Settings.tSep,
                                            [this] { return writableFiles() ? m_folder : QString(); });
    if (imported) {
        note(QStringLiteral("Lezione importata dal file %1.").arg(QDir::toNativeSeparators(path)));
        reload();
    }
}

// A clipboard without a picture is ignored.
void CollectionWindow::paste()
{
    if (const QMimeData *data = QApplication::clipboard()->mimeData(); data && mimeHoldsPicture(*data))
        addWord(pictureFromMime(*data));
}

// Only lesson files and pictures are accepted; anything else is refused before it is dropped.
void CollectionWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!lessonFileOf(*event->mimeData()).isEmpty() || mimeHoldsPicture(*event->mimeData()))
        event->acceptProposedAction();
}

// A lesson file takes precedence over a picture. The picture is read out of the drop's data now,
// while that data still exists, and copied into the queued call.
void CollectionWindow::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    if (const QString lesson = lessonFileOf(*event->mimeData()); !lesson.isEmpty()) {
        QMetaObject::invokeMethod(this, [this, lesson] { openLessonFile(lesson); }, Qt::QueuedConnection);
        return;
    }
    const PictureChoice choice = pictureFromMime(*event->mimeData());
    // The drag's source waits for the drop to end; the dialog opens after it.
    QMetaObject::invokeMethod(this, [this, choice] { addWord(choice); }, Qt::QueuedConnection);
}
