#include "teacher/collection_window.h"
#include "app/board_layout.h"
#include "settings/option_values.h"
#include "sound/sound.h"
#include "teacher/card_details.h"
#include "teacher/card_list_delegate.h"
#include "teacher/card_list_model.h"
#include "teacher/collection_report.h"
#include "teacher/new_word_dialog.h"
#include "teacher/picture_dialog.h"
#include "teacher/picture_input.h"
#include "teacher/rename_dialog.h"
#include "teacher/voice_dialog.h"
#include "teacher/word_entry.h"
#include "platform/user_collection.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
const QString Title = QStringLiteral("Bolmarindo – Raccolta");
// The praise phrase the synthetic voice says, as in the bundled collection.
const QString PraiseText = QStringLiteral("Complimenti!");
// Room around each card in the list, for its word beneath it.
constexpr int CellMargin = 20;
constexpr int CellTextHeight = 36;
// The window's share of the screen when it opens.
constexpr qreal ScreenShare = 0.8;
constexpr int DetailsWidth = 420;

QString wordOf(const CollectionCard &card)
{
    return card.syllables ? card.syllables->left + card.syllables->right : card.word;
}
}

CollectionWindow::CollectionWindow(const DataLocations &locations, Sound &sound, QWidget *parent)
    : QMainWindow(parent),
      m_locations(locations),
      m_sound(sound),
      m_folder(locations.pictureFolder),
      m_askPicture(askPictureFile),
      m_model(new CardListModel(this)),
      m_list(new QListView(this)),
      m_details(new CardDetails(this)),
      m_folderInfo(new QLabel(this)),
      m_folderRemarks(new QLabel(this))
{
    setWindowTitle(Title);
    setAcceptDrops(true);
    m_list->setObjectName(QStringLiteral("cardList"));
    m_folderInfo->setObjectName(QStringLiteral("folderInfo"));
    m_folderRemarks->setObjectName(QStringLiteral("folderRemarks"));

    m_list->setViewMode(QListView::IconMode);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    m_list->setIconSize(QSize(Board::CardWidth, Board::CardHeight));
    m_list->setGridSize(QSize(Board::CardWidth + CellMargin, Board::CardHeight + CellTextHeight));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setModel(m_model);
    auto *cards = new CardListDelegate(m_list);
    m_list->setItemDelegate(cards);

    auto *add = new QPushButton(QStringLiteral("&Aggiungi una parola…"), this);
    add->setObjectName(QStringLiteral("addWordButton"));
    auto *praise = new QPushButton(QStringLiteral("&Frase di lode…"), this);
    praise->setObjectName(QStringLiteral("praiseButton"));
    auto *dropHint = new QLabel(QStringLiteral("Per aggiungere una parola puoi anche trascinare qui un'immagine, "
                                               "o incollarla con Ctrl+V."),
                                this);
    dropHint->setObjectName(QStringLiteral("dropHint"));
    dropHint->setWordWrap(true);
    auto *top = new QHBoxLayout;
    top->addWidget(add);
    top->addWidget(praise);
    top->addWidget(dropHint, 1);

    m_details->setMinimumWidth(DetailsWidth);
    auto *split = new QSplitter(this);
    split->addWidget(m_list);
    split->addWidget(m_details);
    split->setStretchFactor(0, 1);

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

    connect(add, &QPushButton::clicked, this, [this] { addWord({}); });
    connect(praise, &QPushButton::clicked, this, &CollectionWindow::recordPraise);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &CollectionWindow::selectionChanged);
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
    connect(new QShortcut(QKeySequence::Paste, this), &QShortcut::activated, this, &CollectionWindow::paste);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize((screen->availableGeometry().size() * ScreenShare).expandedTo(minimumSizeHint()));
    reload();
}

void CollectionWindow::reload(const QString &selectName)
{
    m_model->readFolder(m_folder, Settings.tSep);
    QStringList remarks;
    for (const CardRemark &remark : m_model->report().folderRemarks)
        remarks << QStringLiteral("• %1").arg(remark.message);
    m_folderRemarks->setText(remarks.join(u'\n'));
    m_folderRemarks->setVisible(!remarks.isEmpty());
    showFolder();
    const int row = selectName.isEmpty() ? -1 : m_model->rowOf(selectName);
    if (row >= 0) {
        m_list->setCurrentIndex(m_model->index(row));
        m_list->scrollTo(m_model->index(row));
    } else {
        m_details->clear();
    }
}

void CollectionWindow::showFolder()
{
    const int words = m_model->rowCount();
    const QString count = words == 1 ? QStringLiteral("Una parola") : QStringLiteral("%1 parole").arg(words);
    QString text = QStringLiteral("%1 nella cartella %2").arg(count, QDir::toNativeSeparators(m_folder));
    const bool copyToCome = m_locations.installed && !m_ownCopyReady &&
                            QDir::cleanPath(m_folder) != QDir::cleanPath(m_locations.userPictureFolder);
    if (copyToCome)
        text += QStringLiteral("\nAlla prima modifica la raccolta sarà copiata nella tua cartella %1, "
                               "e le modifiche andranno lì.")
                    .arg(QDir::toNativeSeparators(m_locations.userPictureFolder));
    m_folderInfo->setText(text);
}

