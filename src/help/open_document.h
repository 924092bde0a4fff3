#pragma once
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// How a document reaches the system and how a failure reaches the user;
// tests put recorders in their place.
struct DocumentHandlers
{
    std::function<bool(const QUrl &url)> open;
    std::function<void(QWidget *parent)> reportFailure;
};

// The system's handlers: the desktop's default application and the failure box.
DocumentHandlers systemDocumentHandlers();

// What the system is asked to open: an address with a scheme as it is (spaces
// and other unsafe characters encoded), anything else as a local file.
QUrl documentUrl(const QString &target);

// The one message of a failed opening: no icon, an OK button, the program's title.
std::unique_ptr<QMessageBox> makeOpenFailureBox(QWidget *parent);

// Hands a document, a web address or a "mailto:" address to the system; when
// that fails the user sees one message, and nothing else changes.
void OpenDocument(const QString &target, QWidget *parent = nullptr,
                  const DocumentHandlers &handlers = systemDocumentHandlers());
