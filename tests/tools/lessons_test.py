"""Tests of the lesson a word's syllables place it in, of the word list's table of lessons chosen by
hand, and of the bundled word list's five lessons."""

import collections
import os
import sys

ROOT = os.environ.get("SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "collection"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import lessons  # noqa: E402
import runner  # noqa: E402
import wordlist  # noqa: E402

S, D, H, G, V = lessons.SIMPLE, lessons.DOUBLES, lessons.HARD_SOUNDS, lessons.GROUPS, lessons.VOWELS
MIN_LESSON_WORDS = 15

# (what the case shows, word, its features, its lesson)
FEATURE_CASES = [
    ("open syllables", "CASA", set(), S),
    ("open syllables", "LUNA", set(), S),
    ("C and G before A, O, U keep their plain sound", "GUFO", set(), S),
    ("double", "GATTO", {D}, D),
    ("CQ is a double", "ACQUA", {D, H}, H),
    ("CH", "CHIAVE", {H, V}, H),
    ("GH", "GHIRO", {H}, H),
    ("GN", "GNOMO", {H}, H),
    ("GL before I, and a vowel alone", "AGLIO", {H, V}, H),
    ("SC before E", "PESCE", {H}, H),
    ("C before I", "BICI", {H}, H),
    ("G before E", "GELO", {H}, H),
    ("the I of CI before a vowel marks the sound, no diphthong", "CIELO", {H}, H),
    ("the I of GI before a vowel marks the sound, no diphthong", "GIOCO", {H}, H),
    ("QU", "QUADRO", {H, G}, G),
    ("stop before R", "CAPRA", {G}, G),
    ("S before a stop", "PASTA", {G}, G),
    ("SC before A is S and C", "MOSCA", {G}, G),
    ("GL before another vowel is G and L", "GLOBO", {G}, G),
    ("a syllable closed by a consonant", "PORTA", {G}, G),
    ("a word closed by a consonant", "ROBOT", {G}, G),
    ("diphthong", "UOVO", {V}, V),
    ("diphthong", "SEDIA", {V}, V),
    ("vowel alone", "APE", {V}, V),
    ("vowels in two syllables are no diphthong", "BOA", {V}, V),
    ("accented letters", "CAFFÈ", {D}, D),
    # Precedence: the last of the doubles, the hard sounds and the groups.
    ("double and hard sound", "GHIACCIO", {D, H, V}, H),
    ("double, hard sound and group", "SPECCHIO", {D, H, G, V}, G),
    ("double and group", "STELLA", {D, G}, G),
    ("hard sound and group", "SVEGLIA", {H, G}, G),
    # A diphthong or a lone vowel decides only alone.
    ("double and diphthong", "FIOCCO", {D, V}, D),
    ("group and diphthong", "FLAUTO", {G, V}, G),
    ("lowercase", "gatto", {D}, D),
]


def test_features_and_lesson():
    for title, word, features, lesson in FEATURE_CASES:
        assert lessons.features(word) == features, (title, word, lessons.features(word))
        assert lessons.lesson_of(features) == lesson, (title, word, lessons.lesson_of(features))
        assert lessons.lesson(word) == lesson, (title, word)


def test_override_wins():
    assert lessons.lesson("FLAUTO", V) == V
    assert lessons.lesson("FLAUTO", None) == G


def test_folder_for():
    cases = [("GATTO", {}, "2 Doppie"), ("gatto", {}, "2 Doppie"), ("FLAUTO", {"FLAUTO": V}, "5 Dittonghi e vocali"),
             ("flauto", {"FLAUTO": V}, "5 Dittonghi e vocali"), ("FLAUTO", {}, "4 Gruppi di consonanti"),
             ("SCO-IAT-TOLO", {}, None), ("G4TTO", {}, None)]
    for word, table, folder in cases:
        assert lessons.folder_for(word, table) == folder, (word, lessons.folder_for(word, table))


def test_lesson_names_are_numbered_in_order():
    assert list(lessons.NAMES) == [1, 2, 3, 4, 5]
    for number, name in lessons.NAMES.items():
        assert name.startswith(f"{number} "), name


WORDS = "GAT-TO 🐱\nFLAU-TO 🪈\nCA-NE 🐶\n"

# (what the case shows, the table under the heading, the error or None with each word's lesson)
TABLE_CASES = [
    ("no table", "", None, {"GATTO": D, "FLAUTO": G, "CANE": S}),
    ("a lesson whose feature the word has", "[lezioni]\nFLAU-TO 5  # AU\n", None, {"GATTO": D, "FLAUTO": V}),
    ("a word not in the list", "[lezioni]\nPA-NE 5\n", "PA-NE non è nell'elenco", None),
    ("no lesson number", "[lezioni]\nFLAU-TO\n", "attesi NOME e il numero", None),
    ("no such lesson", "[lezioni]\nFLAU-TO 6\n", "attesi NOME e il numero", None),
    ("a number that is no number", "[lezioni]\nFLAU-TO cinque\n", "attesi NOME e il numero", None),
    ("the lesson the syllables give", "[lezioni]\nGAT-TO 2\n", "le sillabe mettono già", None),
    ("a lesson whose feature the word lacks", "[lezioni]\nGAT-TO 4\n", "non ha nulla di ciò che insegna", None),
    ("simple syllables for a word that has more", "[lezioni]\nGAT-TO 1\n", "non ha nulla di ciò che insegna", None),
    ("twice", "[lezioni]\nFLAU-TO 5\nFLAU-TO 5\n", "la lezione di FLAU-TO è già scelta", None),
]


def test_word_list_table_of_lessons():
    for title, table, error, placed in TABLE_CASES:
        try:
            entries = wordlist.parse(WORDS + table)
        except ValueError as e:
            assert error and error in str(e), (title, str(e))
            continue
        assert error is None, (title, "accepted")
        got = {e.word: e.lesson for e in entries}
        assert {w: got[w] for w in placed} == placed, (title, got)
        assert {e.word: e.lesson_folder for e in entries}["GATTO"] == "2 Doppie", title


def test_word_list_refuses_a_name_twice():
    try:
        wordlist.parse("GAT-TO 🐱\nGAT-TO 🐈\n")
    except ValueError as e:
        assert "riga 2" in str(e), str(e)
    else:
        raise AssertionError("accepted a name twice")


def test_bundled_word_list_fills_every_lesson():
    entries = wordlist.read(os.path.join(ROOT, "tools", "words.txt"))
    counts = collections.Counter(e.lesson for e in entries)
    assert sorted(counts) == sorted(lessons.NAMES), counts
    for lesson, count in counts.items():
        assert count >= MIN_LESSON_WORDS, (lessons.NAMES[lesson], count)
    # The examples the progression is taught by stand in their lessons.
    placed = {e.word: e.lesson for e in entries}
    for word, lesson in [("CASA", S), ("LUNA", S), ("GATTO", D), ("CHIAVE", H), ("AGLIO", H), ("PESCE", H),
                         ("CAPRA", G), ("UOVO", V), ("APE", V)]:
        assert placed[word] == lesson, word


if __name__ == "__main__":
    runner.run(globals())
