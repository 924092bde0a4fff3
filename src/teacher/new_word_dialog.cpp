/*
 * Collects a new word's picture, syllables and voice, and shows the cards as the game will draw
 * them. Each picture arrives through takePicture, whether it is chosen in a file dialog, dropped
 * or pasted. takePicture keeps the picture with its decoded form and own size, and drops the
 * squared copy made from the previous one. refresh runs after every change. It makes the squared
 * copy when needed, shows or hides the remark, redraws the preview and enables Aggiungi. add gives
 * the word to the save function, and the dialog closes only when that returns true.
 */
#include "teacher/new_word_dialog.h"
#include "platform/plain_text.h"
#include "game/card_face.h"
#include "settings/option_values.h"
#include "teacher/card_preview.h"
#include "teacher/picture_dialog.h"
#include "teacher/picture_input.h"
#include "teacher/voice_panel.h"
#include "teacher/word_editor.h"
#include "teacher/word_entry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

NewWordDialog::NewWordDialog(Sound &sound, const QString &destination, std::function<bool(const NewWord &)> save,
                             QWidget *parent)
    : QDialog(parent),
      m_save(std::move(save)),
      m_pictureInfo(plainLabel(this)),
      m_squareRemark(plainLabel(this)),
      m_square(new QCheckBox(QStringLiteral("Rendi l'immagine &quadrata su uno sfondo uniforme"), this)),
      m_word(new WordEditor(this)),
      m_preview(new CardPreview(this)),
      m_voice(new VoicePanel(sound, [this] { return m_word->syllables() ? m_word->syllables()->left + m_word->syllables()->right : QString(); }, this)),
      m_problem(plainLabel(this)),
      m_add(nullptr)
{
    setWindowTitle(QStringLiteral("Nuova parola"));
    setAcceptDrops(true);
    m_pictureInfo->setObjectName(QStringLiteral("pictureInfo"));
    m_square->setObjectName(QStringLiteral("squareBox"));
    m_squareRemark->setObjectName(QStringLiteral("squareRemark"));
    m_problem->setObjectName(QStringLiteral("addProblem"));
    m_pictureInfo->setWordWrap(true);
    m_squareRemark->setWordWrap(true);
    m_problem->setWordWrap(true);
    m_squareRemark->setStyleSheet(QStringLiteral("color: #a00000"));
    // The remark gives way to the squared picture without the boxes below it moving up.
    QSizePolicy keepPlace = m_squareRemark->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_squareRemark->setSizePolicy(keepPlace);
    m_problem->setStyleSheet(QStringLiteral("color: #a00000"));

    auto *choose = new QPushButton(QStringLiteral("&Scegli l'immagine…"), this);
    choose->setObjectName(QStringLiteral("choosePicture"));
    auto *pictureBox = new QGroupBox(QStringLiteral("Immagine"), this);
    auto *pictureLayout = new QVBoxLayout(pictureBox);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(choose);
    pictureRow->addWidget(m_pictureInfo, 1);
    pictureLayout->addLayout(pictureRow);
    pictureLayout->addWidget(m_squareRemark);
    pictureLayout->addWidget(m_square);

    auto *wordBox = new QGroupBox(QStringLiteral("Parola"), this);
    (new QVBoxLayout(wordBox))->addWidget(m_word);
    auto *previewBox = new QGroupBox(QStringLiteral("Le carte come le vedrà il bambino"), this);
    (new QVBoxLayout(previewBox))->addWidget(m_preview);
    auto *voiceBox = new QGroupBox(QStringLiteral("Voce"), this);
    (new QVBoxLayout(voiceBox))->addWidget(m_voice);

    auto *buttons = new QDialogButtonBox(this);
    // m_add must exist before the refresh at the end of the constructor, which enables or disables
    // it.
    m_add = buttons->addButton(QStringLiteral("&Aggiungi"), QDialogButtonBox::AcceptRole);
    m_add->setObjectName(QStringLiteral("addButton"));
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);

    auto *where = plainLabel(destination, this);
    where->setObjectName(QStringLiteral("wordDestination"));
    where->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(pictureBox);
    layout->addWidget(wordBox);
    layout->addWidget(previewBox);
    layout->addWidget(voiceBox);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);

    connect(choose, &QPushButton::clicked, this, &NewWordDialog::choosePicture);
    connect(m_square, &QCheckBox::toggled, this, &NewWordDialog::refresh);
    connect(m_word, &WordEditor::changed, this, &NewWordDialog::refresh);
    // Aggiungi goes to add, not to accept, so the dialog stays open when saving fails.
    connect(buttons, &QDialogButtonBox::accepted, this, &NewWordDialog::add);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence::Paste, this), &QShortcut::activated, this, &NewWordDialog::paste);
    m_pictureInfo->setText(QStringLiteral("Scegli un'immagine, trascinala qui o incollala (Ctrl+V)."));
    // With no picture yet, this first refresh leaves Aggiungi disabled and the preview empty.
    refresh();
}

