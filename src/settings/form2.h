#pragma once
#include "draw/source_box.h"
#include "platform/surface.h"

#include <QDialog>

class PictureBox;
class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollBar;

// The options dialog "Opzioni Testo": a preview card with a random picture of
// the collection and its word, where the user changes the word's font, colour
// and height and the picture's place. "Ok" commits the values shown into the
// global Settings at once; "Annulla", Esc and the close box discard them.
// One object serves the whole run: every exec() loads the window afresh from
// Settings with a new random picture.
class Form2 : public QDialog
{
    Q_OBJECT
public:
    // The preview's random picture comes from the game's words folder and its lessons.
    Form2(const QString &pictureFolder, QWidget *owner = nullptr);

    // Loads the window and shows it modally; Accepted when the values were committed.
    int exec() override;

    // True from the end of loading until the window closes; until then the
    // controls' own changes neither draw nor count as changes.
    bool Loaded() const { return m_loaded; }
    // Whether the user has changed anything or pressed "Ok" in this run.
    bool Changed() const { return m_changed; }

    // Draws the preview word with its top at y, over the card.
    void DrawPreviewText(int y);

protected:
    void done(int result) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void load();
    void loadPreviewPicture(const QString &path);
    void paintCard(int top);
    void colourOptions();
    void decorate();
    void scrolled(int value);
    void optionClicked(int index);
    void chooseFont();
    void commit();

    QString m_pictureFolder;
    Surface m_surface;
    Surface m_image1;
    SourcePicture m_source;
    bool m_loaded = false;
    bool m_changed = false;
    QFont m_startFont;
    quint32 m_startColour = 0;

    PictureBox *m_picture1;
    QScrollBar *m_vscroll1;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
    QPushButton *m_option1[2];
    QButtonGroup *m_options;
    QLabel *m_label1;
};
