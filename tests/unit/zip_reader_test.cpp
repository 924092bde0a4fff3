// The entry count a zip archive's end records declare, read before libzip
// reads the directory: the largest of every count there is, so that no
// spelling of the end hides a larger one.
#include "le_bytes.h"
#include "platform/zip_reader.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
constexpr int Zip64Marker = 0xFFFF;

// An end of central directory record declaring entries (on this disk and in all), with a comment.
QByteArray endRecord(int entries, const QByteArray &comment = {})
{
    return QByteArray("PK\x05\x06") + le16(0) + le16(0) + le16(entries) + le16(entries) + le32(0) + le32(0) +
           le16(int(comment.size())) + comment;
}

QByteArray zip64EndRecord(quint64 entries)
{
    return QByteArray("PK\x06\x06") + le64(44) + le16(45) + le16(45) + le32(0) + le32(0) + le64(entries) +
           le64(entries) + le64(0) + le64(0);
}

QByteArray zip64Locator(quint64 recordAt)
{
    return QByteArray("PK\x06\x07") + le32(0) + le64(recordAt) + le32(1);
}

// Entries and a directory, as far as the count is concerned.
const QByteArray Body(300, 'x');

QByteArray withZip64(quint64 entries, int endEntries, quint64 recordAt = Body.size())
{
    return Body + zip64EndRecord(entries) + zip64Locator(recordAt) + endRecord(endEntries);
}

std::optional<quint64> declared(const QByteArray &file)
{
    return ZipReader::declaredEntries(file.size(), [&file](qint64 offset, qint64 length) {
        return file.mid(offset, length);
    });
}

TEST(ZipDeclaredEntries, IsTheLargestCountOfTheEndRecords)
{
    const struct
    {
        const char *name;
        QByteArray file;
        std::optional<quint64> entries;
    } cases[] = {
        {"plain end record", Body + endRecord(3), 3},
        {"end record and comment", Body + endRecord(7, "una lezione"), 7},
        {"zip64 count of a million", withZip64(1000000, Zip64Marker), 1000000},
        {"zip64 count behind a small one", withZip64(1000000, 5), 1000000},
        {"a larger count in the comment", Body + endRecord(2, endRecord(60000)), 60000},
        {"zip64 locator pointing past the end", withZip64(1000000, 9, 1 << 30), 9},
        {"zip64 locator pointing at no record", withZip64(1000000, 9, 10), 9},
        {"no end record", Body, std::nullopt},
        {"end record cut short", Body + endRecord(3).left(12), std::nullopt},
        {"nothing", QByteArray(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(declared(c.file), c.entries) << c.name;
}
}
