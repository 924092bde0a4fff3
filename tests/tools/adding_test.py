"""Adding a word with the collection maker: what it will not read, what a full disk
leaves, and what the next run makes of a word a killed run left half-added."""

import fcntl
import os
import resource
import subprocess
import sys
import tempfile
import unittest
import wave

try:
    import PIL  # noqa: F401
except ImportError:
    # Debian's python3-pil belongs to the system interpreter; another python3 earlier on PATH lacks it.
    SYSTEM = "/usr/bin/python3"
    if os.path.exists(SYSTEM) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM):
        os.execv(SYSTEM, [SYSTEM] + sys.argv)
    raise

from PIL import Image

ROOT = os.environ.get("SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "collection")
sys.path.insert(0, TOOL)
sys.dont_write_bytecode = True

import word_writing  # noqa: E402

# Long enough for a slow machine, short beside a run that waits on a pipe for ever.
RUN_TIMEOUT_SECONDS = 60
RATE = 22050
OLD_PICTURE = b"GIF89a old picture"
OLD_VOICE = b"RIFF old voice"


def picture(path):
    img = Image.new("RGB", (120, 90), (250, 240, 120))
    img.paste((200, 40, 40), (30, 20, 90, 70))
    img.save(path)


def recording(path, seconds=1.0, quiet_level=10, loud_level=12000):
    """A loud square wave between quiet stretches: a clean take."""
    def level(i):
        return loud_level if RATE * seconds / 4 <= i < RATE * seconds * 3 / 4 else quiet_level
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join((level(i) if (i // 50) % 2 else -level(i)).to_bytes(2, "little", signed=True)
                               for i in range(int(RATE * seconds))))


def entries(folder):
    """Every entry of the folder, hidden ones included, with a file's bytes."""
    found = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        found[name] = None
        if os.path.isfile(path):
            with open(path, "rb") as f:
                found[name] = f.read()
    return found


def run_tool(*args, file_size_limit=None):
    def limit():
        if file_size_limit is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, file_size_limit))
    return subprocess.run([sys.executable, os.path.join(TOOL, "raccolta.py"), *args], capture_output=True,
                          text=True, timeout=RUN_TIMEOUT_SECONDS, preexec_fn=limit)


