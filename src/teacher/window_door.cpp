#include "teacher/window_door.h"
#include "platform/app_info.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {
// How long a later start waits for the open window to answer and to take the file.
constexpr int KnockMs = 3000;
// The file's path travels as UTF-8 closed by a new line.
constexpr char End = '\n';
// A path longer than this is no file a desktop would pass.
constexpr qint64 MaxMessage = 64 * 1024;
constexpr int HashHexDigits = 16;
}

QString windowDoorName(const QString &collectionFolder)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QByteArray collection = QDir::cleanPath(QFileInfo(collectionFolder).absoluteFilePath()).toUtf8();
    return QDir(folder).filePath(
        QStringLiteral("%1-raccolta-%2-%3")
            .arg(appTitle().toLower())
            .arg(::geteuid())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(collection, QCryptographicHash::Sha1).toHex().left(HashHexDigits))));
}

bool knockOnWindowDoor(const QString &name, const QString &lessonFile)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(KnockMs))
        return false;
    socket.write(lessonFile.toUtf8() + End);
    if (!socket.waitForBytesWritten(KnockMs))
        return false;
    // The window closes the connection once it holds the file.
    return socket.waitForDisconnected(KnockMs) || socket.state() == QLocalSocket::UnconnectedState;
}

WindowDoor::WindowDoor(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &WindowDoor::take);
}

bool WindowDoor::open(const QString &name)
{
    if (m_server->listen(name))
        return true;
    // A socket left by a window that ended without closing it: nobody answers there.
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(KnockMs))
        return false;
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void WindowDoor::take()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > MaxMessage)
                    socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine().chopped(1));
            socket->disconnectFromServer();
            emit knocked(path);
        });
    }
}
