#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// The program that hands a document to the system's application for it: the
// address is added as its last argument, and its exit status says whether the
// document could be opened.
struct DocumentOpener
{
    QString program = QStringLiteral("xdg-open");
    QStringList arguments;
};

// How a document reaches the system and how a failure reaches the user;
// tests put recorders in their place. open reports through done, once, later
// or at once, whether the document was opened.
struct DocumentHandlers
{
    using Done = std::function<void(bool opened)>;
    std::function<void(const QUrl &url, const Done &done)> open;
    std::function<void(QWidget *parent)> reportFailure;
};

// Runs the opener without waiting for it: done is called from the event loop
// when it has ended (true for exit status 0) or could not be started (false).
void runOpener(const DocumentOpener &opener, const QUrl &url, const DocumentHandlers::Done &done);

// The system's handlers: the opener and the failure box.
DocumentHandlers systemDocumentHandlers(const DocumentOpener &opener = {});

// What the system is asked to open: an address with a scheme as it is (spaces
// and other unsafe characters encoded), anything else as a local file.
QUrl documentUrl(const QString &target);

// The one message of a failed opening: no icon, an OK button, the program's title.
std::unique_ptr<QMessageBox> makeOpenFailureBox(QWidget *parent);

// Hands a document, a web address or a "mailto:" address to the system; when
// that fails the user sees one message, and nothing else changes.
void OpenDocument(const QString &target, QWidget *parent = nullptr,
                  const DocumentHandlers &handlers = systemDocumentHandlers());
