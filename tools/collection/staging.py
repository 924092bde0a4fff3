"""A folder made whole or not at all, as the teacher's window makes it.

The folder is filled in a hidden sibling, ".<name>-XXXXXX", and renamed into
place in one step, so the game reads either what it read before or the whole
new folder. A copy killed part-way leaves that sibling behind; the next start
removes it (src/platform/staging_folder.cpp keeps the same rule). Names are
bytes throughout, so that names in any encoding are copied as they are.
"""

import ctypes
import errno
import fcntl
import os
import random
import re
import shutil
import stat
import string

_UNIQUE = string.ascii_letters + string.digits
_UNIQUE_LENGTH = 6
_TRIES = 100
# Copies are the user's own files and folders, whatever the source's modes.
_COPY_MODE = 0o644
_FOLDER_MODE = 0o755
_CHUNK = 64 * 1024
# From <linux/fs.h> and <fcntl.h>.
_RENAME_EXCHANGE = 2
_AT_FDCWD = -100
_LIBC = ctypes.CDLL(None, use_errno=True)


def is_staging_name(entry, folder_name):
    """Whether an entry (bytes) beside a folder is one of that folder's staging folders."""
    return bool(folder_name) and re.fullmatch(
        re.escape(b"." + folder_name + b"-") + b"[A-Za-z0-9]{%d}" % _UNIQUE_LENGTH, entry) is not None


