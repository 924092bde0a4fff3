#include "app/single_instance.h"
#include "platform/app_info.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

std::unique_ptr<QLockFile> acquireSingleInstance(const QString &programFolder)
{
    // The lock lives outside the program folder, which may be read-only; it is
    // named after the folder, so that one installation runs one copy.
    const QByteArray folder = QFileInfo(programFolder).absoluteFilePath().toUtf8();
    const QString name = appTitle().toLower() + QLatin1Char('-')
                         + QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16))
                         + QStringLiteral(".lock");
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    auto lock = std::make_unique<QLockFile>(dir + QLatin1Char('/') + name);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}
