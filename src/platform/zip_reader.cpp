#include "platform/zip_reader.h"

#include <zip.h>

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
}

ZipReader::~ZipReader()
{
    if (m_archive)
        zip_discard(m_archive);
}

ZipReader::OpenResult ZipReader::open(const QByteArray &path)
{
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return OpenResult::Missing;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return OpenResult::NotRegular;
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
