"""Tests of where the collection maker reads and writes words when the game is installed."""

import os
import sys
import tempfile
import unittest

ROOT = os.environ.get("SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "collection"))
sys.dont_write_bytecode = True

import places  # noqa: E402


def touch(path, data=b"x"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class Environment(unittest.TestCase):
    def test_base_directories(self):
        cases = [
            ("nothing set", {"HOME": "/home/anna"}, "/home/anna/.local/share", ["/usr/local/share", "/usr/share"]),
            ("empty values", {"HOME": "/home/anna", "XDG_DATA_HOME": "", "XDG_DATA_DIRS": ""},
             "/home/anna/.local/share", ["/usr/local/share", "/usr/share"]),
            ("relative values ignored", {"HOME": "/h", "XDG_DATA_HOME": "dati", "XDG_DATA_DIRS": "a:/opt/share"},
             "/h/.local/share", ["/opt/share"]),
            ("everything set", {"HOME": "/h", "XDG_DATA_HOME": "/d/", "XDG_DATA_DIRS": "/scuola:/usr/share"},
             "/d", ["/scuola", "/usr/share"]),
        ]
        for name, environ, home, dirs in cases:
            with self.subTest(name):
                self.assertEqual(places.data_home(environ), home)
                self.assertEqual(places.data_dirs(environ), dirs)


class Collections(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.bundled = os.path.join(self.root, "prefix", "share", "bolmarindo")
        touch(os.path.join(self.bundled, "Parole", "A-PE.gif"))
        touch(os.path.join(self.bundled, "Parole", "APE.wav"))
        touch(os.path.join(self.bundled, "Parole", "COMPLIMENTI.WAV"))
        self.environ = {"HOME": os.path.join(self.root, "home"),
                        "XDG_DATA_DIRS": os.path.join(self.root, "system")}
        self.user = os.path.join(self.root, "home", ".local", "share", "bolmarindo", "Parole")
        self.system = os.path.join(self.root, "system", "bolmarindo", "Parole")

    def tearDown(self):
        self.tmp.cleanup()

    def test_words_in_use(self):
        def user_picture():
            touch(os.path.join(self.user, "GAT-TO.GIF"))

        def user_empty():
            os.makedirs(self.user)

        def user_recordings_only():
            touch(os.path.join(self.user, "GATTO.wav"))

        def file_for_folder():
            touch(self.user)

        def system_picture():
            os.makedirs(self.user)
            touch(os.path.join(self.system, "CA-NE.bmp"))

        def user_lesson_picture():
            touch(os.path.join(self.user, "2 Doppie", "GAT-TO.gif"))
            touch(os.path.join(self.system, "CA-NE.bmp"))

        def user_pictures_in_hidden_or_deeper_folders():
            touch(os.path.join(self.user, ".cache", "GAT-TO.gif"))
            touch(os.path.join(self.user, "2 Doppie", "Vecchie", "GAT-TO.gif"))

        cases = [
            ("user collection with a picture", user_picture, lambda: self.user),
            ("empty user folder", user_empty, lambda: os.path.join(self.bundled, "Parole")),
            ("user folder with recordings only", user_recordings_only, lambda: os.path.join(self.bundled, "Parole")),
            ("a file where the folder should be", file_for_folder, lambda: os.path.join(self.bundled, "Parole")),
            ("empty user folder, system collection", system_picture, lambda: self.system),
            ("user collection with a picture in a lesson only", user_lesson_picture, lambda: self.user),
            ("user pictures in hidden or deeper folders", user_pictures_in_hidden_or_deeper_folders,
             lambda: os.path.join(self.bundled, "Parole")),
        ]
        for name, arrange, expected in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()  # each case on a fresh tree
                arrange()
                self.assertEqual(places.words_in_use(self.bundled, self.environ), expected())

    def test_new_user_collection_starts_as_a_copy_of_the_words_in_use(self):
        touch(os.path.join(self.system, "CA-NE.bmp"))
        touch(os.path.join(self.system, "CANE.wav"))
        folder = places.prepare_user_words(self.bundled, self.environ)
        self.assertEqual(folder, self.user)
        self.assertEqual(sorted(os.listdir(self.user)), ["CA-NE.bmp", "CANE.wav"])

    def test_an_existing_user_collection_is_left_as_it_is(self):
        touch(os.path.join(self.user, "GAT-TO.gif"), b"mine")
        places.prepare_user_words(self.bundled, self.environ)
        self.assertEqual(os.listdir(self.user), ["GAT-TO.gif"])

    def test_an_empty_user_folder_receives_the_bundled_words_and_keeps_its_own_files(self):
        touch(os.path.join(self.user, "APE.wav"), b"my own recording")
        places.prepare_user_words(self.bundled, self.environ)
        self.assertEqual(sorted(os.listdir(self.user)), ["A-PE.gif", "APE.wav", "COMPLIMENTI.WAV"])
        with open(os.path.join(self.user, "APE.wav"), "rb") as f:
            self.assertEqual(f.read(), b"my own recording")

    def test_a_killed_lesson_import_inside_the_user_words_is_removed(self):
        touch(os.path.join(self.user, "GAT-TO.gif"), b"mine")
        touch(os.path.join(self.user, ".bolmarindo-importazione-abc123", "A-PE.gif"), b"half")
        touch(os.path.join(self.user, "Lezione", "A-PE.gif"), b"a lesson")
        places.remove_stale_copies(self.environ)
        self.assertEqual(sorted(os.listdir(self.user)), ["GAT-TO.gif", "Lezione"])

    def test_installed_only_inside_the_games_data_folder(self):
        self.assertEqual(places.installed_data(os.path.join(self.bundled, "parole")), self.bundled)
        self.assertIsNone(places.installed_data(os.path.join(ROOT, "tools", "collection")))
        self.assertIsNone(places.installed_data(os.path.join(self.root, "elsewhere", "parole")))


if __name__ == "__main__":
    unittest.main()
