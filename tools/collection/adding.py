"""Adds one word to a picture folder: the picture squared into a GIF and its recording."""

import os
import re

import keyed
import recording_limits
import squaring
import voice
from naming import SEPARATOR

# Two syllables of letters, accented ones included, split by one separator.
_NAME = re.compile(r"^([^\W\d_]+)" + re.escape(SEPARATOR) + r"([^\W\d_]+)$")


def checked_name(name):
    """The name in capitals; raises ValueError, with the reason in Italian, when it is no two-syllable name."""
    name = name.strip().upper()
    if not _NAME.match(name):
        raise ValueError(f"il nome «{name}» deve essere di due sillabe di sole lettere divise da un "
                         f"trattino, per esempio GAT{SEPARATOR}TO")
    return name


def add(picture, name, folder, recording=None):
    """Writes NAME.gif and WORD.wav into the folder; gives back the two file names.
    The picture is read and the recording made before the picture is written, so a
    picture or recording that cannot be used leaves no half-added word behind."""
    name = checked_name(name)
    if recording:
        recording_limits.check(recording)
    word = name.replace(SEPARATOR, "")
    card = squaring.square(squaring.load(picture))
    os.makedirs(folder, exist_ok=True)
    picture_name, sound_name = name + ".gif", word + ".wav"
    if recording:
        voice.tidy(recording, os.path.join(folder, sound_name))
    else:
        voice.speak(word.lower(), os.path.join(folder, sound_name))
    keyed.save_gif(card, os.path.join(folder, picture_name))
    return picture_name, sound_name
