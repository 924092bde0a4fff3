#pragma once
#include <QDialog>
#include <functional>

class QPushButton;
class Sound;
class VoicePanel;

// A new voice for one word or for the praise phrase; save: stores it, true when done.
class VoiceDialog : public QDialog
{
    Q_OBJECT
public:
    // explanation: what the voice is for; spoken: what the synthetic voice says.
    VoiceDialog(Sound &sound, const QString &title, const QString &explanation, const QString &spoken,
                std::function<bool(const QByteArray &wav)> save, QWidget *parent = nullptr);

    // Offers to hear the voice there is now, the file at path, beside the new one.
    void offerCurrent(const QString &path);

private:
    Sound &m_sound;
    VoicePanel *m_voice;
    QPushButton *m_current;
};
