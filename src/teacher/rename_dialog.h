#pragma once
#include "game/words.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;
class Sound;
class VoicePanel;
class WordEditor;

// A word's new spelling or split. Another word asks what its voice becomes: the
// old recording kept, or a new one recorded or spoken by the synthetic voice
// right here; a new split of the same word keeps its voice unasked.
// rename: stores the word with its new voice (empty to keep the old), true when done.
class RenameDialog : public QDialog
{
    Q_OBJECT
public:
    // hasVoice: the word has a recording now.
    RenameDialog(Sound &sound, const Syllables &current, bool hasVoice,
                 std::function<bool(const Syllables &, const QByteArray &newVoice)> rename,
                 QWidget *parent = nullptr);

private:
    // Whether the word typed is another word than the one renamed.
    bool otherWord() const;
    void refresh();
    void rename();

    QString m_current;
    std::function<bool(const Syllables &, const QByteArray &)> m_rename;
    WordEditor *m_word;
    QGroupBox *m_voiceBox;
    QRadioButton *m_keep;
    QRadioButton *m_new;
    VoicePanel *m_voice;
    QPushButton *m_ok;
};
