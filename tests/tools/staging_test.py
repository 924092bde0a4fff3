"""Tests of the collection maker's staged copy into the user's collection."""

import fcntl
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.environ.get("SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "collection"))
sys.dont_write_bytecode = True

import places  # noqa: E402
import staging  # noqa: E402

NAME_1252 = b"CITT\xc0-DE.gif"


def put(path, data=b"x"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def contents(folder, prefix=b""):
    """Every entry of a folder by its name as bytes, with a file's bytes (None for anything
    else); a real folder's entries follow under its name (b"Lezione/A-PE.gif"), to any depth."""
    found = {}
    for entry in os.scandir(os.fsencode(folder)):
        name = prefix + entry.name
        if entry.is_file(follow_symlinks=False):
            with open(entry.path, "rb") as f:
                found[name] = f.read()
        else:
            found[name] = None
            if entry.is_dir(follow_symlinks=False):
                found.update(contents(entry.path, name + b"/"))
    return found


class Names(unittest.TestCase):
    def test_staging_names(self):
        cases = [
            (b".Parole-a1B2c3", True),
            (b".Parole-XXXXXX", True),
            (b".Parole-a1B2c", False),      # too short
            (b".Parole-a1B2c3d", False),    # too long
            (b".Parole-a1B2_3", False),     # not a letter or digit
            (b"Parole-a1B2c3", False),      # not hidden
            (b".parole-a1B2c3", False),     # another folder's
            (b".Parole-a1B2c3/", False),
            (b".Premi-a1B2c3", False),
        ]
        for entry, expected in cases:
            with self.subTest(entry):
                self.assertEqual(staging.is_staging_name(entry, b"Parole"), expected)


class Copy(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.bundled = os.path.join(self.root, "prefix", "share", "bolmarindo")
        self.words = os.path.join(self.bundled, "Parole")
        self.files = {b"A-PE.gif": b"GIF89a ape", b"APE.wav": b"RIFF ape", NAME_1252: b"GIF89a citta",
                      b"COMPLIMENTI.WAV": b"RIFF bravo"}
        for name, data in self.files.items():
            put(os.path.join(os.fsencode(self.words), name), data)
        self.environ = {"HOME": os.path.join(self.root, "home"), "XDG_DATA_DIRS": os.path.join(self.root, "none")}
        self.user_app = os.path.join(self.root, "home", ".local", "share", "bolmarindo")
        self.user = os.path.join(self.user_app, "Parole")

    def tearDown(self):
        self.tmp.cleanup()

    def prepare(self):
        return places.prepare_user_words(self.bundled, self.environ)

    def test_every_ordinary_file_is_copied_by_its_name_as_bytes(self):
        self.assertEqual(self.prepare(), self.user)
        self.assertEqual(contents(self.user), self.files)
        self.assertEqual(os.listdir(self.user_app), ["Parole"])

    def test_lessons_are_copied_one_level_deep_by_their_names_as_bytes(self):
        lessons = {b"1 Sillabe": None, b"1 Sillabe/LU-NA.gif": b"GIF89a luna", b"1 Sillabe/LUNA.wav": b"RIFF luna",
                   b"2 Citt\xe0": None, b"2 Citt\xe0/" + NAME_1252: b"GIF89a citta", b"3 Vuota": None}
        for name, data in lessons.items():
            path = os.path.join(os.fsencode(self.words), name)
            os.makedirs(path) if data is None else put(path, data)
        self.prepare()
        self.assertEqual(contents(self.user), {**self.files, **lessons})

    def test_links_pipes_hidden_and_deeper_folders_are_skipped_unread(self):
        outside = os.path.join(self.root, "outside")
        put(os.path.join(outside, "SE-GRE-TO.gif"), b"beyond a link")
        for folder in (self.words, os.path.join(self.words, "1 Sillabe")):
            put(os.path.join(folder, "LU-NA.gif"), b"luna")
            os.symlink("/dev/zero", os.path.join(folder, "ZE-RO.gif"))
            os.symlink(os.path.join(folder, "LU-NA.gif"), os.path.join(folder, "LU-NA-2.gif"))
            os.mkfifo(os.path.join(folder, "TU-BO.gif"))  # opened blocking, this would hang
            os.symlink(outside, os.path.join(folder, "Fuori"))
            put(os.path.join(folder, ".nascosta", "NA-SCO-STA.gif"), b"hidden")
        put(os.path.join(self.words, "1 Sillabe", "Vecchie", "VEC-CHIA.gif"), b"too deep")
        self.prepare()
        self.assertEqual(contents(self.user), {**self.files, b"LU-NA.gif": b"luna", b"1 Sillabe": None,
                                               b"1 Sillabe/LU-NA.gif": b"luna"})

    def test_an_empty_user_folder_is_replaced_whole(self):
        os.makedirs(self.user)
        self.prepare()
        self.assertEqual(contents(self.user), self.files)
        self.assertEqual(os.listdir(self.user_app), ["Parole"])

    def test_a_user_folder_of_files_without_pictures_keeps_them_and_receives_the_others(self):
        put(os.path.join(self.user, "APE.wav"), b"my own voice")
        put(os.path.join(self.user, "NOTE.txt"), b"mine")
        self.prepare()
        self.assertEqual(contents(self.user), {**self.files, b"APE.wav": b"my own voice", b"NOTE.txt": b"mine"})
        self.assertEqual(os.listdir(self.user_app), ["Parole"])

    def test_a_user_folder_with_lessons_of_files_keeps_them_and_receives_the_others(self):
        put(os.path.join(self.user, "1 Sillabe", "APE.wav"), b"my own voice")
        os.makedirs(os.path.join(self.user, "Lezione"))
        self.prepare()
        self.assertEqual(contents(self.user), {**self.files, b"1 Sillabe": None, b"1 Sillabe/APE.wav": b"my own voice",
                                               b"Lezione": None})
        self.assertEqual(os.listdir(self.user_app), ["Parole"])

    def test_a_user_folder_holding_what_no_copy_takes_is_refused_and_left_as_it_was(self):
        for name, held in [("a folder within a lesson", {b"Lezione": None, b"Lezione/Vecchie": None}),
                           ("a hidden folder", {b".cache": None})]:
            with self.subTest(name):
                for folder in held:
                    os.makedirs(os.path.join(os.fsencode(self.user), folder))
                with self.assertRaises(OSError):
                    self.prepare()
                self.assertEqual(contents(self.user), held)
                self.assertEqual(os.listdir(self.user_app), ["Parole"])
                shutil.rmtree(self.user)

    def test_a_user_collection_whose_pictures_are_all_in_lessons_is_in_use_as_it_is(self):
        put(os.path.join(self.user, "2 Doppie", "GAT-TO.gif"), b"mine")
        self.assertEqual(self.prepare(), self.user)
        self.assertEqual(contents(self.user), {b"2 Doppie": None, b"2 Doppie/GAT-TO.gif": b"mine"})

    def test_a_full_disk_leaves_the_user_folder_as_it_was(self):
        put(os.path.join(self.words, "ZE-BRA.gif"), b"z" * 3 * 4096)
        for arrange, expected in [(lambda: None, None), (lambda: os.makedirs(self.user), {})]:
            with self.subTest(expected):
                arrange()
                old = resource.getrlimit(resource.RLIMIT_FSIZE)
                resource.setrlimit(resource.RLIMIT_FSIZE, (4096, old[1]))
                try:
                    with self.assertRaises(OSError):
                        self.prepare()
                finally:
                    resource.setrlimit(resource.RLIMIT_FSIZE, old)
                self.assertEqual(contents(self.user) if os.path.exists(self.user) else None, expected)
                self.assertEqual(os.listdir(self.user_app), [] if expected is None else ["Parole"])


class Parity(unittest.TestCase):
    """The teacher's window (its copy alone, tests/copy/user_copy_driver) and the collection
    maker make the same user collection from the same words."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.driver = os.path.join(os.environ.get("BUILD_DIR") or os.path.join(ROOT, "build-test"), "tests",
                                   "user_copy_driver")

    def tearDown(self):
        self.tmp.cleanup()

    def fixture(self, name):
        """An installed program and a home whose folder holds a lesson of the user's own."""
        prefix = os.path.join(self.root, name, "prefix")
        words = os.fsencode(os.path.join(prefix, "share", "bolmarindo", "Parole"))
        outside = os.path.join(self.root, name, "outside")
        put(os.path.join(outside, "FUO-RI.gif"), b"beyond a link")
        for path, data in [(b"A-PE.gif", b"GIF89a ape"), (NAME_1252, b"GIF89a citta"), (b"COMPLIMENTI.WAV", b"RIFF"),
                           (b"1 Sillabe/LU-NA.gif", b"GIF89a luna"), (b"1 Sillabe/LUNA.wav", b"RIFF luna"),
                           (b"2 Citt\xe0/" + NAME_1252, b"GIF89a lesson"), (b"1 Sillabe/Vecchie/VEC-CHIA.gif", b"deep"),
                           (b".nascosta/NA-SCO-STA.gif", b"hidden")]:
            put(os.path.join(words, path), data)
        os.makedirs(os.path.join(words, b"3 Vuota"))
        for folder in (words, os.path.join(words, b"1 Sillabe")):
            os.symlink(outside, os.path.join(folder, b"Fuori"))
            os.symlink(os.path.join(outside, "FUO-RI.gif"), os.path.join(folder, b"FUO-RI.gif"))
            os.mkfifo(os.path.join(folder, b"TU-BO.gif"))
        os.makedirs(os.path.join(prefix, "bin"))
        home = os.path.join(self.root, name, "home")
        put(os.path.join(home, ".local", "share", "bolmarindo", "Parole", "1 Sillabe", "MIO.wav"), b"my own voice")
        environ = {"HOME": home, "XDG_DATA_DIRS": os.path.join(self.root, "none"), "LC_ALL": "C.UTF-8",
                   "PATH": os.environ.get("PATH", "/usr/bin")}
        return prefix, environ, os.path.join(home, ".local", "share", "bolmarindo", "Parole")

    def test_the_window_and_the_collection_maker_copy_alike(self):
        self.assertTrue(os.access(self.driver, os.X_OK), f"no {self.driver}: build the tests first")
        prefix, environ, window_copy = self.fixture("window")
        subprocess.run([self.driver, "copy", prefix], env=environ, check=True, stdout=subprocess.DEVNULL)
        prefix, environ, maker_copy = self.fixture("maker")
        places.prepare_user_words(os.path.join(prefix, "share", "bolmarindo"), environ)
        made = contents(window_copy)
        self.assertEqual(contents(maker_copy), made)
        self.assertIn(b"2 Citt\xe0/" + NAME_1252, made)
        self.assertIn(b"1 Sillabe/MIO.wav", made)


class StaleStaging(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.app = self.tmp.name
        self.target = os.path.join(self.app, "Parole")

    def tearDown(self):
        self.tmp.cleanup()

    def test_only_abandoned_staging_folders_of_this_user_are_removed(self):
        put(os.path.join(self.app, ".Parole-abc123", "A-PE.gif"))
        put(os.path.join(self.app, ".Parole-abc123", "sub", "x"))
        put(os.path.join(os.fsencode(self.app), b".Parole-qw3rty", NAME_1252))
        put(os.path.join(self.app, ".Parole-abc12", "keep"))        # not the pattern
        put(os.path.join(self.app, "Parole", "A-PE.gif"))
        put(os.path.join(self.app, ".Parole-keep12"), b"a file, not a folder")
        outside = os.path.join(self.app, "outside")
        put(os.path.join(outside, "keep"))
        os.symlink(outside, os.path.join(self.app, ".Parole-link12"))
        put(os.path.join(self.app, ".Parole-held12", "keep"))
        held = os.open(os.path.join(self.app, ".Parole-held12"), os.O_RDONLY | os.O_DIRECTORY)
        fcntl.flock(held, fcntl.LOCK_EX)
        try:
            staging.remove_stale(self.target)
        finally:
            os.close(held)
        self.assertEqual(sorted(os.listdir(self.app)),
                         [".Parole-abc12", ".Parole-held12", ".Parole-keep12", ".Parole-link12", "Parole", "outside"])
        self.assertEqual(os.listdir(outside), ["keep"])

    @unittest.skipUnless(os.geteuid() == 0, "a staging folder of another account needs root to be made")
    def test_another_accounts_staging_folder_is_left_alone(self):
        # A folder shared by accounts, where everyone may write: only the owner
        # check keeps one account's start from removing another's staging.
        nobody = 65534
        theirs = os.path.join(self.app, ".Parole-thrs12")
        mine = os.path.join(self.app, ".Parole-mine12")
        put(os.path.join(theirs, "A-PE.gif"), b"another account's copy")
        put(os.path.join(mine, "A-PE.gif"))
        for path in (self.app, theirs, os.path.join(theirs, "A-PE.gif")):
            os.chmod(path, 0o777)
        for path in (mine, os.path.join(mine, "A-PE.gif")):
            os.chown(path, nobody, nobody)
        child = os.fork()
        if child == 0:
            try:
                os.setgid(nobody)
                os.setuid(nobody)
                staging.remove_stale(self.target)
            finally:
                os._exit(0)
        os.waitpid(child, 0)
        self.assertEqual(sorted(os.listdir(self.app)), [".Parole-thrs12"])
        self.assertEqual(contents(theirs), {b"A-PE.gif": b"another account's copy"})

    def test_a_staging_folder_is_removed_unless_put_in_place(self):
        with staging.StagingFolder(self.target) as staged:
            put(os.path.join(os.fsdecode(staged.path), "A-PE.gif"))
            # A running copy's staging folder is not stale.
            staging.remove_stale(self.target)
            self.assertTrue(os.path.isdir(staged.path))
        self.assertEqual(os.listdir(self.app), [])


if __name__ == "__main__":
    unittest.main()
