"""Checks a picture folder against the rules the game relies on and reports, in Italian, what breaks them."""

import os
import re
import wave
from dataclasses import dataclass
from xml.etree import ElementTree

from PIL import Image

import dash
from naming import PRAISE, SEPARATOR, is_picture, is_sound, separators, stem, whole_word, extension

FOREIGN_PICTURES = (".tif", ".tiff")


@dataclass(frozen=True, order=True)
class Finding:
    file: str
    kind: str
    message: str


def _name_findings(name, img):
    count = separators(stem(name))
    if count == 1 or (img is not None and dash.centred_hyphen(img)):
        return []
    if count == 0:
        why = f"il nome non ha il trattino {SEPARATOR}: il gioco non scriverà le sillabe"
    else:
        why = f"il nome ha {count} trattini: il gioco non scriverà le sillabe"
    return [Finding(name, "nome", why + ", e l'immagine non ha un trattino disegnato al centro")]


def _shape_findings(name, img):
    w, h = img.size
    found = []
    if w != h:
        found.append(Finding(name, "quadrata",
                             f"l'immagine non è quadrata ({w} × {h} pixel): sulla carta apparirebbe deformata"))
    colours = {img.getpixel(p) for p in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1))}
    if len(colours) > 1:
        found.append(Finding(name, "angoli", "gli angoli hanno colori diversi: lo sfondo non è uniforme "
                                             "e non diventerà del tutto trasparente"))
    return found


class ExternalReference(ValueError):
    """An SVG that names a file or an address outside itself, which the game refuses to show."""


def _svg_size(path):
    """The size an SVG declares: its view box, else its width and height."""
    root = ElementTree.parse(path).getroot()
    for element in root.iter():
        for key, value in element.attrib.items():
            inside = value.strip().startswith(("#", "data:"))
            if (key == "href" or key.endswith("}href")) and not inside:
                raise ExternalReference(value)
    box = root.get("viewBox")
    if box:
        numbers = box.replace(",", " ").split()[2:4]
    else:
        numbers = [re.match(r"\s*([0-9.]+)", root.get(side, "")).group(1) for side in ("width", "height")]
    return tuple(round(float(n)) for n in numbers)


def _open_picture(folder, name):
    """The picture in RGB, or None when only its size matters (metafiles, SVG, pictures with transparent
    parts, which the game draws without a key colour); raises when unreadable."""
    path = os.path.join(folder, name)
    if extension(name) == ".svg":
        return _svg_size(path), None
    with Image.open(path) as img:
        if extension(name) in (".wmf", ".emf"):
            return img.size, None
        img.load()
        if img.convert("RGBA").getextrema()[3][0] < 255:
            return img.size, None
        return img.size, img.convert("RGB")


def _picture_findings(folder, name, shown, sounds):
    try:
        size, img = _open_picture(folder, name)
    except ExternalReference as reference:
        return [Finding(shown, "esterno",
                        f"l'immagine rimanda a un file esterno ({reference}): il gioco non la mostra")]
    except (OSError, ValueError, AttributeError, ElementTree.ParseError):
        return [Finding(shown, "lettura", "il file non si apre come immagine")]
    found = _name_findings(shown, img)
    if img is not None:
        found += _shape_findings(shown, img)
    elif size[0] != size[1]:
        found.append(Finding(shown, "quadrata", f"l'immagine non è quadrata ({size[0]} × {size[1]} pixel)"))
    word = whole_word(stem(name))
    if word.lower() not in sounds:
        found.append(Finding(shown, "registrazione", f"manca la registrazione della parola: {word}.wav"))
    return found


def _sound_findings(folder, name, shown, words, praise_here):
    found = []
    try:
        with wave.open(os.path.join(folder, name)) as w:
            w.getnframes()
    except (OSError, EOFError, wave.Error):
        found.append(Finding(shown, "lettura", "il file non si apre come registrazione WAV"))
    word = stem(name).lower()
    if not (praise_here and word == PRAISE.lower()) and word not in words:
        found.append(Finding(shown, "orfana", "nessuna immagine ha questa parola: la registrazione non si sentirà mai"))
    return found


def _files(folder):
    return sorted(n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n)))


def lesson_names(folder):
    """The lessons of a words folder, as the game finds them: its sub-folders, no dot-folders,
    that hold a picture; folders within them are not looked at."""
    found = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not name.startswith(".") and os.path.isdir(path) and any(is_picture(n) for n in _files(path)):
            found.append(name)
    return found


def _word(picture):
    return whole_word(stem(picture)).lower()


def _placement_findings(lesson, pictures, placing):
    """Each picture that stands elsewhere than the lesson placing gives its word."""
    found = []
    for name in pictures:
        wanted = placing(whole_word(stem(name)))
        if wanted == lesson:
            continue
        where = f"sta nella lezione «{lesson}»" if lesson else "sta fuori dalle lezioni"
        why = f"ma va in «{wanted}»" if wanted else "ma il nome non è una parola da dividere in sillabe"
        found.append(Finding(os.path.join(lesson, name), "lezione", f"{where}, {why}"))
    return found


def check(folder, placing=None):
    """Every finding for the words folder and its lessons, in name order; an empty list means all is
    well. A lesson's file is named by its path inside the folder. A word's recording is looked for
    in its lesson, then in the folder itself; the praise only in the folder itself. With placing, a
    function from a word to the lesson it belongs in, each picture must stand in that lesson."""
    lessons = lesson_names(folder)
    own = _files(folder)
    own_sounds = {stem(n).lower() for n in own if is_sound(n)}
    every_word = {_word(n) for n in own if is_picture(n)}
    for lesson in lessons:
        every_word |= {_word(n) for n in _files(os.path.join(folder, lesson)) if is_picture(n)}
    found = []
    for lesson in [""] + lessons:
        path = os.path.join(folder, lesson)
        names = _files(path)
        pictures = [n for n in names if is_picture(n)]
        sounds = {stem(n).lower() for n in names if is_sound(n)}
        # Beside the lessons, a recording serves any of their pictures.
        words = every_word if not lesson else {_word(n) for n in pictures}
        for name in names:
            shown = os.path.join(lesson, name)
            if is_picture(name):
                found += _picture_findings(path, name, shown, sounds | own_sounds)
            elif is_sound(name):
                found += _sound_findings(path, name, shown, words, not lesson)
            elif extension(name) in FOREIGN_PICTURES:
                found.append(Finding(shown, "formato", "il gioco non legge questo formato: aggiungi l'immagine "
                                                       "con il comando «aggiungi», che la converte in GIF"))
        if placing:
            found += _placement_findings(lesson, pictures, placing)
    if PRAISE.lower() not in own_sounds:
        found.append(Finding(f"{PRAISE}.WAV", "complimenti", "manca la frase finale di lode"))
    return sorted(found)
