#pragma once
#include "game/words.h"

#include <QString>
#include <QStringList>
#include <optional>

// Italian spelling's split of a word into syllables, the rule a teacher's new
// word is proposed its name by (the collection maker follows the same rule):
// - a consonant between vowels goes with the next vowel (CA-NE, A-PE);
// - a doubled consonant splits, CQ and C + CH included (GAT-TO, AC-QUA, OC-CHIO);
// - consonants that can begin an Italian word stay with the next vowel: a stop,
//   F or V before L or R (CA-PRA), S before any of those (PA-STA), GN (CI-GNO);
//   any other group leaves its first consonant to the vowel before (FUN-GO);
// - CH and GH are one consonant (CHIA-VE); the I of CI, GI, SCI, GLI before a
//   vowel only marks the sound, so it joins that vowel (FO-GLIA, A-SCIA);
// - I or U next to another vowel forms a diphthong with it (UO-VO, SE-DIA),
//   A, E and O side by side fall apart (BO-A), and I or U between two vowels
//   begins the second syllable (NO-IA).

// Every syllable, in capitals; nothing when the text is not a word of letters
// of the Latin alphabet and accented vowels alone.
std::optional<QStringList> spellingSyllables(const QString &word);

// The split into two syllables, in capitals, or nothing when the word has not
// two. Where stress alone parts a diphthong (ZI-O, DU-E) spelling cannot tell,
// so a word that would otherwise be one syllable splits at its first pair of
// vowels.
std::optional<Syllables> proposeSyllables(const QString &word);
