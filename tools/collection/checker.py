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


def _picture_findings(folder, name, sounds):
    try:
        size, img = _open_picture(folder, name)
    except ExternalReference as reference:
        return [Finding(name, "esterno",
                        f"l'immagine rimanda a un file esterno ({reference}): il gioco non la mostra")]
    except (OSError, ValueError, AttributeError, ElementTree.ParseError):
        return [Finding(name, "lettura", "il file non si apre come immagine")]
    found = _name_findings(name, img)
    if img is not None:
        found += _shape_findings(name, img)
    elif size[0] != size[1]:
        found.append(Finding(name, "quadrata", f"l'immagine non è quadrata ({size[0]} × {size[1]} pixel)"))
    word = whole_word(stem(name))
    if word.lower() not in sounds:
        found.append(Finding(name, "registrazione", f"manca la registrazione della parola: {word}.wav"))
    return found


def _sound_findings(folder, name, words):
    found = []
    try:
        with wave.open(os.path.join(folder, name)) as w:
            w.getnframes()
    except (OSError, EOFError, wave.Error):
        found.append(Finding(name, "lettura", "il file non si apre come registrazione WAV"))
    word = stem(name).lower()
    if word != PRAISE.lower() and word not in words:
        found.append(Finding(name, "orfana", "nessuna immagine ha questa parola: la registrazione non si sentirà mai"))
    return found


def check(folder):
    """Every finding for the folder, in name order; an empty list means all is well."""
    names = sorted(n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n)))
    pictures = [n for n in names if is_picture(n)]
    sounds = {stem(n).lower() for n in names if is_sound(n)}
    words = {whole_word(stem(n)).lower() for n in pictures}
    found = []
    for name in names:
        if is_picture(name):
            found += _picture_findings(folder, name, sounds)
        elif is_sound(name):
            found += _sound_findings(folder, name, words)
        elif extension(name) in FOREIGN_PICTURES:
            found.append(Finding(name, "formato", "il gioco non legge questo formato: aggiungi l'immagine "
                                                  "con il comando «aggiungi», che la converte in GIF"))
    if PRAISE.lower() not in sounds:
        found.append(Finding(f"{PRAISE}.WAV", "complimenti", "manca la frase finale di lode"))
    return sorted(found)
