"""Italian spelling's split of a word into syllables, and the two-syllable split the collection names pictures by.

The rules are those of Italian spelling, not of pronunciation:
- a consonant between vowels goes with the next vowel (CA-NE, A-PE);
- a doubled consonant splits, CQ and C + CH included (GAT-TO, AC-QUA, OC-CHIO), as no word begins so;
- a group of consonants that can begin an Italian word stays whole with the next vowel: a stop or F or V
  before L or R (CA-PRA), S before any of those (PA-STA, CA-SCO), GN (CI-GNO); any other group
  leaves its first consonant to the vowel before (FUN-GO, POR-TA);
- CH and GH are one consonant (CHIA-VE), and the I of CI, GI, SCI, GLI before a vowel only marks
  the sound, so it joins that vowel (FO-GLIA, A-SCIA);
- I or U next to another vowel forms a diphthong with it (UO-VO, SE-DIA, FIO-RE), while A, E and O
  side by side fall in two syllables (BO-A); I or U between two vowels begins the second (NO-IA).
Where stress alone makes a diphthong two syllables (ZI-O, DU-E), spelling cannot tell; so a word
that would otherwise be a single syllable is split at its first pair of vowels.
"""

import unicodedata

STRONG = set("AEOÀÈÉÒÓ")
WEAK = set("IUÌÍÙÚ")
VOWELS = STRONG | WEAK
# The Latin alphabet, foreign letters included (KIWI, YOGURT), and the accented vowels.
LETTERS = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ") | VOWELS
# Stops and F, V that, followed by L or R, begin Italian words (PRATO, BLU, VRENZOLO).
BEFORE_LIQUID = set("BCDFGPTV")
LIQUIDS = set("LR")
# Letters H joins into one consonant: CH and GH.
BEFORE_H = set("CG")


def _letters(word):
    word = unicodedata.normalize("NFC", word.strip().upper())
    if not word or not set(word) <= LETTERS:
        raise ValueError(f"«{word}» non è una parola di sole lettere")
    return word


def _tokens(word):
    """The word as a list of letters, CH and GH kept as one consonant."""
    out = []
    for c in word:
        if c == "H" and out and out[-1] in BEFORE_H:
            out[-1] += c
        else:
            out.append(c)
    return out


def _is_vowel(token):
    return token in VOWELS


def _begins_a_word(group):
    """True when the consonants can begin an Italian word, so spelling keeps them together."""
    if len(group) <= 1:
        return True
    if group[0] == "S":
        rest = group[1:]
        return rest[0] != "S" and _begins_a_word(rest)
    if len(group) == 2:
        first, second = group
        return (first in BEFORE_LIQUID and second in LIQUIDS) or group == ["G", "N"]
    return False


def _consonants_left(group):
    """How many consonants between two vowels stay with the vowel before. No word begins with
    a doubled consonant, CQ or CCH, so these split like any group that begins no word."""
    # A single consonant begins a word, so there is always an answer.
    return next(left for left in range(len(group)) if _begins_a_word(group[left:]))


def _vowel_breaks(vowels):
    """Where a run of vowels splits into syllables, as positions in the run."""
    breaks = []
    for i in range(1, len(vowels)):
        before, here = vowels[i - 1], vowels[i]
        between_vowels = before in STRONG and i + 1 < len(vowels)
        if before in STRONG and here in STRONG or here in WEAK and between_vowels:
            breaks.append(i)
    return breaks


def syllables(word):
    """The word split into syllables by Italian spelling, as a list of strings in capitals."""
    tokens = _tokens(_letters(word))
    # Runs of vowels and of consonants, in order.
    runs = []
    for t in tokens:
        if runs and _is_vowel(runs[-1][0]) == _is_vowel(t):
            runs[-1].append(t)
        else:
            runs.append([t])
    out = [""]
    seen_vowel = False
    for n, run in enumerate(runs):
        if _is_vowel(run[0]):
            last = 0
            for b in _vowel_breaks(run):
                out[-1] += "".join(run[last:b])
                out.append("")
                last = b
            out[-1] += "".join(run[last:])
            seen_vowel = True
        elif not seen_vowel or n == len(runs) - 1:
            out[-1] += "".join(run)
        else:
            left = _consonants_left(run)
            out[-1] += "".join(run[:left])
            out.append("".join(run[left:]))
    return out


def _first_vowel_pair(word):
    tokens = _tokens(word)
    at = 0
    for a, b in zip(tokens, tokens[1:]):
        at += len(a)
        if _is_vowel(a) and _is_vowel(b):
            return at
    return None


def two_syllables(word):
    """The word's split into two syllables, as (first, second), or None when it has not two."""
    word = _letters(word)
    found = syllables(word)
    if len(found) == 2:
        return found[0], found[1]
    if len(found) == 1:
        at = _first_vowel_pair(word)
        if at is not None:
            return word[:at], word[at:]
    return None
