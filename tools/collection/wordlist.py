"""The word list the bundled collection is made from: one word a line, its name, its emoji,
and the mark «scritta» for a picture that carries its syllables drawn inside."""

from dataclasses import dataclass

from naming import SEPARATOR, whole_word

DRAWN_MARK = "scritta"


@dataclass(frozen=True)
class Entry:
    name: str
    emoji: str
    drawn: bool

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


def parse(text):
    entries = []
    for number, line in enumerate(text.splitlines(), 1):
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        if len(fields) not in (2, 3) or (len(fields) == 3 and fields[2] != DRAWN_MARK):
            raise ValueError(f"riga {number}: attesi NOME EMOJI [{DRAWN_MARK}], trovato {line!r}")
        if fields[0].count(SEPARATOR) != 1:
            raise ValueError(f"riga {number}: {fields[0]} deve avere due sillabe divise da {SEPARATOR}")
        entries.append(Entry(fields[0], fields[1], len(fields) == 3))
    return entries


def read(path):
    with open(path, encoding="utf-8") as f:
        return parse(f.read())
