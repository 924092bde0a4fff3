/*
 * Lets the teacher respell or re-split a word and, when the result is a different word, decide
 * what becomes of its voice. m_current holds the old word as its joined syllables. otherWord
 * compares the edited syllables with m_current, ignoring case. refresh uses that result to show
 * the voice group, and it enables Rename only when the syllables are valid and, for another word,
 * a voice choice is complete. rename passes the syllables to the callback together with either the
 * new take or an empty array, and it closes the dialog only when the callback returns true.
 */
#include "teacher/rename_dialog.h"
#include "platform/plain_text.h"
#include "teacher/voice_panel.h"
#include "teacher/word_editor.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// m_current joins the two halves, so "GAT" and "TO" become "GATTO". The panel's text lambda reads
// the editor each time it is called, so the synthetic voice says the word as it is typed now, or
// an empty string while the editor has no valid syllables.
RenameDialog::RenameDialog(Sound &sound, const Syllables &current, bool hasVoice,
                           std::function<bool(const Syllables &, const QByteArray &)> rename, QWidget *parent)
    : QDialog(parent),
      m_current(current.left + current.right),
      m_rename(std::move(rename)),
      m_word(new WordEditor(this)),
      m_voiceBox(new QGroupBox(QStringLiteral("Voce"), this)),
      m_keep(new QRadioButton(m_voiceBox)),
      m_new(new QRadioButton(QStringLiteral("Una &voce nuova, registrata o sintetica:"), m_voiceBox)),
      m_voice(new VoicePanel(
          sound, [this] { return m_word->syllables() ? m_word->syllables()->left + m_word->syllables()->right : QString(); },
          m_voiceBox)),
      m_ok(nullptr)
{
    setWindowTitle(QStringLiteral("Rinomina %1").arg(m_current));
    m_voiceBox->setObjectName(QStringLiteral("voiceChoice"));
    m_keep->setObjectName(QStringLiteral("keepVoice"));
    m_new->setObjectName(QStringLiteral("newVoice"));
    const QString said = m_current.toLower();
    auto *about = plainLabel(m_voiceBox);
    about->setWordWrap(true);
    // When a recording exists, neither radio button starts checked, so the teacher must pick one
    // before Rename is enabled for another word. When there is no recording, keeping is
    // preselected.
    if (hasVoice) {
        about->setText(QStringLiteral("La registrazione di prima dice «%1»: con la parola nuova, il bambino "
                                      "sentirebbe ancora «%1».")
                           .arg(said));
        m_keep->setText(QStringLiteral("&Tieni la registrazione di prima («%1»)").arg(said));
    } else {
        about->setText(QStringLiteral("La parola non ha ancora una voce."));
        m_keep->setText(QStringLiteral("&Tienila senza voce per ora"));
        m_keep->setChecked(true);
    }
    auto *voiceLayout = new QVBoxLayout(m_voiceBox);
    voiceLayout->addWidget(about);
    voiceLayout->addWidget(m_keep);
    voiceLayout->addWidget(m_new);
    voiceLayout->addWidget(m_voice);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("Rin&omina"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("renameOk"));
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_word);
    layout->addWidget(m_voiceBox);
    layout->addWidget(buttons);

    // The word is filled in before the connections below are made; the explicit refresh at the end
    // sets the first state.
    m_word->setSyllables(current);
    connect(m_word, &WordEditor::changed, this, &RenameDialog::refresh);
    connect(m_keep, &QRadioButton::toggled, this, &RenameDialog::refresh);
    connect(m_new, &QRadioButton::toggled, this, &RenameDialog::refresh);
    // A voice just made is the one meant.
    connect(m_voice, &VoicePanel::changed, this, [this] {
        // Making a take ticks "new voice", and refresh then re-evaluates whether Rename can be
        // pressed.
        m_new->setChecked(!m_voice->wav().isEmpty());
        refresh();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &RenameDialog::rename);
    refresh();
}

bool RenameDialog::otherWord() const
{
    const auto syllables = m_word->syllables();
    // An invalid word is never "other". The comparison ignores case, so re-splitting "GAT|TO" as
    // "GATT|O", or changing only its case, counts as the same word and asks nothing about the
    // voice.
    return syllables && (syllables->left + syllables->right).compare(m_current, Qt::CaseInsensitive) != 0;
}

void RenameDialog::refresh()
{
    const bool other = otherWord();
    m_voiceBox->setVisible(other);
    // The same word needs no voice decision. Keeping always counts as a decision, while a new
    // voice counts only once the panel holds a take.
    const bool voiceDecided = !other || m_keep->isChecked() || (m_new->isChecked() && !m_voice->wav().isEmpty());
    m_ok->setEnabled(m_word->syllables().has_value() && voiceDecided);
}

void RenameDialog::rename()
{
    const auto syllables = m_word->syllables();
    // The same conditions refresh uses for the button are checked again here, because accepted is
    // handled by this slot and not by the button's state.
    if (!syllables || !m_ok->isEnabled())
        return;
    // The take is sent only for another word with "new voice" ticked. In every other case the
    // array is empty, which tells the callback to keep the old voice.
    const QByteArray voice = otherWord() && m_new->isChecked() ? m_voice->wav() : QByteArray();
    if (m_rename(*syllables, voice))
        accept();
}
