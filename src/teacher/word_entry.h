#pragma once
#include "game/words.h"

#include <QString>
#include <optional>

// What a teacher types for a new word, and the names its files take.

// The typed word in capitals (trimmed, upper case by the user's locale), or
// nothing with *why (Italian) when it is empty or holds anything but letters of
// the Italian alphabet: A to Z and the accented vowels À È É Ì Í Ò Ó Ù Ú, in
// either case. A noun after its article (L'APE, IL CANE) is refused with a
// reason that says to leave the article out.
std::optional<QString> italianWord(const QString &typed, QString *why);

// LEFT + separator + RIGHT + "." + extension, the extension in lower case.
QString pictureFileName(const Syllables &syllables, const QString &separator, const QString &extension);

// The name a collection's praise is made with.
inline constexpr char PraiseFileName[] = "COMPLIMENTI.WAV";

// WORD.wav, the recording the game speaks for the word.
QString recordingFileName(const QString &word);
