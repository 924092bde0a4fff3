"""The word list the bundled collection is made from: one word a line, its name, its emoji,
and the mark «scritta» for a picture that carries its syllables drawn inside; then, under the
heading [lezioni], a table of words whose lesson is chosen by hand: NAME LESSON-NUMBER."""

from dataclasses import dataclass

import lessons
from naming import SEPARATOR, whole_word

DRAWN_MARK = "scritta"
LESSONS_HEADING = "[lezioni]"


@dataclass(frozen=True)
class Entry:
    name: str
    emoji: str
    drawn: bool
    # The lesson number the table chooses, or None for the one the syllables give.
    override: int | None = None

    @property
    def syllables(self):
        return self.name.split(SEPARATOR)

    @property
    def word(self):
        return whole_word(self.name)

    @property
    def picture_stem(self):
        """A picture with drawn syllables is named by the bare word, so the game adds no captions."""
        return self.word if self.drawn else self.name

    @property
    def lesson(self):
        return lessons.lesson(self.word, self.override)

    @property
    def lesson_folder(self):
        return lessons.NAMES[self.lesson]


def _entry(number, line, fields):
    if len(fields) not in (2, 3) or (len(fields) == 3 and fields[2] != DRAWN_MARK):
        raise ValueError(f"riga {number}: attesi NOME EMOJI [{DRAWN_MARK}], trovato {line!r}")
    if fields[0].count(SEPARATOR) != 1:
        raise ValueError(f"riga {number}: {fields[0]} deve avere due sillabe divise da {SEPARATOR}")
    return Entry(fields[0], fields[1], len(fields) == 3)


def _override(number, line, fields, entries):
    """The entry with its lesson chosen by the table: only a lesson whose feature the word has,
    and not the one its syllables give already."""
    if len(fields) != 2 or not fields[1].isdigit() or int(fields[1]) not in lessons.NAMES:
        raise ValueError(f"riga {number}: attesi NOME e il numero di una lezione "
                         f"da 1 a {len(lessons.NAMES)}, trovato {line!r}")
    name, chosen = fields[0], int(fields[1])
    if name not in entries:
        raise ValueError(f"riga {number}: {name} non è nell'elenco")
    entry = entries[name]
    if entry.override is not None:
        raise ValueError(f"riga {number}: la lezione di {name} è già scelta")
    found = lessons.features(entry.word)
    if lessons.lesson_of(found) == chosen:
        raise ValueError(f"riga {number}: le sillabe mettono già {name} nella lezione {chosen}")
    if chosen not in found:
        raise ValueError(f"riga {number}: {name} non ha nulla di ciò che insegna la lezione {chosen}")
    return Entry(entry.name, entry.emoji, entry.drawn, chosen)


def parse(text):
    entries = {}
    in_table = False
    for number, line in enumerate(text.splitlines(), 1):
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        if fields == [LESSONS_HEADING]:
            in_table = True
        elif in_table:
            entries[fields[0]] = _override(number, line, fields, entries)
        elif fields[0] in entries:
            raise ValueError(f"riga {number}: {fields[0]} è già nell'elenco")
        else:
            entries[fields[0]] = _entry(number, line, fields)
    return list(entries.values())


def read(path):
    with open(path, encoding="utf-8") as f:
        return parse(f.read())


def overrides(entries):
    """The table's choices, as words in capitals to lesson numbers."""
    return {e.word.upper(): e.override for e in entries if e.override is not None}
