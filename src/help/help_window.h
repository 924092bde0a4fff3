#pragma once
#include "help/open_document.h"
#include "help/program_identity.h"

#include <QObject>
#include <QPointer>

#include <functional>

class Form3;
class QDialog;
class QPoint;
class QWidget;

// The board's way to the help and about window. The window is loaded at its
// first use, stays loaded and hidden between uses, and is unloaded by its
// close box (the next use loads it again) or by unload() at shutdown.
class HelpWindow : public QObject
{
    Q_OBJECT
public:
    // Shows the window modally and returns once it is hidden or closed; tests
    // put a non-blocking show in its place.
    using ShowModal = std::function<void(QDialog &window)>;
    static void execModally(QDialog &window);

    explicit HelpWindow(QWidget *owner, ShowModal showModal = execModally,
                        DocumentHandlers documents = systemDocumentHandlers(),
                        AboutAddresses addresses = programAddresses());
    ~HelpWindow() override;

    // What F1, the first run and "Aiuto..." do: the help panel, shown modally.
    void helpEntry();
    // What "Info su..." does: the about panel, shown modally.
    void aboutEntry();
    // The menu "Aiuto..." / "Info su..." at a point of the screen; a chosen
    // entry runs after this returns.
    void popupMenu(const QPoint &globalPos);
    void unload();

    // The loaded window, or null while it is not loaded.
    Form3 *form() const { return m_form; }

signals:
    // A modal showing of the window has ended.
    void closed();

private:
    Form3 &load();

    QWidget *m_owner;
    ShowModal m_showModal;
    DocumentHandlers m_documents;
    AboutAddresses m_addresses;
    QPointer<Form3> m_form;
};
