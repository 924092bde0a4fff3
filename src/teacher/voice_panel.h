#pragma once
#include <QByteArray>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class Sound;
class VoiceRecorder;

// A word's voice made by the teacher: recorded from the microphone, with a
// level meter, trimmed and evened like the bundled recordings; or spoken by
// the synthetic voice. The result can be heard before it is kept.
class VoicePanel : public QWidget
{
    Q_OBJECT
public:
    // text: what the synthetic voice says, asked when its button is pressed.
    VoicePanel(Sound &sound, std::function<QString()> text, QWidget *parent = nullptr);
    ~VoicePanel() override;

    // The voice as a WAV file; empty while there is none.
    QByteArray wav() const { return m_wav; }
    // A new take is being recorded: the voice kept so far may be replaced by it.
    bool recording() const;

signals:
    // The voice kept, or whether a take is being recorded, changed.
    void changed();

private:
    void toggleRecording();
    void startRecording();
    void stopRecording();
    void recordingLost();
    void speakSynthetic();
    void keep(const QByteArray &wav, const QString &how);
    void say(const QString &text);

    Sound &m_sound;
    std::function<QString()> m_text;
    // Why there is no synthetic voice, asked once: asking starts espeak-ng.
    const QString m_noSynthetic;
    VoiceRecorder *m_recorder;
    QPushButton *m_record;
    QProgressBar *m_meter;
    QPushButton *m_play;
    QPushButton *m_synthetic;
    QLabel *m_status;
    QByteArray m_wav;
};
