/*
 * Creates Form3 when it is first needed, sends its menu entries back to helpEntry and aboutEntry,
 * and shows it through the ShowModal callback. m_form is a QPointer, so it reads null once the
 * form is destroyed. A close by the close box schedules deletion and clears m_form, so the next
 * call to load builds a fresh form.
 */
#include "help/help_window.h"

#include "help/form3.h"

#include <QAction>
#include <QMenu>

void HelpWindow::execModally(QDialog &window)
{
    window.exec();
}

HelpWindow::HelpWindow(QWidget *owner, ShowModal showModal, DocumentHandlers documents,
                       AboutAddresses addresses)
    : QObject(owner)
    , m_owner(owner)
    , m_showModal(std::move(showModal))
    , m_documents(std::move(documents))
    , m_addresses(std::move(addresses))
{
}

HelpWindow::~HelpWindow()
{
    unload();
}

Form3 &HelpWindow::load()
{
    if (!m_form) {
        m_form = new Form3(m_owner, m_documents, m_addresses);
        // These connections are made once per form, because they are only reached while no form is
        // loaded.
        connect(m_form->helpAction(), &QAction::triggered, this, &HelpWindow::helpEntry);
        connect(m_form->infoAction(), &QAction::triggered, this, &HelpWindow::aboutEntry);
        // A modal loop may still be running on the window: delete it later.
        connect(m_form, &Form3::closedByUser, this, [this] {
            m_form->deleteLater();
            m_form = nullptr;
        });
    }
    return *m_form;
}

void HelpWindow::helpEntry()
{
    Form3 &form = load();
    form.bringHelpForward();
    // This returns when the window is hidden by Ok or closed by its close box; closed is emitted
    // in either case.
    m_showModal(form);
    emit closed();
}

void HelpWindow::aboutEntry()
{
    Form3 &form = load();
    form.bringAboutForward();
    m_showModal(form);
    emit closed();
}

void HelpWindow::popupMenu(const QPoint &globalPos)
{
    load().helpMenu()->popup(globalPos);
}

void HelpWindow::unload()
{
    // Deleting a null pointer does nothing, so unloading when nothing is loaded is harmless.
    delete m_form.data();
}
