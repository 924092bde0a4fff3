#pragma once
#include "platform/file_names.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// A recording larger than this is not a spoken word; it is refused unread.
inline constexpr qint64 kMaxWavFileBytes = kMaxCollectionFileBytes;

// The whole file, read once; nothing for a missing or unreadable path, a
// folder, or a file over the size limit.
std::optional<QByteArray> readWavFile(const QString &path);

// Whether the image, no larger than a file may be, is a RIFF WAVE whose chunks, up to a non-empty "data"
// chunk after a "fmt " chunk, all lie inside the bytes present. The decoder
// trusts chunk sizes when it allocates, so nothing else reaches it.
bool hasTrustworthyChunks(const QByteArray &image);
