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
# Copies are the user's own files, whatever the source's modes.
_COPY_MODE = 0o644
_CHUNK = 64 * 1024
# From <linux/fs.h> and <fcntl.h>.
_RENAME_EXCHANGE = 2
_AT_FDCWD = -100
_LIBC = ctypes.CDLL(None, use_errno=True)


def is_staging_name(entry, folder_name):
    """Whether an entry (bytes) beside a folder is one of that folder's staging folders."""
    return bool(folder_name) and re.fullmatch(
        re.escape(b"." + folder_name + b"-") + b"[A-Za-z0-9]{%d}" % _UNIQUE_LENGTH, entry) is not None


def _held(path):
    """The folder opened and locked for this copy, or None when a running copy holds it."""
    fd = os.open(path, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        os.close(fd)
        return None
    return fd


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
            fd = _held(entry.path)
        except OSError:
            continue
        if fd is not None:
            shutil.rmtree(entry.path, ignore_errors=True)
            os.close(fd)


def _copy_file(source, destination):
    """Copies one ordinary file; links, pipes and devices are skipped unread, and so
    is a name the destination already holds. Raises OSError when it cannot."""
    try:
        # Never blocking on a pipe nor following a link.
        src = os.open(source, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC)
    except OSError as e:
        if e.errno == errno.ELOOP:
            return
        raise
    try:
        if not stat.S_ISREG(os.fstat(src).st_mode):
            return
        try:
            dst = os.open(destination, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, _COPY_MODE)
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


def copy_files(source, destination):
    """Copies the ordinary files of source into destination, each under its name as bytes.
    A missing source copies nothing."""
    source = os.fsencode(source)
    try:
        with os.scandir(source) as found:
            entries = list(found)
    except FileNotFoundError:
        return
    for entry in entries:
        if entry.is_file(follow_symlinks=False):
            _copy_file(entry.path, os.path.join(os.fsencode(destination), entry.name))


def _holds_only_files(folder):
    with os.scandir(folder) as entries:
        return all(e.is_file(follow_symlinks=False) for e in entries)


class StagingFolder:
    """The hidden sibling of target, held while it is filled; removed unless put in place."""

    def __init__(self, target):
        self.target = os.fsencode(os.path.normpath(target))
        parent, name = os.path.split(self.target)
        for _ in range(_TRIES):
            unique = "".join(random.choice(_UNIQUE) for _ in range(_UNIQUE_LENGTH)).encode()
            path = os.path.join(parent, b"." + name + b"-" + unique)
            try:
                os.mkdir(path, 0o700)
                break
            except FileExistsError:
                continue
        else:
            raise FileExistsError(errno.EEXIST, "no free staging name", parent)
        self.path = path
        self._fd = _held(path)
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
        target is replaced, one holding ordinary files only is exchanged and its old
        copy removed. Raises OSError and leaves the target as it was when it cannot."""
        # Written through before the name changes, so that a power cut too finds whole files.
        _LIBC.syncfs(self._fd)
        try:
            os.rename(self.path, self.target)  # rename(2) replaces an empty folder in the same step
            self._placed = True
            return
        except OSError as e:
            if e.errno not in (errno.ENOTEMPTY, errno.EEXIST) or not _holds_only_files(self.target):
                raise
        if _LIBC.renameat2(_AT_FDCWD, self.path, _AT_FDCWD, self.target, _RENAME_EXCHANGE) != 0:
            code = ctypes.get_errno()
            raise OSError(code, os.strerror(code), self.target)
        # The staging name now holds the old folder, whose files were copied: a
        # kill before it is gone leaves it to the next start.
        self._placed = True
        shutil.rmtree(self.path, ignore_errors=True)
