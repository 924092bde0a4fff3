"""Tests of the Italian syllable split, and of every name in the bundled word list against it."""

import os
import sys

ROOT = os.environ.get("SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "collection"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import runner  # noqa: E402
import sillabe  # noqa: E402
import wordlist  # noqa: E402

# (rule shown, word, its split as Italian spelling writes it)
TWO_SYLLABLE_CASES = [
    ("consonant between vowels goes right", "CANE", "CA-NE"),
    ("consonant between vowels goes right", "LUPO", "LU-PO"),
    ("vowel alone", "APE", "A-PE"),
    ("vowel alone", "UVA", "U-VA"),
    ("vowel alone before GL", "AGLIO", "A-GLIO"),
    ("vowel alone before SC", "ASCIA", "A-SCIA"),
    ("double consonant splits", "GATTO", "GAT-TO"),
    ("double consonant splits", "PIZZA", "PIZ-ZA"),
    ("double consonant splits", "MUCCA", "MUC-CA"),
    ("CQ splits like a double", "ACQUA", "AC-QUA"),
    ("C before CH splits like a double", "OCCHIO", "OC-CHIO"),
    ("C before CH splits like a double", "SPECCHIO", "SPEC-CHIO"),
    ("stop before R stays together", "CAPRA", "CA-PRA"),
    ("stop before R stays together", "LIBRO", "LI-BRO"),
    ("stop before R stays together", "QUADRO", "QUA-DRO"),
    ("stop before L stays together", "CICLO", "CI-CLO"),
    ("F before L stays together at the start", "FLAUTO", "FLAU-TO"),
    ("group that begins no word splits", "FUNGO", "FUN-GO"),
    ("group that begins no word splits", "PORTA", "POR-TA"),
    ("group that begins no word splits", "ORSO", "OR-SO"),
    ("group that begins no word splits", "VOLPE", "VOL-PE"),
    ("group that begins no word splits", "RITMO", "RIT-MO"),
    ("S and the group after it go right", "MOSTRO", "MO-STRO"),
    ("three consonants: the first goes left", "DENTRO", "DEN-TRO"),
    ("S and consonant go right", "PASTA", "PA-STA"),
    ("S and consonant go right", "CASCO", "CA-SCO"),
    ("S and consonant go right", "VASCA", "VA-SCA"),
    ("S and consonant go right", "MOSCA", "MO-SCA"),
    ("S before CH goes right", "FISCHIO", "FI-SCHIO"),
    ("SC before E is one sound", "PESCE", "PE-SCE"),
    ("SCI before a vowel is one sound", "SCIMMIA", "SCIM-MIA"),
    ("GN begins a word", "GNOMO", "GNO-MO"),
    ("GN stays together", "CIGNO", "CI-GNO"),
    ("GN stays together", "RAGNO", "RA-GNO"),
    ("GN stays together", "LEGNO", "LE-GNO"),
    ("GLI before a vowel stays together", "FOGLIA", "FO-GLIA"),
    ("GLI before a vowel stays together", "SVEGLIA", "SVE-GLIA"),
    ("GLI before a vowel stays together", "FIGLIO", "FI-GLIO"),
    ("GLI before a vowel stays together", "MOGLIE", "MO-GLIE"),
    ("CH is one consonant", "CHIAVE", "CHIA-VE"),
    ("GH is one consonant", "GHIRO", "GHI-RO"),
    ("CH after N", "GRANCHIO", "GRAN-CHIO"),
    ("diphthong IA", "SEDIA", "SE-DIA"),
    ("diphthong IO", "FIORE", "FIO-RE"),
    ("diphthong IE", "PIEDE", "PIE-DE"),
    ("diphthong UO", "UOVO", "UO-VO"),
    ("diphthong UO", "CUORE", "CUO-RE"),
    ("diphthong AU", "AUTO", "AU-TO"),
    ("diphthong AI", "ZAINO", "ZAI-NO"),
    ("diphthong IU", "PIUMA", "PIU-MA"),
    ("U after Q", "SQUALO", "SQUA-LO"),
    ("U after G before a vowel", "LINGUA", "LIN-GUA"),
    ("I after C before a vowel", "DOCCIA", "DOC-CIA"),
    ("I after G before a vowel", "GIOCO", "GIO-CO"),
    ("two of A, E, O fall apart", "BOA", "BO-A"),
    ("two of A, E, O fall apart", "CIAO", "CIA-O"),
    ("I between vowels begins the second syllable", "NOIA", "NO-IA"),
    ("I between vowels begins the second syllable", "GIOIA", "GIO-IA"),
    ("stressed I apart, the only way to two", "ZIO", "ZI-O"),
    ("stressed U apart, the only way to two", "DUE", "DU-E"),
    ("closing consonant", "CAMION", "CA-MION"),
    ("closing consonant", "ROBOT", "RO-BOT"),
    ("closing consonant", "CACTUS", "CAC-TUS"),
    ("accented vowel", "CAFFÈ", "CAF-FÈ"),
    ("accented vowel", "PERCHÉ", "PER-CHÉ"),
    ("small letters", "gatto", "GAT-TO"),
]

# (why, word)
NOT_TWO_CASES = [
    ("one syllable", "TRE"),
    ("one syllable", "SPORT"),
    ("one syllable, no vowels side by side", "BLU"),
    ("three syllables", "CASTELLO"),
    ("three syllables", "MACCHINA"),
    ("three syllables, two of A, E, O", "POETA"),
    ("three syllables, I between vowels", "AIUTO"),
    ("four syllables", "AEREO"),
    ("no vowel", "BRR"),
]

# (why, text)
REFUSED_CASES = [
    ("empty", ""),
    ("blank", "   "),
    ("digit", "G4TTO"),
    ("hyphen", "GAT-TO"),
    ("space inside", "GAT TO"),
    ("apostrophe", "L'APE"),
    ("letter of another alphabet", "ΓΑΤΤΟ"),
]

# (word, every syllable) for words of more than two syllables
SYLLABLES_CASES = [
    ("CASTELLO", ["CA", "STEL", "LO"]),
    ("MACCHINA", ["MAC", "CHI", "NA"]),
    ("ALBERO", ["AL", "BE", "RO"]),
    ("POETA", ["PO", "E", "TA"]),
    ("AEREO", ["A", "E", "RE", "O"]),
    ("AIUTO", ["A", "IU", "TO"]),
    ("MASCHERA", ["MA", "SCHE", "RA"]),
    ("CONIGLIO", ["CO", "NI", "GLIO"]),
]


def test_two_syllable_splits():
    assert len(TWO_SYLLABLE_CASES) >= 40
    for rule, word, split in TWO_SYLLABLE_CASES:
        got = sillabe.two_syllables(word)
        assert got == tuple(split.split("-")), (rule, word, got)


def test_words_without_two_syllables_have_no_split():
    for why, word in NOT_TWO_CASES:
        got = sillabe.two_syllables(word)
        assert got is None, (why, word, got)


def test_text_that_is_no_word_is_refused():
    for why, text in REFUSED_CASES:
        for split in (sillabe.syllables, sillabe.two_syllables):
            try:
                split(text)
            except ValueError:
                continue
            raise AssertionError(f"{why}: {text!r} accepted by {split.__name__}")


def test_every_syllable_of_longer_words():
    for word, expected in SYLLABLES_CASES:
        got = sillabe.syllables(word)
        assert got == expected, (word, got)


def test_bundled_word_list_splits_by_the_rules():
    entries = wordlist.read(os.path.join(ROOT, "tools", "words.txt"))
    wrong = [(e.name, sillabe.two_syllables(e.word)) for e in entries
             if sillabe.two_syllables(e.word) != tuple(e.syllables)]
    assert entries and not wrong, wrong


if __name__ == "__main__":
    runner.run(globals())
