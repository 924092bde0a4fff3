#pragma once
#include "platform/picture_integrity.h"

#include <QByteArray>
#include <vector>

// Small pictures made in memory that the game would never show, and a few it
// would: notes beyond the limits (stored, or bombs that inflate), too few rows,
// frames larger than their canvas, a metafile that draws nothing.
namespace HostilePictures {
// A chunk of a PNG: length, type, body, checksum.
QByteArray pngChunk(const QByteArray &type, const QByteArray &body);
// The PNG with chunks put right after its header chunk.
QByteArray withChunks(const QByteArray &png, const QByteArray &chunks);
// zlib data of that many zeros, made a piece at a time.
QByteArray deflatedZeros(qint64 count);
// A small opaque PNG.
QByteArray smallPng();

struct Case
{
    const char *name;
    // The name it has in a lesson.
    const char *fileName;
    QByteArray bytes;
    // What its structure tells; None for a picture refused only because it draws nothing.
    PictureFault fault;
    // Whether the game would show it.
    bool shown;
};

// Every case of the table; the shown ones are the near misses that must pass.
std::vector<Case> cases();
}
