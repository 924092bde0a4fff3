#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Text of metafile records: bytes in the font's character set, or UTF-16.
struct TextPiece
{
    QString text;   // one character (or a surrogate pair)
    int firstUnit;  // index of its first byte or UTF-16 unit, for the advance array
    int unitCount;
};

bool isSymbolFace(const QString &face);
// Decodes bytes in a Windows character set; Symbol faces map to Unicode symbols.
QList<TextPiece> decodeCharsetText(const QByteArray &bytes, int charset, bool symbolFace);
QList<TextPiece> decodeUtf16Text(const QList<char16_t> &units, bool symbolFace);
