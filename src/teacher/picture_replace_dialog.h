#pragma once
#include "platform/picture_loader.h"
#include "teacher/stored_picture.h"

#include <QDialog>
#include <functional>
#include <optional>

class CardPreview;
class QCheckBox;
class QLabel;
class QPushButton;

// "Nuova immagine per GATTO": a word's card as it is and as the chosen picture
// will make it, drawn as the game draws them; replace stores the picture, true
// when done, which closes the dialog. Nothing changes until the teacher confirms.
class PictureReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    // current: the word's picture file; newName: a name the new picture may take, in its lesson or not,
    // whose file name gives the captions.
    PictureReplaceDialog(const QString &word, const QString &current, const StoredPicture &picture,
                         const QString &newName, std::function<bool(const StoredPicture &)> replace,
                         QWidget *parent = nullptr);

private:
    void refresh();

    std::function<bool(const StoredPicture &)> m_replace;
    StoredPicture m_picture;
    std::optional<StoredPicture> m_squared;
    Picture m_decoded;
    Picture m_decodedSquared;
    // The new picture's file name, without its lesson.
    QString m_newName;
    QCheckBox *m_square;
    CardPreview *m_after;
    QLabel *m_problem;
    QPushButton *m_ok;
};
