/*
 * Builds zip lesson files for tests with libzip from Entry lists, taking the bundled picture and
 * recording and listing them in a manifest with sizes and SHA-256 hashes. write() adds each entry
 * as a buffer, a directory, or a stream of zeros made on demand by the zeros callback, then sets
 * its compression and Unix mode. withDeclaredSize() edits the finished bytes so both headers of
 * one entry misstate its size, and byteListing() fingerprints what an extraction left on disk.
 */
#include "lesson_archives.h"
#include "bundled_files.h"
#include "platform/lesson_manifest.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <cstring>
#include <zip.h>

namespace LessonArchives {
namespace {
// The Unix mode goes in the top 16 bits of the external attributes, so 0100644 is stored as
// 0100644 << 16.
constexpr int UnixModeShift = 16;
constexpr char LocalSignature[] = "PK\x03\x04";
constexpr char CentralSignature[] = "PK\x01\x02";
// Offsets within the zip local file header and central directory header of the name length, the
// name itself and the uncompressed size.
constexpr int LocalNameLengthAt = 26;
constexpr int LocalNameAt = 30;
constexpr int LocalSizeAt = 22;
constexpr int CentralNameLengthAt = 28;
constexpr int CentralNameAt = 46;
constexpr int CentralSizeAt = 24;

// A source of n zeros for libzip, made as they are read.
struct Zeros
{
    qint64 total = 0;
    qint64 given = 0;
};

// libzip calls this for the source: each open restarts at zero, each read fills up to length bytes
// with zeros until total is reached, and a read of 0 ends the data; the Zeros state belongs to the
// source and is deleted on free.
zip_int64_t zeros(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *source = static_cast<Zeros *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->given = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // With total 10 and given 8, a read of 4096 gives 2 bytes, and the next read gives 0.
        const qint64 count = qMin(qint64(length), source->total - source->given);
        std::memset(data, 0, size_t(count));
        source->given += count;
        return count;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *status = static_cast<zip_stat_t *>(data);
        zip_stat_init(status);
        status->size = zip_uint64_t(source->total);
        status->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

QByteArray contentFile(const char *name)
{
    return bytesOf(BundledFiles::named(QString::fromLatin1(name)));
}

// Rewrites the size field of every header (local or central) whose name is name.
void patchHeaders(QByteArray &archive, const QByteArray &name, const char *signature, int nameLengthAt, int nameAt,
                  int sizeAt, quint32 size)
{
    // Every match of the signature is tried, even one inside file data, but only a matching name
    // gets its size field rewritten.
    for (qsizetype at = archive.indexOf(signature); at >= 0; at = archive.indexOf(signature, at + 1)) {
        // Stops before reading a header whose name would start past the end of the archive.
        if (at + nameAt > archive.size())
            break;
        const quint16 length = qFromLittleEndian<quint16>(archive.constData() + at + nameLengthAt);
        if (archive.mid(at + nameAt, length) == name)
            qToLittleEndian<quint32>(size, archive.data() + at + sizeAt);
    }
}
}

LessonFileEntry listed(const QString &name, const QByteArray &bytes, const QByteArray &storedName)
{
    return LessonFileEntry{name, storedName.isEmpty() ? name.toUtf8() : storedName, bytes.size(),
                           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()};
}

Entry manifest(const std::vector<LessonFileEntry> &files, const QString &lessonName)
{
    return Entry{ManifestName, manifestJson(LessonFileContents{lessonName, QStringLiteral("1.0"), files})};
}

QByteArray picture()
{
    return contentFile("A-PE.gif");
}

QByteArray recording()
{
    return contentFile("APE.wav");
}

std::vector<Entry> wholeLesson()
{
    return {Entry{"A-PE.gif", picture()}, Entry{"APE.wav", recording()},
            manifest({listed(QStringLiteral("A-PE.gif"), picture()), listed(QStringLiteral("APE.wav"), recording())})};
}

bool write(const QString &path, const std::vector<Entry> &entries)
{
    int error = 0;
    // Any file already at path is truncated.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    bool added = true;
    for (const Entry &entry : entries) {
        zip_int64_t index = -1;
        if (entry.name.endsWith('/')) {
            index = zip_dir_add(archive, entry.name.constData(), ZIP_FL_ENC_RAW);
        } else {
            const zip_uint64_t size = zip_uint64_t(entry.bytes.size());
            // With freep 0 the bytes stay the caller's; libzip reads them when the archive is
            // closed, while entries is still alive.
            zip_source_t *source = entry.zeros > 0
                                       ? zip_source_function(archive, zeros, new Zeros{entry.zeros, 0})
                                       : zip_source_buffer(archive, entry.bytes.constData(), size, 0);
            index = source ? zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_RAW) : -1;
            // The archive owns a source only once it is added, so a failed add must free it here.
            if (index < 0 && source)
                zip_source_free(source);
            if (index >= 0)
                zip_set_file_compression(archive, zip_uint64_t(index), entry.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                         entry.zeros > 0 ? 9 : 0);
        }
        // Directories keep libzip's default attributes; a failed attribute call on a file counts
        // as a failure, just like a failed add.
        if (index < 0 || (!entry.name.endsWith('/')
                          && zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                              zip_uint32_t(entry.mode) << UnixModeShift) != 0))
            added = false;
    }
    // Any failed entry discards the archive, so nothing is written for it.
    if (!added) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Only the size fields change, not the data, so the entry's real size no longer matches what both
// headers declare.
QByteArray withDeclaredSize(QByteArray archive, const QByteArray &name, quint32 size)
{
    patchHeaders(archive, name, LocalSignature, LocalNameLengthAt, LocalNameAt, LocalSizeAt, size);
    patchHeaders(archive, name, CentralSignature, CentralNameLengthAt, CentralNameAt, CentralSizeAt, size);
    return archive;
}

QString byteListing(const QString &folder)
{
    QStringList lines;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo info = entries.fileInfo();
        // Directories get the word folder in place of a hash.
        const QByteArray hash =
            info.isFile() ? QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Sha256).toHex() : "folder";
        // Paths are relative to folder: under /tmp/x, the file /tmp/x/a/b is listed as /a/b.
        lines << path.mid(folder.size()) + u' ' + QString::fromLatin1(hash);
    }
    // Sorting makes the listing independent of the order the iterator visits entries.
    lines.sort();
    return lines.join(u'\n');
}
}
