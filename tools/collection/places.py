"""Where the game finds its words, for the collection maker.

The same rule as the game's own (src/platform/data_locations.cpp): run from a
checkout or an unpacked program folder, the words are the folder given on the
command line (by default Parole in the current folder). Installed, the words in
use are the first of the user's collection ($XDG_DATA_HOME/bolmarindo/Parole),
the system's data folders ($XDG_DATA_DIRS) and the bundled collection that
holds a picture; new words go into the user's collection, which first receives
a copy of the words in use, so that adding one word never hides the others.
"""

import errno
import os

import staging
import word_writing
from naming import PICTURE_EXTENSIONS as PICTURES
APP = "bolmarindo"
WORDS = "Parole"


def _absolute_or_none(path):
    return os.path.normpath(path) if path and os.path.isabs(path) else None


def data_home(environ):
    return _absolute_or_none(environ.get("XDG_DATA_HOME")) or os.path.join(
        environ.get("HOME") or os.path.expanduser("~"), ".local", "share")


def data_dirs(environ):
    dirs = [d for d in (_absolute_or_none(e) for e in environ.get("XDG_DATA_DIRS", "").split(":")) if d]
    return dirs or ["/usr/local/share", "/usr/share"]


def installed_data(module_folder):
    """The bundled data folder when these modules are installed in it (<data>/parole), else None."""
    data = os.path.dirname(os.path.abspath(module_folder))
    if os.path.basename(data) == APP and os.path.isdir(os.path.join(data, WORDS)):
        return data
    return None


def _holds_picture_itself(folder):
    try:
        with os.scandir(folder) as entries:
            return any(e.is_file() and e.name.lower().endswith(PICTURES) for e in entries)
    except OSError:
        return False


def holds_picture(folder):
    """Whether a words folder holds a picture, in itself or in one of its lessons
    (its sub-folders that are not hidden), as the game reads it."""
    if _holds_picture_itself(folder):
        return True
    try:
        with os.scandir(folder) as entries:
            lessons = [e.path for e in entries if e.is_dir() and not e.name.startswith(".")]
    except OSError:
        return False
    return any(_holds_picture_itself(lesson) for lesson in lessons)


def user_words(environ):
    return os.path.join(data_home(environ), APP, WORDS)


def candidates(bundled, environ):
    found = [user_words(environ)] + [os.path.join(d, APP, WORDS) for d in data_dirs(environ)]
    found.append(os.path.join(bundled, WORDS))
    return list(dict.fromkeys(os.path.normpath(f) for f in found))


def words_in_use(bundled, environ):
    """The first candidate that holds a picture; the bundled folder when none does."""
    folders = candidates(bundled, environ)
    return next((f for f in folders if holds_picture(f)), folders[-1])


# Lesson imports are staged in hidden ".bolmarindo-importazione-XXXXXX" folders inside the words
# (src/platform/lesson_archive.cpp keeps the same name).
LESSON_IMPORT_STAGING = "bolmarindo-importazione"


def remove_stale_copies(environ):
    """Removes what killed copies into the user's collection left beside it, and
    what killed lesson imports left inside it; finishes or removes what killed
    word additions left inside it."""
    staging.remove_stale(user_words(environ))
    staging.remove_stale(os.path.join(user_words(environ), LESSON_IMPORT_STAGING))
    word_writing.finish_interrupted(user_words(environ))


def prepare_user_words(bundled, environ):
    """The user's collection, made first as a copy of the words in use and their lessons;
    gives back its path.
    The copy is staged and renamed into place, so the game reads either the words it
    read before or the whole copy; an OSError (a full disk) leaves the user's folder as it was."""
    target = user_words(environ)
    source = words_in_use(bundled, environ)
    if os.path.normpath(source) != os.path.normpath(target):
        remove_stale_copies(environ)
        if os.path.lexists(target) and not os.path.isdir(target):
            raise NotADirectoryError(errno.ENOTDIR, os.strerror(errno.ENOTDIR), target)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with staging.StagingFolder(target) as staged:
            # The user's own files first: they win over the collection's of the same name.
            staging.copy_words(target, staged.path)
            staging.copy_words(source, staged.path)
            staged.put_in_place()
    return target
