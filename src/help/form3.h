#pragma once
#include "help/open_document.h"
#include "help/program_identity.h"

#include <QDialog>

class ClickableLabel;
class PictureBox;
class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The help and about window: two panels in one place, a toggle between them,
// "Ok" to hide the window, and the popup menu that leads to either panel.
// The window's caption and the toggle's face always match the panel in front.
class Form3 : public QDialog
{
    Q_OBJECT
public:
    // The toggle's face, kept in its "face" property: the help symbol while the
    // about panel is in front, the info symbol while the help panel is.
    static constexpr const char *kFaceProperty = "face";
    static constexpr const char *kHelpFace = "help";
    static constexpr const char *kInfoFace = "info";

    Form3(QWidget *owner, DocumentHandlers documents, const AboutAddresses &addresses = programAddresses());

    // Help panel in front, caption " Help", toggle showing the info symbol.
    void bringHelpForward();
    // About panel in front, caption " Info", toggle showing the help symbol.
    void bringAboutForward();
    bool helpShown() const { return m_helpShown; }

    QMenu *helpMenu() const { return m_help; }
    QAction *helpAction() const { return m_mnHelp; }
    QAction *infoAction() const { return m_mnInfo; }

signals:
    // The close box was used: the window is to be unloaded, not kept hidden.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showPanel(bool help);
    void layOut();
    void openLink(const ClickableLabel &link, const QString &suffix);

    QPlainTextEdit *m_text1;
    PictureBox *m_picture1;
    QPushButton *m_cmdHelp;
    QPushButton *m_command1;
    QMenu *m_help;
    QAction *m_mnHelp;
    QAction *m_mnInfo;
    DocumentHandlers m_documents;
    bool m_helpShown = true;
};
