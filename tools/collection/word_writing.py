"""A word's files written into a words folder whole or not at all.

The files are written into a hidden folder inside the words folder,
".bolmarindo-aggiunta-XXXXXX", each flushed to the disk; that folder is then
renamed ".bolmarindo-aggiunta-pronta-XXXXXX" in one step, and from then on the
new word is decided. Its files are moved into place in the order given (the
recording before the picture, so that a new picture never meets a voice that
is not its own) and the emptied folder removed. A run killed before that
rename leaves the old word, and the next run removes what it wrote; a run
killed after it leaves the rest of the move to the next run, which finishes it.
"""

import errno
import os
import shutil

import staging

# Being written: removed when found abandoned.
WRITING = b"bolmarindo-aggiunta"
# Whole and decided: its files are moved into place when found abandoned.
READY = b"bolmarindo-aggiunta-pronta"
FILE_MODE = 0o644
RECORDING_ENDINGS = (b".wav", b".wave")


def _write_whole(folder_fd, name, data):
    """A new file written and flushed; raises OSError (a full disk) when it cannot be."""
    fd = os.open(name, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW | os.O_CLOEXEC, FILE_MODE,
                 dir_fd=folder_fd)
    try:
        view = memoryview(data)
        while view:
            view = view[os.write(fd, view):]
        os.fsync(fd)
    finally:
        os.close(fd)


def _move_in(ready_fd, folder_fd, names):
    """Moves the named files of a ready folder into the words folder, in order, and writes the change through."""
    for name in names:
        os.rename(name, name, src_dir_fd=ready_fd, dst_dir_fd=folder_fd)
    os.fsync(folder_fd)


def in_order(names):
    """A ready folder's files in the order they go into place: recordings first."""
    return sorted(names, key=lambda name: not name.lower().endswith(RECORDING_ENDINGS))


def write_word(folder, files):
    """Writes the files, (name, bytes) pairs in the order they go into place, into the words
    folder. Raises OSError when they cannot be written whole, and then the folder is as it was."""
    folder_fd = os.open(os.fsencode(folder), os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
    try:
        writing = staging.make_folder(b".", WRITING, dir_fd=folder_fd)
        held = staging.held(os.path.join(os.fsencode(folder), writing))
        if held is None:
            raise BlockingIOError(errno.EWOULDBLOCK, "staging folder held", folder)
        try:
            ready = staging.staging_name(READY)
            try:
                for name, data in files:
                    _write_whole(held, os.fsencode(name), data)
                os.fsync(held)
                os.rename(writing, ready, src_dir_fd=folder_fd, dst_dir_fd=folder_fd)
            except BaseException:
                shutil.rmtree(os.path.join(os.fsencode(folder), writing), ignore_errors=True)
                raise
            _move_in(held, folder_fd, [os.fsencode(name) for name, _ in files])
            os.rmdir(ready, dir_fd=folder_fd)
        finally:
            os.close(held)
    finally:
        os.close(folder_fd)


def finish_interrupted(folder):
    """What killed runs left in the words folder: a half-written word removed, a
    decided one put in place. Folders a running copy holds are left alone."""
    try:
        with os.scandir(os.fsencode(folder)) as found:
            entries = [e for e in found if e.is_dir(follow_symlinks=False)]
    except OSError:
        return
    for entry in entries:
        writing = staging.is_staging_name(entry.name, WRITING)
        if not writing and not staging.is_staging_name(entry.name, READY):
            continue
        try:
            if entry.stat(follow_symlinks=False).st_uid != os.geteuid():
                continue
            fd = staging.held(entry.path)
        except OSError:
            continue
        if fd is None:
            continue
        try:
            if writing:
                shutil.rmtree(entry.path, ignore_errors=True)
            else:
                folder_fd = os.open(os.fsencode(folder), os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
                try:
                    _move_in(fd, folder_fd, in_order([os.fsencode(n) for n in os.listdir(fd)]))
                finally:
                    os.close(folder_fd)
                os.rmdir(entry.path)
        except OSError:
            pass
        finally:
            os.close(fd)
