#pragma once
#include <QString>

// What becomes of an existing word's voice when another takes its place.
enum class ReplacedVoice {
    // A new voice, or the renamed word's own, takes the place of the old one.
    Replaced,
    // The word keeps the voice it has.
    Kept,
    // The word has no voice, and none comes.
    None,
};

// The question put to the teacher before an existing word is replaced, saying
// exactly what goes.
QString replaceQuestion(const QString &word, ReplacedVoice voice);