void NewWordDialog::takePicture(const PictureChoice &choice)
{
    // Data that holds no picture and no reason changes nothing; a refusal does replace the current
    // picture.
    if (!choice.picture && choice.failure.isEmpty())
        return;
    // A refused picture leaves none chosen: the dialog shows what Aggiungi would store.
    m_picture = choice.picture;
    // The decoded picture is sized for the card preview, while m_ownSize is the file's own size.
    m_decoded = m_picture ? decodePicture(m_picture->bytes, CardPictureSize) : Picture();
    m_ownSize = m_picture ? pictureOwnSize(*m_picture) : QSize();
    // The squared copy belonged to the old picture; refresh makes it again if the box is checked.
    m_squared.reset();
    m_decodedSquared = Picture();
    // For example "Immagine PNG, 640 × 480 pixel."; a refusal shows its reason here instead.
    m_pictureInfo->setText(m_picture ? QStringLiteral("Immagine %1, %2 × %3 pixel.")
                                           .arg(m_picture->extension.toUpper())
                                           .arg(m_ownSize.width())
                                           .arg(m_ownSize.height())
                                     : choice.failure);
    refresh();
}

void NewWordDialog::choosePicture()
{
    const QString path = askPictureFile(this, QStringLiteral("Scegli l'immagine della parola"));
    if (!path.isEmpty())
        takePicture(pictureFromFile(path));
}

void NewWordDialog::paste()
{
    // A clipboard with no picture is ignored without a word.
    if (const QMimeData *data = QApplication::clipboard()->mimeData(); data && mimeHoldsPicture(*data))
        takePicture(pictureFromMime(*data));
}

void NewWordDialog::dragEnterEvent(QDragEnterEvent *event)
{
    // Only a drag that holds a picture is accepted, so other drops are never offered.
    if (mimeHoldsPicture(*event->mimeData()))
        event->acceptProposedAction();
}

void NewWordDialog::dropEvent(QDropEvent *event)
{
    takePicture(pictureFromMime(*event->mimeData()));
    event->acceptProposedAction();
}

std::optional<StoredPicture> NewWordDialog::storedPicture() const
{
    // When the box is checked but no squared copy could be made, there is no picture to store, and
    // Aggiungi stays disabled.
    return m_square->isChecked() ? m_squared : m_picture;
}

void NewWordDialog::refresh()
{
    m_problem->clear();
    // The squared copy is made once per picture, when it is first asked for. After a failure
    // m_squared stays empty, so each later refresh tries again and shows the failure again.
    if (m_square->isChecked() && m_picture && !m_squared) {
        const PictureChoice squared = squaredPicture(*m_picture);
        if (squared.picture) {
            m_squared = squared.picture;
            m_decodedSquared = decodePicture(m_squared->bytes, CardPictureSize);
        } else {
            m_problem->setText(squared.failure);
        }
    }
    // A 640 × 480 picture is not square, so the remark shows until the box is checked.
    const bool notSquare = m_picture && m_ownSize.width() != m_ownSize.height();
    m_squareRemark->setVisible(notSquare && !m_square->isChecked());
    // Cleared for a square picture, so that its kept place is given back.
    m_squareRemark->setText(notSquare ? QStringLiteral("L'immagine non è quadrata (%1 × %2 pixel): sulla carta "
                                                       "apparirebbe deformata. Scegli «Rendi l'immagine quadrata» "
                                                       "qui sotto.")
                                            .arg(m_ownSize.width())
                                            .arg(m_ownSize.height())
                                      : QString());
    const std::optional<Syllables> syllables = m_word->syllables();
    const std::optional<StoredPicture> picture = storedPicture();
    if (picture) {
        // The card name comes from the syllables, the separator and the picture's extension; it
        // stays empty while the word is not valid.
        const QString name = syllables ? pictureFileName(*syllables, Settings.tSep, picture->extension) : QString();
        m_preview->showCard(m_square->isChecked() ? m_decodedSquared : m_decoded, name);
    } else {
        m_preview->clear();
    }
    // Aggiungi needs both a picture to store and a valid word.
    m_add->setEnabled(picture && syllables);
    growToFit();
}

void NewWordDialog::growToFit()
{
    // A word-wrapped label's height is left out of a window's minimum size;
    // without this the layout squeezes the fixed-size cards instead. As a
    // minimum, the window manager keeps it too. The boxes first take in their
    // new texts, which they do on a posted request.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    // When the layout's height depends on its width, the height at the current width is used;
    // otherwise the size hint's height.
    setMinimumHeight(hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height());
}

void NewWordDialog::add()
{
    const std::optional<Syllables> syllables = m_word->syllables();
    const std::optional<StoredPicture> picture = storedPicture();
    // Checked again, because add runs on any accept of the button box.
    if (!syllables || !picture)
        return;
    // The wav is empty when no voice was recorded.
    if (m_save({*syllables, *picture, m_voice->wav()}))
        accept();
}
