/*
 * Hosts a VoicePanel that speaks a fixed text and hands its take to a save callback. Save starts
 * disabled. On each panel change, it is enabled only when a take exists and no recording is
 * running. The accept handler checks the same conditions again and closes the dialog only when
 * save returns true. offerCurrent adds a button to hear the voice file that exists now.
 */
#include "teacher/voice_dialog.h"
#include "platform/plain_text.h"
#include "sound/sound.h"
#include "teacher/voice_panel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VoiceDialog::VoiceDialog(Sound &sound, const QString &title, const QString &explanation, const QString &spoken,
                         std::function<bool(const QByteArray &)> save, QWidget *parent)
    : QDialog(parent),
      m_sound(sound),
      m_voice(new VoicePanel(sound, [spoken] { return spoken; }, this)),
      m_current(new QPushButton(QStringLiteral("Ascolta quella di &ora"), this))
{
    setWindowTitle(title);
    m_current->setObjectName(QStringLiteral("playCurrentVoice"));
    // The button stays hidden until offerCurrent gives it a file to play.
    m_current->hide();
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&Salva"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("saveVoice"));
    ok->setEnabled(false);
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    auto *about = plainLabel(explanation, this);
    about->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    auto *current = new QHBoxLayout;
    current->addWidget(m_current);
    current->addStretch();
    layout->addWidget(about);
    layout->addLayout(current);
    layout->addWidget(m_voice);
    layout->addWidget(buttons);
    // A take being recorded is not saved half-way, nor the one it is replacing.
    connect(m_voice, &VoicePanel::changed, this,
            [this, ok] { ok->setEnabled(!m_voice->recording() && !m_voice->wav().isEmpty()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A false result from save leaves the dialog open with the take still in the panel.
    connect(buttons, &QDialogButtonBox::accepted, this, [this, save] {
        if (!m_voice->recording() && !m_voice->wav().isEmpty() && save(m_voice->wav()))
            accept();
    });
}

void VoiceDialog::offerCurrent(const QString &path)
{
    // Every earlier connection from the button is removed, so calling this again replaces the path
    // instead of playing two files.
    m_current->disconnect();
    connect(m_current, &QPushButton::clicked, this, [this, path] { m_sound.playFile(path, false); });
    m_current->show();
}
