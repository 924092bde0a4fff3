/*
 * Builds small WAV files byte by byte for collection tests, writes files under names given as raw
 * bytes, and reads a folder back as a map from name bytes to contents. The WAV helpers compose:
 * fmt makes the format chunk, chunk frames any body with its tag and little-endian size, and riff
 * wraps the chunks behind "RIFF", the size of what follows and "WAVE".
 */
#include "collection_files.h"
#include "le_bytes.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CollectionFiles {
namespace {
constexpr int Rate = 22050;
constexpr int PcmTag = 1;
constexpr int MpegTag = 0x55;
// The sample's sign flips every 25 frames, so one period is 50 frames: 441 periods a second at
// 22050.
constexpr int SquareHalfPeriod = 25;
constexpr int LevelStep = 1000;

QByteArray chunk(const char *tag, const QByteArray &body)
{
    return QByteArray(tag, 4) + le32(body.size()) + body;
}

QByteArray riff(const QByteArray &chunks)
{
    return QByteArray("RIFF") + le32(4 + chunks.size()) + QByteArray("WAVE") + chunks;
}

QByteArray fmt(int tag, int bits)
{
    const int blockBytes = bits / 8;
    // One channel of 16 bits gives a 2-byte block and a byte rate of 22050 * 2 = 44100.
    return chunk("fmt ", le16(tag) + le16(1) + le32(Rate) + le32(Rate * blockBytes) + le16(blockBytes) + le16(bits));
}
}

QByteArray pcmWav(int frames, int seed)
{
    QByteArray samples;
    for (int i = 0; i < frames; ++i)
        samples += le16((i / SquareHalfPeriod) % 2 ? seed * LevelStep : -seed * LevelStep);
    return riff(fmt(PcmTag, 16) + chunk("data", samples));
}

QByteArray brokenWav()
{
    // The whole file is 22 bytes, yet the RIFF size claims 1000 and the "fmt " chunk claims 400,
    // of which only the 2-byte tag is there.
    return QByteArray("RIFF") + le32(1000) + QByteArray("WAVE") + QByteArray("fmt ") + le32(400) + le16(PcmTag);
}

QByteArray mpegWav()
{
    // The tag is MPEG while the block is still worked out from 16 bits; the 400 data bytes are
    // filler.
    return riff(fmt(MpegTag, 16) + chunk("data", QByteArray(400, '\x11')));
}

bool put(const QByteArray &path, const QByteArray &bytes)
{
    FILE *file = ::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool written = ::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    // fclose runs even after a short write, so the file is always closed; a failed close also
    // makes the result false.
    return ::fclose(file) == 0 && written;
}

Snapshot snapshot(const QByteArray &folder)
{
    Snapshot found;
    DIR *dir = ::opendir(folder.constData());
    // A folder that cannot be opened gives an empty snapshot, the same as an empty folder.
    if (!dir)
        return found;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // Opened by the bytes of its name: Qt cannot name a file in Windows-1252.
        const int descriptor = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        QFile file;
        struct stat status;
        // O_NOFOLLOW makes opening a symbolic link fail, fstat with S_ISREG rules out folders,
        // pipes and devices, and O_NONBLOCK keeps opening a pipe from waiting for a writer.
        const bool regular = descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
        // QFile reads through the descriptor without taking it over, which is why the descriptor
        // is closed by hand just below.
        found[name] = regular && file.open(descriptor, QIODevice::ReadOnly) ? file.readAll() : NotAFile;
        if (descriptor >= 0)
            ::close(descriptor);
    }
    ::closedir(dir);
    return found;
}
}
