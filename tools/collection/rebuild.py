"""Makes the whole bundled collection from the word list, the same bytes on every run: each word's
picture and recording in its lesson's folder inside Parole, the praise in Parole itself, where the
game looks for it."""

import os

import balloons
import emoji
import keyed
import lettering
import squaring
import voice
from naming import PRAISE, is_picture, is_sound

PRAISE_TEXT = "Complimenti!"


def _clear(folder):
    """Removes what an earlier run made, so words dropped from the list do not linger."""
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if is_picture(name) or is_sound(name) or name == ".gitkeep":
            os.remove(os.path.join(folder, name))


def _clear_lessons(words):
    """Clears every lesson an earlier run made, and removes those left empty, so that a lesson
    dropped from the list does not linger; a folder holding anything else is kept."""
    for name in os.listdir(words):
        path = os.path.join(words, name)
        if not name.startswith(".") and os.path.isdir(path) and not os.path.islink(path):
            _clear(path)
            if not os.listdir(path):
                os.rmdir(path)


def word_picture(entry):
    icon = emoji.render(entry.emoji)
    if entry.drawn:
        return lettering.draw(icon, *entry.syllables)
    return squaring.square(icon)


def rebuild(entries, content, report=print):
    words = os.path.join(content, "Parole")
    prizes = os.path.join(content, "premi")
    _clear(words)
    _clear_lessons(words)
    _clear(prizes)
    for entry in entries:
        lesson = os.path.join(words, entry.lesson_folder)
        os.makedirs(lesson, exist_ok=True)
        keyed.save_gif(word_picture(entry), os.path.join(lesson, entry.picture_stem + ".gif"))
        voice.speak(entry.word.lower(), os.path.join(lesson, entry.word + ".wav"))
        report(f"{entry.lesson_folder}/{entry.picture_stem}.gif, {entry.word}.wav")
    voice.speak(PRAISE_TEXT, os.path.join(words, PRAISE + ".WAV"))
    for name, colour in balloons.COLOURS.items():
        keyed.save_gif(balloons.draw(colour), os.path.join(prizes, name + ".gif"))
    report(f"{PRAISE}.WAV e {len(balloons.COLOURS)} palloncini")
