/*
 * A row of controls for making one voice take, either by microphone through VoiceRecorder or by
 * espeak-ng through syntheticVoice. The last accepted take is held as WAV bytes in m_wav. Both
 * paths end in keep, which checks the take against the recording rules, stores it, reports its
 * length and plays it. The buttons' states follow from three things: which voices were available
 * at construction, whether a recording is running, and whether m_wav holds a take. A host dialog
 * learns of each state change through changed.
 */
#include "teacher/voice_panel.h"
#include "platform/plain_text.h"
#include "platform/recording_rules.h"
#include "sound/sound.h"
#include "teacher/synthetic_voice.h"
#include "teacher/voice_recorder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr int MeterSteps = 100;
// Room for the longest message (a noisy take) without the dialog having to grow.
constexpr int StatusLines = 3;
const QString RecordText = QStringLiteral("&Registra");
const QString StopText = QStringLiteral("&Ferma");

QString seconds(const QByteArray &wav)
{
    // 16-bit mono after a 44-byte header.
    constexpr int HeaderBytes = 44;
    // The audio length is (size − 44) bytes divided by 2 × VoiceRate bytes per second, shown with
    // one decimal in the default locale's form: 44 + 3 × VoiceRate bytes gives one and a half
    // seconds.
    return QLocale().toString(double(wav.size() - HeaderBytes) / (2 * VoiceRate), 'f', 1);
}
}

VoicePanel::VoicePanel(Sound &sound, std::function<QString()> text, QWidget *parent)
    : QWidget(parent),
      m_sound(sound),
      m_text(std::move(text)),
      m_noSynthetic(syntheticVoiceUnavailableReason()),
      m_recorder(new VoiceRecorder(this)),
      m_record(new QPushButton(RecordText, this)),
      m_meter(new QProgressBar(this)),
      m_play(new QPushButton(QStringLiteral("As&colta"), this)),
      m_synthetic(new QPushButton(QStringLiteral("Voce si&ntetica"), this)),
      m_status(plainLabel(this))
{
    m_record->setObjectName(QStringLiteral("recordButton"));
    m_meter->setObjectName(QStringLiteral("levelMeter"));
    m_play->setObjectName(QStringLiteral("playButton"));
    m_synthetic->setObjectName(QStringLiteral("syntheticButton"));
    m_status->setObjectName(QStringLiteral("voiceStatus"));

    m_meter->setRange(0, MeterSteps);
    m_meter->setTextVisible(false);
    m_play->setEnabled(false);
    m_status->setWordWrap(true);
    // Reserving the height of three lines keeps the layout steady as messages change.
    m_status->setMinimumHeight(StatusLines * m_status->fontMetrics().lineSpacing());
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_record, 0, 0);
    layout->addWidget(m_meter, 0, 1);
    layout->addWidget(m_play, 0, 2);
    layout->addWidget(m_synthetic, 0, 3);
    layout->addWidget(m_status, 1, 0, 1, 4);
    layout->setColumnStretch(1, 1);

    connect(m_record, &QPushButton::clicked, this, &VoicePanel::toggleRecording);
    connect(m_play, &QPushButton::clicked, this, [this] { m_sound.playMemory(m_wav, false); });
    connect(m_synthetic, &QPushButton::clicked, this, &VoicePanel::speakSynthetic);
    // A level of 0.37 moves the meter to 37 of its 100 steps.
    connect(m_recorder, &VoiceRecorder::levelChanged, this,
            [this](double level) { m_meter->setValue(qRound(level * MeterSteps)); });
    connect(m_recorder, &VoiceRecorder::deviceLost, this, &VoicePanel::recordingLost);

    const QString &noSynthetic = m_noSynthetic;
    if (!noSynthetic.isEmpty()) {
        m_synthetic->setEnabled(false);
        m_synthetic->setToolTip(plainToolTip(noSynthetic));
    }
    const QString noMicrophone = VoiceRecorder::unavailableReason();
    if (!noMicrophone.isEmpty()) {
        m_record->setEnabled(false);
        m_meter->setEnabled(false);
        // The synthetic voice is suggested only when it works.
        say(noSynthetic.isEmpty() ? QStringLiteral("%1 Usa la voce sintetica.").arg(noMicrophone) : noMicrophone);
    } else {
        say(QStringLiteral("Premi «Registra», di' la parola e premi «Ferma»."));
    }
}

