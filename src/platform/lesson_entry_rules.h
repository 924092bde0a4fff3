#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// What a lesson file may hold, each rule a pure function of names and bytes.

// A lesson file holds at most this many files; an archive of more is refused unread.
inline constexpr int MaxLessonFiles = 4000;
// All the files of a lesson together, uncompressed.
inline constexpr qint64 MaxLessonBytes = 2LL * 1024 * 1024 * 1024;
// Longest file or lesson name, in bytes, that every file system takes.
inline constexpr int MaxNameBytes = 255;

enum class LessonFileKind { Picture, Recording };

// A picture LEFT-RIGHT.ext in a format the game reads (Italian letters split
// once by a separator, or a whole word), or a recording WORD.wav or WORD.wave;
// nothing for any other name: hidden, a path, other characters, other extensions.
std::optional<LessonFileKind> lessonFileKind(const QString &name);

// A lesson's folder name: shown text without path separators, control characters
// or a leading dot, short enough for the file system.
bool isLessonName(const QString &name);

// Whether bytes are name's own spelling on a disk: UTF-8, or Windows-1252.
bool isSpellingOf(const QByteArray &bytes, const QString &name);

// The word a file belongs to, in lower case and without the separator
// ("gatto" for GAT-TO.gif and GATTO.wav), which ties a recording to its picture.
QString lessonFileWord(const QString &name);

// Why a lesson's picture would not be shown by the game, in Italian: what its
// bytes declare (damaged, too many pixels, too many notes), then whether the
// game's own loader draws anything of it; empty when it would be shown.
QString pictureRefusal(const QByteArray &bytes, const QString &name);
