"""Tests of laying out the bundled words in a program folder that an older build laid out flat."""

import os
import subprocess
import tempfile
import unittest

ROOT = os.environ.get("SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "cmake", "LayOutWords.cmake")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def listing(folder):
    found = {}
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


class LayOut(unittest.TestCase):
    def test_flat_copies_of_lesson_words_go_the_teachers_files_stay(self):
        with tempfile.TemporaryDirectory() as tmp:
            source, target = os.path.join(tmp, "content"), os.path.join(tmp, "Parole")
            write(os.path.join(source, "1 Semplici", "CA-NE.gif"), b"cane")
            write(os.path.join(source, "1 Semplici", "CA-NE.wav"), b"voce")
            write(os.path.join(source, "COMPLIMENTI.WAV"), b"bravo")
            cases = {
                "CA-NE.gif": (b"cane", None),             # the old build's copy: removed
                "CA-NE.wav": (b"la mia voce", b"la mia voce"),  # the teacher's own recording: kept
                "MI-O.gif": (b"mio", b"mio"),              # the teacher's own word: kept
            }
            for name, (before, _) in cases.items():
                write(os.path.join(target, name), before)
            subprocess.run(["cmake", f"-DSOURCE={source}", f"-DTARGET={target}", "-P", SCRIPT], check=True)
            after = listing(target)
            for name, (_, expected) in cases.items():
                with self.subTest(name):
                    self.assertEqual(after.get(name), expected)
            self.assertEqual(after[os.path.join("1 Semplici", "CA-NE.gif")], b"cane")
            self.assertEqual(after[os.path.join("1 Semplici", "CA-NE.wav")], b"voce")
            self.assertEqual(after["COMPLIMENTI.WAV"], b"bravo")


if __name__ == "__main__":
    unittest.main()
