#include "platform/zip_reader.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Read in pieces, so that a lying entry never gets a buffer larger than its cap.
constexpr qint64 ReadChunk = 1024 * 1024;
// Unix file types live in the high half of the external attributes.
constexpr int UnixModeShift = 16;
// An MS-DOS directory's attribute bit.
constexpr zip_uint32_t DosDirectory = 0x10;
constexpr char LocalHeaderSignature[] = "PK\x03\x04";
// The end of central directory record, its zip64 counterpart and the locator between them.
constexpr char EndSignature[] = "PK\x05\x06";
constexpr char Zip64EndSignature[] = "PK\x06\x06";
constexpr char Zip64LocatorSignature[] = "PK\x06\x07";
constexpr qint64 SignatureBytes = 4;
constexpr qint64 EndBytes = 22;
constexpr qint64 MaxCommentBytes = 0xFFFF;
constexpr qint64 EndDiskEntriesAt = 8;
constexpr qint64 EndTotalEntriesAt = 10;
constexpr qint64 Zip64LocatorBytes = 20;
constexpr qint64 Zip64LocatorOffsetAt = 8;
constexpr qint64 Zip64EndBytes = 56;
constexpr qint64 Zip64DiskEntriesAt = 24;
constexpr qint64 Zip64TotalEntriesAt = 32;

quint64 littleEndian(const QByteArray &bytes, qint64 at, int width)
{
    quint64 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The entries a zip64 end record declares, through the locator just before the end record at endAt.
quint64 zip64Entries(qint64 endAt, qint64 size, const ZipReader::ByteSource &readAt)
{
    if (endAt < Zip64LocatorBytes)
        return 0;
    const QByteArray locator = readAt(endAt - Zip64LocatorBytes, Zip64LocatorBytes);
    if (locator.size() != Zip64LocatorBytes || !locator.startsWith(Zip64LocatorSignature))
        return 0;
    const quint64 recordAt = littleEndian(locator, Zip64LocatorOffsetAt, 8);
    if (recordAt > quint64(size - Zip64EndBytes))
        return 0;
    const QByteArray record = readAt(qint64(recordAt), Zip64EndBytes);
    if (record.size() != Zip64EndBytes || !record.startsWith(Zip64EndSignature))
        return 0;
    return qMax(littleEndian(record, Zip64DiskEntriesAt, 8), littleEndian(record, Zip64TotalEntriesAt, 8));
}
}

std::optional<quint64> ZipReader::declaredEntries(qint64 size, const ByteSource &readAt)
{
    if (size < EndBytes)
        return std::nullopt;
    // The end record is followed by a comment of at most 64 KB.
    const qint64 tailAt = qMax<qint64>(0, size - EndBytes - MaxCommentBytes);
    const QByteArray tail = readAt(tailAt, size - tailAt);
    std::optional<quint64> most;
    // Every record that looks like the end is counted: whichever one a reader takes, its count is known.
    for (qsizetype at = tail.lastIndexOf(EndSignature); at >= 0;
         at = at > 0 ? tail.lastIndexOf(EndSignature, at - 1) : -1) {
        if (tail.size() - at < EndBytes)
            continue;
        const quint64 entries = std::max({littleEndian(tail, at + EndDiskEntriesAt, 2),
                                      littleEndian(tail, at + EndTotalEntriesAt, 2),
                                      zip64Entries(tailAt + at, size, readAt)});
        most = qMax(most.value_or(0), entries);
    }
    return most;
}

ZipReader::~ZipReader()
{
    if (m_archive)
        zip_discard(m_archive);
}

ZipReader::OpenResult ZipReader::open(const QByteArray &path, qint64 maxEntries)
{
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return OpenResult::Missing;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return OpenResult::NotRegular;
    }
    const auto readAt = [descriptor](qint64 offset, qint64 length) {
        QByteArray bytes(length, Qt::Uninitialized);
        const ssize_t got = ::pread(descriptor, bytes.data(), size_t(length), off_t(offset));
        bytes.resize(got < 0 ? 0 : got);
        return bytes;
    };
    // libzip reads the whole directory on opening: a million entries would cost seconds and hundreds of MB.
    if (const std::optional<quint64> entries = declaredEntries(status.st_size, readAt);
        entries && *entries > quint64(maxEntries)) {
        ::close(descriptor);
        return OpenResult::TooManyEntries;
    }
    int error = 0;
    m_archive = zip_fdopen(descriptor, ZIP_CHECKCONS, &error);
    if (m_archive)
        return OpenResult::Opened;
    // An archive cut short has lost its directory at the end, and libzip calls it no archive at all.
    char start[sizeof LocalHeaderSignature - 1] = {};
    const bool startsAsZip = ::pread(descriptor, start, sizeof start, 0) == ssize_t(sizeof start)
                             && std::memcmp(start, LocalHeaderSignature, sizeof start) == 0;
    ::close(descriptor);
    return error == ZIP_ER_NOZIP && !startsAsZip ? OpenResult::NotZip : OpenResult::Damaged;
}

qint64 ZipReader::count() const
{
    return m_archive ? zip_get_num_entries(m_archive, 0) : 0;
}

std::optional<ZipReader::Entry> ZipReader::entry(qint64 index) const
{
    const char *name = zip_get_name(m_archive, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    zip_stat_t status;
    zip_stat_init(&status);
    if (!name || zip_stat_index(m_archive, zip_uint64_t(index), 0, &status) != 0 || !(status.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    Entry found;
    found.rawName = QByteArray(name);
    found.declaredSize = qint64(qMin<zip_uint64_t>(status.size, zip_uint64_t(std::numeric_limits<qint64>::max())));
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(m_archive, zip_uint64_t(index), 0, &system, &attributes) != 0)
        return std::nullopt;
    const mode_t mode = mode_t(attributes >> UnixModeShift);
    const bool unixOther = system == ZIP_OPSYS_UNIX && (mode & S_IFMT) != 0 && !S_ISREG(mode);
    const bool dosDirectory = system == ZIP_OPSYS_DOS && (attributes & DosDirectory);
    found.notAFile = found.rawName.endsWith('/') || unixOther || dosDirectory;
    return found;
}

std::optional<qint64> ZipReader::locate(const QByteArray &rawName) const
{
    const zip_int64_t index = zip_name_locate(m_archive, rawName.constData(), ZIP_FL_ENC_RAW);
    return index < 0 ? std::nullopt : std::optional<qint64>(index);
}

ZipReader::ReadFault ZipReader::read(qint64 index, qint64 cap, QByteArray *bytes) const
{
    bytes->clear();
    zip_file_t *file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        return ReadFault::Damaged;
    ReadFault fault = ReadFault::None;
    for (;;) {
        // One byte past the cap tells an entry that holds more.
        const qint64 wanted = qMin(ReadChunk, cap + 1 - bytes->size());
        const qsizetype at = bytes->size();
        bytes->resize(at + wanted);
        const zip_int64_t got = zip_fread(file, bytes->data() + at, zip_uint64_t(wanted));
        if (got < 0) {
            fault = ReadFault::Damaged;
            break;
        }
        bytes->resize(at + got);
        if (bytes->size() > cap) {
            fault = ReadFault::TooLarge;
            break;
        }
        if (got == 0)
            break;
    }
    zip_fclose(file);
    if (fault != ReadFault::None)
        bytes->clear();
    return fault;
}
