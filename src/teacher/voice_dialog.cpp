#include "teacher/voice_dialog.h"
#include "teacher/voice_panel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VoiceDialog::VoiceDialog(Sound &sound, const QString &title, const QString &explanation, const QString &spoken,
                         std::function<bool(const QByteArray &)> save, QWidget *parent)
    : QDialog(parent), m_voice(new VoicePanel(sound, [spoken] { return spoken; }, this))
{
    setWindowTitle(title);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&Salva"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("saveVoice"));
    ok->setEnabled(false);
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    auto *about = new QLabel(explanation, this);
    about->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(m_voice);
    layout->addWidget(buttons);
    connect(m_voice, &VoicePanel::changed, this, [this, ok] { ok->setEnabled(!m_voice->wav().isEmpty()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, [this, save] {
        if (!m_voice->wav().isEmpty() && save(m_voice->wav()))
            accept();
    });
}
