"""The five lessons of the Italian reading progression, and the lesson a word's syllables place it in.

A word's features come from its split by Italian spelling (sillabe.py):
- a hard sound, letters read together as one sound: CH, GH (CHIA-VE), GN (GNO-MO), GL before I
  (A-GLIO), SC before E or I (PE-SCE), C and G before E or I (BI-CI), QU (QUA-DRO);
- a double: a syllable closed by the consonant the next one opens with, C before Q included (GAT-TO);
- a group of consonants: two consonant sounds side by side in a syllable (CA-PRA, PA-STA), or a
  syllable closed by a consonant that is not half of a double (POR-TA, RO-BOT);
- a diphthong, two vowels in one syllable (UO-VO), or a vowel alone as a syllable (A-PE).
A word with none is made of simple open syllables (CA-SA).

Precedence: a word goes to the last of the lessons 2 to 4 whose feature it has, as a child reads
it once every one of them is taught (SVE-GLIA, a group and a hard sound, to the groups).
Diphthongs and lone vowels decide only for a word with nothing else: their letters keep their own
sounds, so they are no stumbling block in a word another lesson teaches (A-GLIO stays with the
hard sounds, FIOC-CO with the doubles).
"""

import unicodedata

import sillabe

SIMPLE, DOUBLES, HARD_SOUNDS, GROUPS, VOWELS = 1, 2, 3, 4, 5
NAMES = {
    SIMPLE: "1 Sillabe semplici",
    DOUBLES: "2 Doppie",
    HARD_SOUNDS: "3 Suoni difficili",
    GROUPS: "4 Gruppi di consonanti",
    VOWELS: "5 Dittonghi e vocali",
}
# The lessons a word's features choose among, the later winning.
BY_PRECEDENCE = (DOUBLES, HARD_SOUNDS, GROUPS)

# Consonants read as one sound, longest first; a trailing vowel set means "only before these".
FRONT = set("EIÈÉÌÍ")
_ONE_SOUND = (("SC", FRONT), ("CH", None), ("GH", None), ("GN", None), ("GL", set("IÌÍ")), ("QU", None))
# Where the I after them only marks the sound before another vowel (CIA, GIO, SCIA, GLIO).
_MARKED_BY_I = {"C", "G", "SC", "GL"}
_MARKER = set("IÌÍ")


def _is_vowel(token):
    return token in sillabe.VOWELS


def _tokens(syllable):
    """The syllable as consonant sounds and vowels, with whether any of its sounds is a hard one."""
    out, hard, i = [], False, 0
    while i < len(syllable):
        for letters, before in _ONE_SOUND:
            after = syllable[i + len(letters):i + len(letters) + 1]
            if syllable.startswith(letters, i) and (before is None or after in before):
                token = letters
                break
        else:
            token = syllable[i]
        i += len(token)
        if token in ("C", "G") and syllable[i:i + 1] in FRONT:
            hard = True
        elif len(token) > 1:
            hard = True
        if token in _MARKED_BY_I and syllable[i:i + 1] in _MARKER and _is_vowel(syllable[i + 1:i + 2]):
            i += 1
        out.append(token)
    return out, hard


def features(word):
    """The lessons whose feature the word has, as a set of lesson numbers (empty for simple syllables).
    Raises ValueError for a text that is not a word of letters."""
    parts = sillabe.syllables(unicodedata.normalize("NFC", word.upper()))
    found = set()
    split = [_tokens(p) for p in parts]
    for n, (tokens, hard) in enumerate(split):
        if hard:
            found.add(HARD_SOUNDS)
        vowels = [_is_vowel(t) for t in tokens]
        if all(vowels) or any(a and b for a, b in zip(vowels, vowels[1:])):
            found.add(VOWELS)
        if any(not a and not b for a, b in zip(vowels, vowels[1:])):
            found.add(GROUPS)
        if not vowels[-1]:
            following = parts[n + 1] if n + 1 < len(parts) else ""
            last = tokens[-1][-1]
            if following[:1] == last or (last == "C" and following[:1] == "Q"):
                found.add(DOUBLES)
            else:
                found.add(GROUPS)
    return found


def lesson_of(found):
    """The lesson for a word with these features: the later of lessons 2 to 4 it has, else
    the diphthongs' and vowels' when it has that feature, else the simple syllables'."""
    chosen = [n for n in BY_PRECEDENCE if n in found]
    if chosen:
        return chosen[-1]
    return VOWELS if VOWELS in found else SIMPLE


def lesson(word, override=None):
    """The lesson number a word stands in: the one its override names, else the one its syllables give."""
    return override if override is not None else lesson_of(features(word))


def folder_for(word, overrides):
    """The lesson folder a word belongs in, overrides mapping words in capitals to lesson numbers;
    None for a name that is no word of letters."""
    word = unicodedata.normalize("NFC", word.upper())
    try:
        return NAMES[lesson(word, overrides.get(word))]
    except ValueError:
        return None
