#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// File names on the disk are bytes. A collection copied from an older system
// may hold names in Windows-1252, which Qt's own file classes, reading every
// name as UTF-8, can neither list nor open. These helpers list and open such
// names by their bytes, and show them decoded as Windows-1252.

// No picture or recording of a collection is larger; bigger files are refused unread.
inline constexpr qint64 kMaxCollectionFileBytes = 64 * 1024 * 1024;

// A name that is valid UTF-8 is read as UTF-8, any other as Windows-1252.
QString decodeFileName(const QByteArray &bytes);

// The bytes of the file a path names: its UTF-8 form when that exists, else
// the form with its last part in Windows-1252 when that exists, else UTF-8.
QByteArray fileSystemPath(const QString &path);

// The whole of an ordinary file found by fileSystemPath; nothing for a missing
// or unreadable path, anything but an ordinary file, or a file over maxBytes.
std::optional<QByteArray> readListedFile(const QString &path, qint64 maxBytes);
