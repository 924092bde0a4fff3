/*
 * A panel that shows one collection card: its word in large bold type, a picture preview, its file
 * names and any remarks. Its buttons let the user listen to the card, rename it, replace its
 * picture or voice, or delete it. The buttons only emit the panel's signals; whatever connects to
 * them does the work. Two flags decide which buttons are enabled: m_shown, set by showCard and
 * cleared by clear, and m_editable, set from outside. Listening also needs a recording the game
 * can play.
 */
#include "teacher/card_details.h"
#include "platform/plain_text.h"
#include "teacher/lesson_files.h"
#include "game/card_face.h"
#include "platform/picture_loader.h"
#include "teacher/card_preview.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace {
constexpr qreal WordFontScale = 2.0;

// The object name lets the button be found by name after construction.
QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
}

// The & in each button text makes the next letter its Alt shortcut, such as Alt+C for Ascolta.
CardDetails::CardDetails(QWidget *parent)
    : QWidget(parent),
      m_word(plainLabel(this)),
      m_preview(new CardPreview(this)),
      m_files(plainLabel(this)),
      m_remarks(plainLabel(this)),
      m_listen(button(QStringLiteral("As&colta"), "listenButton", this)),
      m_rename(button(QStringLiteral("Ri&nomina…"), "renameButton", this)),
      m_replacePicture(button(QStringLiteral("Cambia &immagine…"), "replacePictureButton", this)),
      m_replaceVoice(button(QStringLiteral("Cambia &voce…"), "replaceVoiceButton", this)),
      m_delete(button(QStringLiteral("&Elimina…"), "deleteButton", this))
{
    m_word->setObjectName(QStringLiteral("cardWord"));
    m_files->setObjectName(QStringLiteral("cardFiles"));
    m_remarks->setObjectName(QStringLiteral("cardRemarks"));
    QFont big = m_word->font();
    // The word's font is twice the label's default, for example 9 pt becomes 18 pt.
    big.setPointSizeF(big.pointSizeF() * WordFontScale);
    big.setBold(true);
    m_word->setFont(big);
    m_word->setAlignment(Qt::AlignCenter);
    m_files->setWordWrap(true);
    // The file names can be selected with the mouse and copied, but not edited.
    m_files->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_remarks->setWordWrap(true);
    m_remarks->setStyleSheet(QStringLiteral("color: #a00000"));

    auto *actions = new QGridLayout;
    actions->addWidget(m_listen, 0, 0);
    actions->addWidget(m_rename, 0, 1);
    actions->addWidget(m_replacePicture, 1, 0);
    actions->addWidget(m_replaceVoice, 1, 1);
    // Delete spans both columns of the third row, under the two pairs of buttons.
    actions->addWidget(m_delete, 2, 0, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_word);
    layout->addWidget(m_preview);
    layout->addWidget(m_files);
    layout->addWidget(m_remarks);
    layout->addLayout(actions);
    // The stretch keeps the content packed at the top when the panel is taller than it.
    layout->addStretch();

    // Each click is forwarded straight to the panel's own signal, with no slot in between.
    connect(m_listen, &QPushButton::clicked, this, &CardDetails::listenRequested);
    connect(m_rename, &QPushButton::clicked, this, &CardDetails::renameRequested);
    connect(m_replacePicture, &QPushButton::clicked, this, &CardDetails::replacePictureRequested);
    connect(m_replaceVoice, &QPushButton::clicked, this, &CardDetails::replaceVoiceRequested);
    connect(m_delete, &QPushButton::clicked, this, &CardDetails::deleteRequested);
    // Called last, so the panel starts on its prompt with every button disabled.
    clear();
}

void CardDetails::showCard(const QString &folder, const CollectionCard &card)
{
    m_word->setText(card.word);
    // The picture is read from the card's folder joined with its picture name, at CardPictureSize.
    m_preview->showCard(loadPicture(QDir(folder).filePath(card.pictureName), CardPictureSize), placeOf(card.pictureName).name);
    m_files->setText(QStringLiteral("Immagine: %1\nRegistrazione: %2")
                         .arg(card.pictureName,
                              card.recordingName.isEmpty() ? QStringLiteral("nessuna") : card.recordingName));
    QStringList lines;
    for (const CardRemark &remark : card.remarks)
        lines << QStringLiteral("• %1").arg(remark.message);
    m_remarks->setText(lines.join(u'\n'));
    // The remarks label is hidden when there are none, so no empty red line takes up space.
    m_remarks->setVisible(!lines.isEmpty());
    // A recording the game cannot play is not offered to be heard either.
    enableActions(true, recordingPlayable(card));
}

void CardDetails::clear()
{
    m_word->setText(QStringLiteral("Scegli una parola"));
    m_preview->clear();
    m_files->clear();
    m_remarks->clear();
    m_remarks->hide();
    // Clearing disables the edit buttons as well, whatever the editable flag says.
    enableActions(false, false);
}

void CardDetails::setEditable(bool editable)
{
    m_editable = editable;
    // An edit button needs both a shown card and editing allowed, so setEditable(true) before any
    // card leaves them disabled.
    for (QPushButton *b : {m_rename, m_replacePicture, m_replaceVoice, m_delete})
        b->setEnabled(m_shown && m_editable);
}

void CardDetails::enableActions(bool on, bool hasRecording)
{
    m_shown = on;
    m_listen->setEnabled(on && hasRecording);
    // Passing the stored flag back reapplies the edit buttons after m_shown has changed.
    setEditable(m_editable);
}
