#pragma once
#include "game/words.h"
#include "platform/picture_loader.h"
#include "teacher/stored_picture.h"

#include <QDialog>
#include <functional>

class CardPreview;
class QCheckBox;
class QLabel;
class QPushButton;
class Sound;
class VoicePanel;
class WordEditor;

// What the teacher has made of a new word.
struct NewWord
{
    Syllables syllables;
    StoredPicture picture;
    // Empty when the word has no voice yet.
    QByteArray wav;
};

// "Nuova parola": a picture (chosen, dropped or pasted), the word and its
// split, the cards as the game will draw them, and the word's voice.
class NewWordDialog : public QDialog
{
    Q_OBJECT
public:
    // destination: where the word will go, as the teacher is told; save: stores
    // the word, asking the teacher where needed; true when stored, which closes the dialog.
    NewWordDialog(Sound &sound, const QString &destination, std::function<bool(const NewWord &)> save,
                  QWidget *parent = nullptr);

    // Takes a picture as the dialog's own; a refused one says why.
    void takePicture(const PictureChoice &choice);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void choosePicture();
    void paste();
    void refresh();
    // Keeps the dialog as tall as its texts need, so that the cards show whole.
    void growToFit();
    void add();
    // The picture as it will be stored: squared when the teacher asks.
    std::optional<StoredPicture> storedPicture() const;

    std::function<bool(const NewWord &)> m_save;
    std::optional<StoredPicture> m_picture;
    std::optional<StoredPicture> m_squared;
    Picture m_decoded;
    Picture m_decodedSquared;
    // The chosen picture's own size, not the size it is drawn at.
    QSize m_ownSize;
    QLabel *m_pictureInfo;
    QLabel *m_squareRemark;
    QCheckBox *m_square;
    WordEditor *m_word;
    CardPreview *m_preview;
    VoicePanel *m_voice;
    QLabel *m_problem;
    QPushButton *m_add;
};
