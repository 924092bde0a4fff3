#pragma once
#include "platform/recording_rules.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// A recording larger than this is not a spoken word; it is refused unread.
inline constexpr qint64 kMaxWavFileBytes = MaxRecordingBytes;

// The whole file, read once; nothing for a missing or unreadable path, a
// folder, or a file over the size limit.
std::optional<QByteArray> readWavFile(const QString &path);

// The image, no larger than a file may be, as the decoder can take it: a RIFF
// WAVE with a "fmt " chunk and then a "data" chunk, every size in its header
// matching the bytes present. Recordings written through a pipe (sizes 0 or
// beyond the file) or cut short keep the whole sample frames they hold. Nothing
// when there is no format, no whole chunk before the samples, or no sample.
// The decoder trusts chunk sizes when it allocates, so nothing else reaches it.
std::optional<QByteArray> playableWav(QByteArray image);