void CollectionWindow::selectCard(const QString &pictureName)
{
    const int row = m_model->rowOf(pictureName);
    if (row >= 0)
        m_list->setCurrentIndex(m_model->index(row));
}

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

std::optional<WordFiles> CollectionWindow::writableFiles()
{
    if (!m_ownCopyReady) {
        const WritableCollection own = prepareUserCollection(m_locations);
        if (!own.failure.isEmpty()) {
            QMessageBox::warning(this, Title, own.failure);
            return std::nullopt;
        }
        m_ownCopyReady = true;
        if (QDir::cleanPath(own.folder) != QDir::cleanPath(m_folder)) {
            m_folder = own.folder;
            reload();
        }
    }
    return WordFiles(m_folder, Settings.tSep);
}

bool CollectionWindow::confirmReplace(const QString &word)
{
    return QMessageBox::question(this, Title,
                                 QStringLiteral("La parola %1 è già nella raccolta.\n"
                                                "Vuoi sostituire la sua immagine e la sua voce?")
                                     .arg(word),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool CollectionWindow::done(const FileChange &change, const QString &selectName)
{
    if (!change.ok) {
        QMessageBox::warning(this, Title, change.message);
        reload(selectedCard() ? selectedCard()->pictureName : QString());
        return false;
    }
    reload(selectName);
    return true;
}

void CollectionWindow::addWord(const PictureChoice &picture)
{
    NewWordDialog dialog(m_sound, [this](const NewWord &word) { return saveNewWord(word); }, this);
    dialog.takePicture(picture);
    dialog.exec();
}

bool CollectionWindow::saveNewWord(const NewWord &word)
{
    std::optional<WordFiles> files = writableFiles();
    if (!files)
        return false;
    const QString whole = word.syllables.left + word.syllables.right;
    Overwrite overwrite = Overwrite::Refuse;
    if (files->wordExists(whole)) {
        if (!confirmReplace(whole))
            return false;
        overwrite = Overwrite::Replace;
    }
    return done(files->addWord(word.syllables, word.picture, word.wav, overwrite),
                pictureFileName(word.syllables, Settings.tSep, word.picture.extension));
}

void CollectionWindow::renameSelected()
{
    const CollectionCard *card = selectedCard();
    if (!card)
        return;
    const CollectionCard current = *card;
    const Syllables shown = current.syllables.value_or(Syllables{current.word, QString()});
    RenameDialog dialog(shown, [this, current](const Syllables &to) { return renameTo(current, to); }, this);
    dialog.exec();
}

bool CollectionWindow::renameTo(const CollectionCard &card, const Syllables &to)
{
    std::optional<WordFiles> files = writableFiles();
    if (!files)
        return false;
    const QString whole = to.left + to.right;
    Overwrite overwrite = Overwrite::Refuse;
    if (whole.compare(wordOf(card), Qt::CaseInsensitive) != 0 && files->wordExists(whole)) {
        if (!confirmReplace(whole))
            return false;
        overwrite = Overwrite::Replace;
    }
    const QString extension = QFileInfo(card.pictureName).suffix();
    return done(files->renameWord(card.pictureName, to, overwrite), pictureFileName(to, Settings.tSep, extension));
}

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
        QMessageBox::warning(this, Title, choice.failure);
        return;
    }
    std::optional<WordFiles> files = writableFiles();
    if (!files)
        return;
    const Syllables syllables = current.syllables.value_or(Syllables{current.word, QString()});
    const QString newName = current.syllables ? pictureFileName(syllables, Settings.tSep, choice.picture->extension)
                                              : current.pictureName;
    done(files->replacePicture(current.pictureName, *choice.picture), newName);
}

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
                           std::optional<WordFiles> files = writableFiles();
                           return files && done(files->replaceVoice(name, wav), name);
                       },
                       this);
    dialog.exec();
}

void CollectionWindow::deleteSelected()
{
    const CollectionCard *card = selectedCard();
    if (!card)
        return;
    const QString name = card->pictureName;
    const auto answer = QMessageBox::question(
        this, Title,
        QStringLiteral("Eliminare la parola %1?\nL'immagine e la registrazione saranno cancellate.").arg(card->word),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (std::optional<WordFiles> files = writableFiles())
        done(files->deleteWord(name), QString());
}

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

void CollectionWindow::paste()
{
    if (const QMimeData *data = QApplication::clipboard()->mimeData(); data && mimeHoldsPicture(*data))
        addWord(pictureFromMime(*data));
}

void CollectionWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (mimeHoldsPicture(*event->mimeData()))
        event->acceptProposedAction();
}

void CollectionWindow::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    const PictureChoice choice = pictureFromMime(*event->mimeData());
    // The drag's source waits for the drop to end; the dialog opens after it.
    QMetaObject::invokeMethod(this, [this, choice] { addWord(choice); }, Qt::QueuedConnection);
}