class Adding(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.words = os.path.join(self.root, "Parole")
        os.makedirs(self.words)
        for name, data in (("GAT-TO.gif", OLD_PICTURE), ("GATTO.wav", OLD_VOICE)):
            with open(os.path.join(self.words, name), "wb") as f:
                f.write(data)
        self.old = entries(self.words)
        self.picture = os.path.join(self.root, "gatto.png")
        picture(self.picture)
        self.recording = os.path.join(self.root, "voce.wav")
        recording(self.recording)

    def tearDown(self):
        self.dir.cleanup()

    def test_what_is_no_ordinary_file_is_refused_without_waiting(self):
        fifo = os.path.join(self.root, "tubo.png")
        os.mkfifo(fifo)
        folder = os.path.join(self.root, "cartella.png")
        os.mkdir(folder)
        cases = [
            ("a pipe as the picture", [fifo, "GAT-TO"], fifo, "l'immagine"),
            ("a folder as the picture", [folder, "GAT-TO"], folder, "l'immagine"),
            ("a pipe as the recording", [self.picture, "GAT-TO", "--registrazione", fifo], fifo,
             "la registrazione"),
            ("a device as the recording", [self.picture, "GAT-TO", "--registrazione", "/dev/zero"], "/dev/zero",
             "la registrazione"),
        ]
        for title, args, named, what in cases:
            result = run_tool("aggiungi", *args, "--cartella", self.words)
            self.assertNotEqual(result.returncode, 0, title)
            self.assertEqual(result.stderr.strip(),
                             f"Errore: {named} non è un file: {what} deve essere un file normale, "
                             "non una cartella, una pipe o un dispositivo.", title)
            self.assertEqual(entries(self.words), self.old, title)

    def test_a_full_disk_is_told_and_the_old_word_stays_whole(self):
        # Smaller than the picture; larger than the picture, smaller than the recording.
        for limit in (512, 12 * 1024):
            result = run_tool("aggiungi", self.picture, "GAT-TO", "--cartella", self.words,
                              "--registrazione", self.recording, file_size_limit=limit)
            self.assertNotEqual(result.returncode, 0, (limit, result.stdout))
            self.assertEqual(result.stdout, "", limit)
            self.assertEqual(result.stderr.strip(),
                             f"Errore: non riesco a scrivere la parola in {self.words} (il disco è pieno). "
                             "La cartella non è cambiata.", limit)
            self.assertEqual(entries(self.words), self.old, limit)

    def test_a_replacement_writes_both_files_and_leaves_nothing_else(self):
        result = run_tool("aggiungi", self.picture, "GAT-TO", "--cartella", self.words,
                          "--registrazione", self.recording)
        self.assertEqual(result.returncode, 0, result.stderr)
        now = entries(self.words)
        self.assertEqual(sorted(now), ["GAT-TO.gif", "GATTO.wav"])
        self.assertTrue(now["GAT-TO.gif"].startswith(b"GIF8") and now["GAT-TO.gif"] != OLD_PICTURE)
        with wave.open(os.path.join(self.words, "GATTO.wav")) as w:
            frames = w.getnframes()
        self.assertEqual(len(now["GATTO.wav"]), 44 + 2 * frames, "the header tells the whole recording")


class Interrupted(unittest.TestCase):
    """What the next run finds of a killed one, and what it makes of it."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.words = self.dir.name
        for name, data in (("GAT-TO.gif", OLD_PICTURE), ("GATTO.wav", OLD_VOICE)):
            with open(os.path.join(self.words, name), "wb") as f:
                f.write(data)

    def tearDown(self):
        self.dir.cleanup()

    def staged(self, name, files):
        path = os.path.join(self.words, name)
        os.mkdir(path)
        for file, data in files.items():
            with open(os.path.join(path, file), "wb") as f:
                f.write(data)
        return path

    def test_a_decided_word_is_finished_and_a_half_written_one_removed(self):
        new = {"GAT-TO.gif": b"GIF89a new", "GATTO.wav": b"RIFF new"}
        cases = [
            ("written part-way", ".bolmarindo-aggiunta-abc123", {"GATTO.wav": b"RIFF half"},
             {"GAT-TO.gif": OLD_PICTURE, "GATTO.wav": OLD_VOICE}),
            ("decided", ".bolmarindo-aggiunta-pronta-abc123", new, new),
            ("decided, the voice in place already", ".bolmarindo-aggiunta-pronta-xyz789",
             {"GAT-TO.gif": b"GIF89a new"}, {"GAT-TO.gif": b"GIF89a new", "GATTO.wav": OLD_VOICE}),
        ]
        for title, name, files, after in cases:
            for file, data in (("GAT-TO.gif", OLD_PICTURE), ("GATTO.wav", OLD_VOICE)):
                with open(os.path.join(self.words, file), "wb") as f:
                    f.write(data)
            self.staged(name, files)
            word_writing.finish_interrupted(self.words)
            self.assertEqual(entries(self.words), after, title)

    def test_a_run_going_on_is_left_alone(self):
        for name in (".bolmarindo-aggiunta-abc123", ".bolmarindo-aggiunta-pronta-abc123"):
            path = self.staged(name, {"GAT-TO.gif": b"GIF89a new"})
            fd = os.open(path, os.O_RDONLY | os.O_DIRECTORY)
            try:
                fcntl.flock(fd, fcntl.LOCK_EX)
                word_writing.finish_interrupted(self.words)
                self.assertTrue(os.path.isdir(path), name)
            finally:
                os.close(fd)
            word_writing.finish_interrupted(self.words)
            self.assertFalse(os.path.exists(path), name)

    def test_recordings_go_into_place_before_pictures(self):
        self.assertEqual(word_writing.in_order([b"GAT-TO.gif", b"GATTO.WAV", b"A-PE.png", b"APE.wave"]),
                         [b"GATTO.WAV", b"APE.wave", b"GAT-TO.gif", b"A-PE.png"])


if __name__ == "__main__":
    unittest.main()
