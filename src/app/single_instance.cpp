#include "app/single_instance.h"
#include "platform/app_info.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace {
// The lock lives outside the program folder, which may be read-only; it is
// named after the folder, so that one installation runs one copy.
QString lockName(const QString &programFolder)
{
    const QByteArray folder = QFileInfo(programFolder).absoluteFilePath().toUtf8();
    return appTitle().toLower() + QLatin1Char('-') + QString::number(::geteuid()) + QLatin1Char('-')
           + QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16))
           + QStringLiteral(".lock");
}
}

QStringList singleInstanceFolders()
{
    QStringList folders;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        folders << runtime;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty())
        folders << config + QLatin1Char('/') + appTitle().toLower();
    folders << QDir::tempPath();
    return folders;
}

std::unique_ptr<QLockFile> acquireSingleInstance(const QString &programFolder, const QStringList &folders)
{
    const QString name = lockName(programFolder);
    // Never locked when no folder takes it: the game then runs unguarded.
    auto lock = std::make_unique<QLockFile>(name);
    for (const QString &folder : folders) {
        QDir().mkpath(folder);
        lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + name);
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
            return lock;
        if (lock->error() == QLockFile::LockFailedError)
            return nullptr;
    }
    qWarning("Bolmarindo: nessuna cartella accetta il file che impedisce di aprire il gioco due volte; "
             "il gioco parte lo stesso.");
    return lock;
}
