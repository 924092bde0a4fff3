#include "platform/file_names.h"
#include "platform/windows1252.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool exists(const QByteArray &path)
{
    struct stat status;
    return ::stat(path.constData(), &status) == 0;
}
}

QString decodeFileName(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8.decode(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : name;
}

QByteArray fileSystemPath(const QString &path)
{
    const QByteArray utf8 = QFile::encodeName(path);
    if (exists(utf8))
        return utf8;
    const qsizetype nameStart = path.lastIndexOf(QDir::separator()) + 1;
    // The folder may itself be named in Windows-1252 (a lesson copied from an older system).
    const QByteArray folder =
        nameStart > 1 ? fileSystemPath(path.left(nameStart - 1)) + '/' : QFile::encodeName(path.left(nameStart));
    const QString name = path.mid(nameStart);
    const QByteArray inFolder = folder + QFile::encodeName(name);
    if (exists(inFolder))
        return inFolder;
    const std::optional<QByteArray> legacyName = toWindows1252(name);
    if (!legacyName)
        return utf8;
    const QByteArray legacy = folder + *legacyName;
    return exists(legacy) ? legacy : utf8;
}

std::optional<QByteArray> readListedFile(const QString &path, qint64 maxBytes)
{
    // Not blocking: a pipe under a listed name must not hold the game until someone writes to it.
    const int descriptor = ::open(fileSystemPath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;
    QFile file;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxBytes
        || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return std::nullopt;
    }
    // A read allocates all it may take: sized by the file, and bounded even if
    // the file grew after its size was taken.
    QByteArray bytes = file.read(status.st_size + 1);
    if (bytes.size() > status.st_size)
        bytes += file.read(maxBytes + 1 - bytes.size());
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}