def held(path):
    """The folder opened and locked for this copy, or None when a running copy holds it."""
    fd = os.open(path, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        os.close(fd)
        return None
    return fd


def staging_name(folder_name):
    """A new name of folder_name's staging pattern (bytes): ".<folder_name>-XXXXXX"."""
    return b"." + folder_name + b"-" + "".join(random.choice(_UNIQUE) for _ in range(_UNIQUE_LENGTH)).encode()


def make_folder(parent, folder_name, dir_fd=None):
    """Makes a private folder of folder_name's staging pattern in parent (a path, or
    "." with the folder's descriptor dir_fd); gives back its name."""
    for _ in range(_TRIES):
        name = staging_name(folder_name)
        try:
            os.mkdir(name if dir_fd is not None else os.path.join(parent, name), 0o700, dir_fd=dir_fd)
            return name
        except FileExistsError:
            continue
    raise FileExistsError(errno.EEXIST, "no free staging name", parent)


def remove_stale(target):
    """Removes the staging folders killed copies left beside target: only this
    user's folders of the staging pattern that no running copy holds."""
    target = os.fsencode(os.path.normpath(target))
    parent, name = os.path.split(target)
    try:
        with os.scandir(parent) as found:
            entries = list(found)
    except OSError:
        return
    for entry in entries:
        if not is_staging_name(entry.name, name):
            continue
        try:
            info = entry.stat(follow_symlinks=False)
            if not stat.S_ISDIR(info.st_mode) or info.st_uid != os.geteuid():
                continue
            fd = held(entry.path)
        except OSError:
            continue
        if fd is not None:
            shutil.rmtree(entry.path, ignore_errors=True)
            os.close(fd)


def _copy_file(source_fd, destination_fd, name):
    """Copies one ordinary file between open folders; links, pipes and devices are
    skipped unread, and so is a name the destination already holds. Raises OSError
    when it cannot."""
    try:
        # Never blocking on a pipe nor following a link.
        src = os.open(name, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC, dir_fd=source_fd)
    except OSError as e:
        if e.errno == errno.ELOOP:
            return
        raise
    try:
        if not stat.S_ISREG(os.fstat(src).st_mode):
            return
        try:
            dst = os.open(name, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, _COPY_MODE,
                          dir_fd=destination_fd)
        except FileExistsError:
            return
        try:
            while chunk := os.read(src, _CHUNK):
                view = memoryview(chunk)
                while view:
                    view = view[os.write(dst, view):]
            os.fchmod(dst, _COPY_MODE)
        finally:
            os.close(dst)
    finally:
        os.close(src)


def _open_folder(name, dir_fd=None):
    """A real folder opened for reading, never through a link; None when name is no such folder."""
    try:
        return os.open(name, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC, dir_fd=dir_fd)
    except OSError as e:
        if e.errno in (errno.ELOOP, errno.ENOTDIR):
            return None
        raise


def _is_lesson(entry, name):
    return entry.is_dir(follow_symlinks=False) and not name.startswith(b".")


def _copy_entries(source_fd, destination_fd, with_lessons):
    with os.scandir(source_fd) as found:
        # Listed by descriptor, names come as str: back to the bytes they were.
        entries = [(os.fsencode(e.name), e) for e in found]
    for name, entry in entries:
        if entry.is_file(follow_symlinks=False):
            _copy_file(source_fd, destination_fd, name)
        elif with_lessons and _is_lesson(entry, name):
            _copy_lesson(source_fd, destination_fd, name)


def _copy_lesson(source_fd, destination_fd, name):
    """A lesson folder and its ordinary files, into the folder of that name the destination
    already holds, if any; a file of the destination under that name is kept."""
    lesson = _open_folder(name, source_fd)
    if lesson is None:
        return
    try:
        try:
            os.mkdir(name, _FOLDER_MODE, dir_fd=destination_fd)
        except FileExistsError:
            pass
        into = _open_folder(name, destination_fd)
        if into is None:
            return
        try:
            _copy_entries(lesson, into, with_lessons=False)
        finally:
            os.close(into)
    finally:
        os.close(lesson)


def copy_words(source, destination):
    """Copies what a words folder holds into destination: its ordinary files and its
    lessons, the real folders inside it that are not hidden, each with its ordinary
    files; folders within a lesson are not copied. Each file keeps its name as bytes.
    A missing source copies nothing."""
    try:
        source_fd = os.open(os.fsencode(source), os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
    except FileNotFoundError:
        return
    try:
        destination_fd = os.open(os.fsencode(destination), os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
        try:
            _copy_entries(source_fd, destination_fd, with_lessons=True)
        finally:
            os.close(destination_fd)
    finally:
        os.close(source_fd)


def _holds_only_what_is_copied(folder, lessons_allowed=True):
    """Whether a folder holds only ordinary files and, where lessons are allowed, lessons
    of ordinary files: all that a copy of words takes. Anything else an exchange would lose."""
    with os.scandir(folder) as entries:
        for entry in entries:
            if entry.is_file(follow_symlinks=False):
                continue
            if not (lessons_allowed and _is_lesson(entry, entry.name)
                    and _holds_only_what_is_copied(entry.path, lessons_allowed=False)):
                return False
    return True


class StagingFolder:
    """The hidden sibling of target, held while it is filled; removed unless put in place."""

    def __init__(self, target):
        self.target = os.fsencode(os.path.normpath(target))
        parent, name = os.path.split(self.target)
        path = os.path.join(parent, make_folder(parent, name))
        self.path = path
        self._fd = held(path)
        self._placed = False
        if self._fd is None:
            shutil.rmtree(path, ignore_errors=True)
            raise BlockingIOError(errno.EWOULDBLOCK, "staging folder held", path)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if not self._placed:
            shutil.rmtree(self.path, ignore_errors=True)
        os.close(self._fd)
        return False

    def put_in_place(self):
        """Renames the staging folder onto the target in one step: a missing or empty
        target is replaced, one holding only what a copy of words takes is exchanged
        and its old copy removed. Raises OSError and leaves the target as it was when it cannot."""
        # Written through before the name changes, so that a power cut too finds whole files.
        _LIBC.syncfs(self._fd)
        try:
            os.rename(self.path, self.target)  # rename(2) replaces an empty folder in the same step
            self._placed = True
            return
        except OSError as e:
            if e.errno not in (errno.ENOTEMPTY, errno.EEXIST) or not _holds_only_what_is_copied(self.target):
                raise
        if _LIBC.renameat2(_AT_FDCWD, self.path, _AT_FDCWD, self.target, _RENAME_EXCHANGE) != 0:
            code = ctypes.get_errno()
            raise OSError(code, os.strerror(code), self.target)
        # The staging name now holds the old folder, whose files were copied: a
        # kill before it is gone leaves it to the next start.
        self._placed = True
        shutil.rmtree(self.path, ignore_errors=True)