bool VoicePanel::recording() const
{
    return m_recorder->recording();
}

// A panel destroyed in mid-take stops the recorder first, and that take is not kept.
VoicePanel::~VoicePanel()
{
    if (m_recorder->recording())
        m_recorder->stop();
}

void VoicePanel::toggleRecording()
{
    if (m_recorder->recording())
        stopRecording();
    else
        startRecording();
}

void VoicePanel::startRecording()
{
    // When the recorder does not start, nothing else changes; only its reason is shown.
    if (!m_recorder->start()) {
        say(m_recorder->failure());
        return;
    }
    m_record->setText(StopText);
    // While recording, playback and the synthetic voice are disabled so no other take or sound
    // overlaps, and changed lets the host disable its saving.
    m_synthetic->setEnabled(false);
    m_play->setEnabled(false);
    say(QStringLiteral("Sto registrando: di' la parola, poi premi «Ferma»."));
    emit changed();
}

void VoicePanel::stopRecording()
{
    // Tidying and the noise test both work on the raw samples.
    const VoiceSamples recorded = m_recorder->stop();
    const std::optional<VoiceSamples> voice = tidyVoice(recorded);
    const bool noisy = tooNoisy(recorded);
    m_record->setText(RecordText);
    m_meter->setValue(0);
    // The synthetic button comes back only if the voice worked at construction.
    m_synthetic->setEnabled(m_noSynthetic.isEmpty());
    if (!voice) {
        // A take with nothing audible leaves the previous m_wav in place, and it can still be
        // played.
        m_play->setEnabled(!m_wav.isEmpty());
        say(noisy ? QStringLiteral("C'è molto rumore: la parola non si distingue dal fondo. Registra di nuovo in "
                                   "un posto più silenzioso, più vicino al microfono.")
                  : QStringLiteral("Non si sente niente: registra di nuovo, più vicino al microfono."));
        emit changed();
        return;
    }
    keep(voiceWav(*voice), QStringLiteral("Registrazione"));
    if (noisy)
        say(QStringLiteral("C'è molto rumore: la parola si sente appena. Ascoltala; se non è chiara, registra di "
                           "nuovo in un posto più silenzioso, più vicino al microfono."));
}

// Returns to the idle state as stopRecording does, but keeps nothing from the take and shows the
// recorder's reason.
void VoicePanel::recordingLost()
{
    m_record->setText(RecordText);
    m_meter->setValue(0);
    m_synthetic->setEnabled(m_noSynthetic.isEmpty());
    m_play->setEnabled(!m_wav.isEmpty());
    say(m_recorder->failure());
    emit changed();
}

void VoicePanel::speakSynthetic()
{
    QString why;
    // The text is asked for at click time, so it reflects the host's current word.
    const std::optional<VoiceSamples> voice = syntheticVoice(m_text(), &why);
    // On failure only the reason is shown: m_wav and changed are untouched.
    if (!voice) {
        say(why);
        return;
    }
    keep(voiceWav(*voice), QStringLiteral("Voce sintetica"));
}

void VoicePanel::keep(const QByteArray &wav, const QString &how)
{
    // Told now, not when the word is saved: a take too long for the collection.
    if (const QString fault = recordingFaultText(checkRecording(wav)); !fault.isEmpty()) {
        // A take that breaks the recording rules is not stored, and the previous take stays
        // playable.
        m_play->setEnabled(!m_wav.isEmpty());
        say(QStringLiteral("La registrazione %1.").arg(fault));
        emit changed();
        return;
    }
    m_wav = wav;
    m_play->setEnabled(true);
    say(QStringLiteral("%1 pronta (%2 s). Premi «Ascolta» per sentirla.").arg(how, seconds(wav)));
    // The take is played at once so the teacher hears what was kept.
    m_sound.playMemory(m_wav, false);
    emit changed();
}

void VoicePanel::say(const QString &text)
{
    m_status->setText(text);
}
