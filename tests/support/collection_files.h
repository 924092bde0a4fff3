#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <map>

// Files of a word collection made for tests, and the folder as bytes on disk.
namespace CollectionFiles {
// A RIFF WAVE of 16-bit mono PCM: frames samples of a square wave whose level
// is set by seed, so that two recordings made with different seeds differ.
QByteArray pcmWav(int frames, int seed = 1);
// A WAV whose header is cut: "RIFF", a size, "WAVE" and a "fmt " chunk that
// claims more bytes than the file holds.
QByteArray brokenWav();
// A well-formed WAV in a format the game's decoder does not know (MPEG audio).
QByteArray mpegWav();

// Writes the bytes to the path, the path taken as bytes (a name in any encoding).
bool put(const QByteArray &path, const QByteArray &bytes);

// Every entry of a folder by its name's bytes, hidden ones included, with the
// bytes of each regular file; anything else (a folder, a link, a pipe) is
// marked NotAFile, never followed nor read.
using Snapshot = std::map<QByteArray, QByteArray>;
inline const QByteArray NotAFile("<not a file>");
Snapshot snapshot(const QByteArray &folder);
inline Snapshot snapshot(const QString &folder)
{
    return snapshot(QFile::encodeName(folder));
}
}
