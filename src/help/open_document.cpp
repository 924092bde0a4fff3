#include "help/open_document.h"

#include "platform/app_info.h"
#include "platform/plain_text.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>

namespace {
const char *const kOpenFailureText = "Impossibile eseguire l'operazione richiesta.";
// A one-letter scheme would be a drive letter, which is a path, not a scheme.
constexpr qsizetype kShortestScheme = 2;
}

void runOpener(const DocumentOpener &opener, const QUrl &url, const DocumentHandlers::Done &done)
{
    // No parent: the opener may run as long as the application it starts, and
    // deleting a running QProcess would kill it when the game ends.
    auto *process = new QProcess;
    auto reported = std::make_shared<bool>(false);
    auto finish = [process, reported, done](bool opened) {
        if (*reported)
            return;
        *reported = true;
        process->deleteLater();
        done(opened);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [finish](int exitCode, QProcess::ExitStatus status) {
                         finish(status == QProcess::NormalExit && exitCode == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(opener.program, opener.arguments + QStringList{url.toString(QUrl::FullyEncoded)});
}

DocumentHandlers systemDocumentHandlers(const DocumentOpener &opener)
{
    return {
        [opener](const QUrl &url, const DocumentHandlers::Done &done) { runOpener(opener, url, done); },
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
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, appTitle(), QString(), QMessageBox::Ok, parent);
    makePlain(*box);
    box->setText(QString::fromUtf8(kOpenFailureText));
    return box;
}

void OpenDocument(const QString &target, QWidget *parent, const DocumentHandlers &handlers)
{
    const QUrl url = documentUrl(target);
    if (!url.isValid()) {
        handlers.reportFailure(parent);
        return;
    }
    // The caller may be gone by the time the opener has ended.
    handlers.open(url, [caller = QPointer<QWidget>(parent), report = handlers.reportFailure](bool opened) {
        if (!opened)
            report(caller.data());
    });
}
