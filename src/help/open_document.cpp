#include "help/open_document.h"

#include "platform/app_info.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>

namespace {
const char *const kOpenFailureText = "Impossibile eseguire l'operazione richiesta.";
// A one-letter scheme would be a drive letter, which is a path, not a scheme.
constexpr qsizetype kShortestScheme = 2;
}

DocumentHandlers systemDocumentHandlers()
{
    return {
        [](const QUrl &url) { return QDesktopServices::openUrl(url); },
        [](QWidget *parent) { makeOpenFailureBox(parent)->exec(); },
    };
}

QUrl documentUrl(const QString &target)
{
    const QUrl url(target, QUrl::TolerantMode);
    if (url.scheme().size() >= kShortestScheme)
        return url;
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

std::unique_ptr<QMessageBox> makeOpenFailureBox(QWidget *parent)
{
    return std::make_unique<QMessageBox>(QMessageBox::NoIcon, appTitle(),
                                         QString::fromUtf8(kOpenFailureText), QMessageBox::Ok,
                                         parent);
}

void OpenDocument(const QString &target, QWidget *parent, const DocumentHandlers &handlers)
{
    const QUrl url = documentUrl(target);
    if (!url.isValid() || !handlers.open(url))
        handlers.reportFailure(parent);
}
