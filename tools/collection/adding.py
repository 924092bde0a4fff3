"""Adds one word to a picture folder: the picture squared into a GIF and its recording, both whole or neither."""

import io
import os
import re
import stat

from PIL import Image, UnidentifiedImageError

import keyed
import recording_limits
import squaring
import voice
import word_writing
from naming import SEPARATOR

# Two syllables of letters, accented ones included, split by one separator.
_NAME = re.compile(r"^([^\W\d_]+)" + re.escape(SEPARATOR) + r"([^\W\d_]+)$")
# No picture or recording given is read past this size (the game's own limit for a collection file).
MAX_INPUT_BYTES = 64 * 1024 * 1024


def checked_name(name):
    """The name in capitals; raises ValueError, with the reason in Italian, when it is no two-syllable name."""
    name = name.strip().upper()
    if not _NAME.match(name):
        raise ValueError(f"il nome «{name}» deve essere di due sillabe di sole lettere divise da un "
                         f"trattino, per esempio GAT{SEPARATOR}TO")
    return name


def read_input(path, what):
    """The bytes of a picture or recording given; raises ValueError, in Italian, for anything but
    an ordinary file (a folder, a pipe, a device), which is never waited on, or a file too large.
    A missing file raises FileNotFoundError."""
    try:
        # Not blocking: a pipe must be refused, not waited on until someone writes to it.
        fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_CLOEXEC)
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            os.close(fd)
            raise ValueError(f"{path} non è un file: {what} deve essere un file normale, "
                             "non una cartella, una pipe o un dispositivo")
        with os.fdopen(fd, "rb") as f:
            data = f.read(MAX_INPUT_BYTES + 1)
    except FileNotFoundError:
        raise
    except OSError as e:
        raise ValueError(f"non riesco a leggere {what} {path} ({e.strerror})") from e
    if len(data) > MAX_INPUT_BYTES:
        raise ValueError(f"{what} {path} è troppo grande (al massimo {MAX_INPUT_BYTES // (1024 * 1024)} MB)")
    return data


def card_of(picture):
    """The card's GIF as bytes; raises ValueError when the picture cannot be read."""
    data = read_input(picture, "l'immagine")
    try:
        card = squaring.square(squaring.load(data, svg=picture.lower().endswith(".svg")))
    except (OSError, UnidentifiedImageError, Image.DecompressionBombError) as e:
        raise ValueError(f"non riesco a leggere l'immagine {picture}") from e
    out = io.BytesIO()
    keyed.save_gif(card, out)
    return out.getvalue()


def add(picture, name, folder, recording=None):
    """Writes NAME.gif and WORD.wav into the folder; gives back the two file names.
    Both are made in memory first, then written whole or not at all (word_writing), so a
    picture or recording that cannot be used, or a full disk, leaves the word as it was."""
    name = checked_name(name)
    given = read_input(recording, "la registrazione") if recording else None
    if given is not None:
        recording_limits.check_bytes(given, os.path.basename(recording))
    word = name.replace(SEPARATOR, "")
    card = card_of(picture)
    if given is not None:
        sound = voice.tidied("-", given=given, shown=recording)
    else:
        sound = voice.spoken(word.lower())
    os.makedirs(folder, exist_ok=True)
    picture_name, sound_name = name + ".gif", word + ".wav"
    word_writing.finish_interrupted(folder)
    word_writing.write_word(folder, [(sound_name, sound), (picture_name, card)])
    return picture_name, sound_name
