#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

struct zip;

// A zip archive read through libzip, entry by entry, trusting none of what it
// declares: every read stops at a cap the caller sets.
class ZipReader
{
public:
    enum class OpenResult { Opened, Missing, NotRegular, NotZip, Damaged, TooManyEntries };

    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    // Opens an ordinary file (a link is followed to one) for reading. An archive whose directory declares
    // more than maxEntries entries is refused before any of them is read.
    OpenResult open(const QByteArray &path, qint64 maxEntries);

    // The most entries an archive's end records declare (the zip64 one included), read through readAt
    // (offset, length) from a file of size bytes; none when it has no end record.
    using ByteSource = std::function<QByteArray(qint64 offset, qint64 length)>;
    static std::optional<quint64> declaredEntries(qint64 size, const ByteSource &readAt);

    qint64 count() const;

    // What an entry says of itself.
    struct Entry
    {
        QByteArray rawName;
        qint64 declaredSize = 0;
        // A directory, link, device or any other non-file by its name or its attributes.
        bool notAFile = false;
    };
    std::optional<Entry> entry(qint64 index) const;
    // The index of the first entry of that raw name.
    std::optional<qint64> locate(const QByteArray &rawName) const;

    enum class ReadFault { None, TooLarge, Damaged };
    // The whole entry, read no further than cap bytes: TooLarge when there is more.
    ReadFault read(qint64 index, qint64 cap, QByteArray *bytes) const;

private:
    zip *m_archive = nullptr;
};
