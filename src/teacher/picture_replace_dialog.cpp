/*
 * Shows a word's card twice, as it is now and as the new picture would make it, and replaces the
 * picture only when the teacher confirms. The constructor decodes the new picture once and builds
 * both previews. refresh redraws the lower preview each time the square box is toggled. It makes
 * the squared copy with squaredPicture the first time that copy is needed and caches both its
 * bytes and its decoded form. The accept handler passes either the squared copy or the original to
 * the replace callback, and it closes the dialog only when that callback returns true.
 */
#include "teacher/picture_replace_dialog.h"
#include "platform/plain_text.h"
#include "game/card_face.h"
#include "teacher/card_preview.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// m_decoded is decoded here, once and at card size, so unticking the box never decodes again. m_ok
// stays null until the button box is built, and refresh reads it, so refresh must not run before
// m_ok is assigned.
PictureReplaceDialog::PictureReplaceDialog(const QString &word, const QString &current, const StoredPicture &picture,
                                           const QString &newName, std::function<bool(const StoredPicture &)> replace,
                                           QWidget *parent)
    : QDialog(parent),
      m_replace(std::move(replace)),
      m_picture(picture),
      m_decoded(decodePicture(picture.bytes, CardPictureSize)),
      m_newName(QFileInfo(newName).fileName()),
      m_square(new QCheckBox(QStringLiteral("Rendi l'immagine &quadrata su uno sfondo uniforme"), this)),
      m_after(new CardPreview(this)),
      m_problem(plainLabel(this)),
      m_ok(nullptr)
{
    setWindowTitle(QStringLiteral("Nuova immagine per %1").arg(word));
    m_square->setObjectName(QStringLiteral("squareBox"));
    m_problem->setObjectName(QStringLiteral("replaceProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #a00000"));

    auto *before = new CardPreview(this);
    before->setObjectName(QStringLiteral("previewBefore"));
    m_after->setObjectName(QStringLiteral("previewAfter"));
    // The current picture is loaded from its file path, while the new one is shown from the bytes
    // held in memory.
    before->showCard(loadPicture(current, CardPictureSize), QFileInfo(current).fileName());

    auto *beforeBox = new QGroupBox(QStringLiteral("Ora"), this);
    (new QVBoxLayout(beforeBox))->addWidget(before);
    auto *afterBox = new QGroupBox(QStringLiteral("Con l'immagine nuova (%1), come le vedrà il bambino")
                                       .arg(picture.extension.toUpper()),
                                   this);
    auto *afterLayout = new QVBoxLayout(afterBox);
    afterLayout->addWidget(m_after);
    afterLayout->addWidget(m_square);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("&Sostituisci"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("replaceButton"));
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(beforeBox);
    layout->addWidget(afterBox);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);

    connect(m_square, &QCheckBox::toggled, this, &PictureReplaceDialog::refresh);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The squared copy is used only when the box is ticked and the copy was made; refresh
        // keeps Replace disabled when the box is ticked and there is no copy.
        const StoredPicture chosen = m_square->isChecked() && m_squared ? *m_squared : m_picture;
        // A false result leaves the dialog open, so the teacher can cancel or try again.
        if (m_replace(chosen))
            accept();
    });
    // This first call fills the lower preview and sets the button's state before the dialog is
    // shown.
    refresh();
}

void PictureReplaceDialog::refresh()
{
    m_problem->clear();
    // Squaring runs at most once after it succeeds, because later toggles reuse m_squared. After a
    // failure m_squared stays empty, so each new tick tries again and shows the reason again.
    if (m_square->isChecked() && !m_squared) {
        const PictureChoice squared = squaredPicture(m_picture);
        if (squared.picture) {
            m_squared = squared.picture;
            m_decodedSquared = decodePicture(m_squared->bytes, CardPictureSize);
        } else {
            m_problem->setText(squared.failure);
        }
    }
    const bool squared = m_square->isChecked();
    m_after->showCard(squared ? m_decodedSquared : m_decoded, m_newName);
    // Replace is enabled unless the box is ticked with no squared copy to use.
    m_ok->setEnabled(!squared || m_squared.has_value());
}
