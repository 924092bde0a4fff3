"""The naming rule of the collection: syllables from a picture's name, the word from the syllables."""

import os

SEPARATOR = "-"
PICTURE_EXTENSIONS = (".gif", ".bmp", ".wmf", ".emf", ".png", ".jpg", ".jpeg", ".svg", ".webp")
SOUND_EXTENSIONS = (".wav", ".wave")
PRAISE = "COMPLIMENTI"


def extension(name):
    return os.path.splitext(name)[1].lower()


def stem(name):
    return os.path.splitext(name)[0]


def separators(name_stem):
    return name_stem.count(SEPARATOR)


def whole_word(name_stem):
    """The word the game shows and speaks: the syllables joined when the name splits, else the name itself."""
    if separators(name_stem) == 1:
        return name_stem.replace(SEPARATOR, "")
    return name_stem


def is_picture(name):
    return extension(name) in PICTURE_EXTENSIONS


def is_sound(name):
    return extension(name) in SOUND_EXTENSIONS
