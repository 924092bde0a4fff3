"""Tests of the collection maker and of the bundled collection it made."""

import math
import os
import subprocess
import sys
import tempfile
import wave

try:
    import PIL  # noqa: F401
except ImportError:
    # Debian's python3-pil belongs to the system interpreter; another python3 earlier on PATH lacks it.
    SYSTEM = "/usr/bin/python3"
    if os.path.exists(SYSTEM) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM):
        os.execv(SYSTEM, [SYSTEM] + sys.argv)
    raise

from PIL import Image, ImageDraw

ROOT = os.environ.get("SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "collection")
WORDS = os.path.join(ROOT, "content", "Parole")
PRIZES = os.path.join(ROOT, "content", "premi")
sys.path.insert(0, TOOL)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import adding  # noqa: E402
import checker  # noqa: E402
import dash  # noqa: E402
import keyed  # noqa: E402
import lessons  # noqa: E402
import naming  # noqa: E402
import rebuild  # noqa: E402
import runner  # noqa: E402
import sheet  # noqa: E402
import voice  # noqa: E402
import wordlist  # noqa: E402
from colours import PAPER, SHOW  # noqa: E402

RATE = 22050
PEAK_MIN = 8000
ONSET_LEVEL = 1000
ONSET_MAX_SECONDS = 0.05
FULL_SCALE = 32768
# The collection has at least this many words, so rounds of ten keep changing.
MIN_WORDS = 100
# Each lesson of the bundled collection has at least this many words.
MIN_LESSON_WORDS = 15
# The loudest and the quietest recording differ by at most this, in dB (RMS).
LOUDNESS_SPREAD_DB = 1.0


# ---------- helpers ----------

def pictures(folder):
    return sorted(n for n in os.listdir(folder) if naming.is_picture(n))


def sounds(folder):
    return sorted(n for n in os.listdir(folder) if naming.is_sound(n))


def in_lessons(listing):
    """The paths of what listing finds in every lesson of the bundled collection."""
    return [os.path.join(WORDS, lesson, n) for lesson in checker.lesson_names(WORDS)
            for n in listing(os.path.join(WORDS, lesson))]


def bundled_placing():
    entries = wordlist.read(os.path.join(ROOT, "tools", "words.txt"))
    return lambda word: lessons.folder_for(word, wordlist.overrides(entries))


def samples(path):
    with wave.open(path) as w:
        params = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        data = w.readframes(w.getnframes())
    values = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data), 2)]
    return params, values


def rms_db(values):
    return 20 * math.log10(math.sqrt(sum(v * v for v in values) / len(values)) / FULL_SCALE)


def onset_seconds(values, rate=RATE):
    first = next(i for i, v in enumerate(values) if abs(v) > ONSET_LEVEL)
    return first / rate


def holes(img):
    """Key-coloured pixels the border cannot reach: the key would punch through the subject there."""
    img = img.convert("RGB")
    key = img.getpixel((0, 0))
    flags = keyed.background(img, key)
    return sum(1 for i, p in enumerate(img.getdata()) if p == key and not flags[i])


def square_wave(level):
    return lambda i: level if (i // 40) % 2 else -level


def spikes(level, every=400, floor=300):
    """A quiet square wave with a loud click now and then: loud at its peaks, quiet on average."""
    return lambda i: level if i % every == 0 else square_wave(floor)(i)


def write_tone(path, rate, channels, lead_silence, seconds=0.4, wave_at=square_wave(12000)):
    frames = bytearray()
    for i in range(int(rate * (lead_silence + seconds))):
        v = 0 if i < rate * lead_silence else wave_at(i)
        frames += v.to_bytes(2, "little", signed=True) * channels
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def square_picture(path, size=(100, 100), background=PAPER, subject=(200, 40, 40), fmt="GIF"):
    img = Image.new("RGB", size, background)
    w, h = size
    ImageDraw.Draw(img).ellipse((w // 4, h // 4, 3 * w // 4, 3 * h // 4), fill=subject)
    img.save(path, format=fmt)


def dashed_picture(path, offset=0, thickness=3, width=100):
    img = Image.new("RGB", (width, width), PAPER)
    pen = ImageDraw.Draw(img)
    pen.ellipse((30, 5, 70, 45), fill=(240, 200, 40))
    left = width // 2 - 5 + offset
    pen.rectangle((left, 80, left + 9 + (width % 2), 80 + thickness - 1), fill=(20, 40, 160))
    img.save(path)


def run_tool(*args):
    return subprocess.run([sys.executable, os.path.join(TOOL, "raccolta.py"), *args],
                          capture_output=True, text=True)


def kinds(found):
    return sorted((f.file, f.kind) for f in found)


# ---------- naming and word list ----------

def test_whole_word():
    cases = [("GAT-TO", "GATTO"), ("LUNA", "LUNA"), ("SCO-IAT-TOLO", "SCO-IAT-TOLO"),
             ("-CASA", "CASA"), ("CA-", "CA"), ("chia-ve", "chiave")]
    for name, word in cases:
        assert naming.whole_word(name) == word, (name, naming.whole_word(name))


def test_word_list_parsing():
    good = wordlist.parse("# comment\n\nGAT-TO 🐱\nLU-NA 🌙 scritta  # drawn\n")
    assert [(e.name, e.emoji, e.drawn, e.word, e.picture_stem) for e in good] == [
        ("GAT-TO", "🐱", False, "GATTO", "GAT-TO"), ("LU-NA", "🌙", True, "LUNA", "LUNA")]
    for bad in ("GATTO 🐱", "SCO-IAT-TOLO 🐿", "GAT-TO", "LU-NA 🌙 disegnata", "GAT-TO 🐱 scritta extra"):
        try:
            wordlist.parse(bad)
        except ValueError:
            continue
        raise AssertionError(f"accepted {bad!r}")


def test_word_list_has_no_duplicates():
    entries = wordlist.read(os.path.join(ROOT, "tools", "words.txt"))
    words = [e.word for e in entries]
    assert len(words) == len(set(words)), words


# ---------- the bundled collection ----------

def test_bundled_collection_passes_the_check():
    found = checker.check(WORDS, bundled_placing())
    assert found == [], [f"{f.file}: {f.message}" for f in found]


def test_bundled_collection_is_in_the_five_lessons():
    # Only the praise stands beside the lessons, where the game looks for it.
    assert checker.lesson_names(WORDS) == list(lessons.NAMES.values())
    assert sorted(n for n in os.listdir(WORDS) if not os.path.isdir(os.path.join(WORDS, n))) == ["COMPLIMENTI.WAV"]
    for lesson in lessons.NAMES.values():
        assert len(pictures(os.path.join(WORDS, lesson))) >= MIN_LESSON_WORDS, lesson


def test_bundled_word_pictures():
    names = in_lessons(pictures)
    drawn = [n for n in names if naming.separators(naming.stem(os.path.basename(n))) != 1]
    assert len(names) >= MIN_WORDS, len(names)
    assert 2 <= len(drawn) <= 3, drawn
    for name in names:
        with Image.open(name) as img:
            assert img.format == "GIF" and img.size == (100, 100), (name, img.format, img.size)
            assert "transparency" not in img.info, name
            rgb = img.convert("RGB")
        assert rgb.getpixel((0, 0)) == PAPER, name
        assert holes(rgb) == 0, name
        box = Image.frombytes("L", rgb.size, bytes(0 if p == PAPER else 255 for p in rgb.getdata())).getbbox()
        assert box and (box[2] - box[0] >= 70 or box[3] - box[1] >= 70), (name, "subject too small", box)
        assert min(box[:2]) >= 2 and max(box[2:]) <= 98, (name, "subject touches the edge", box)
        assert len(set(rgb.getdata())) >= 16, (name, "too few colours")
    for name in drawn:
        with Image.open(name) as img:
            assert dash.centred_hyphen(img), name


def test_bundled_balloons():
    names = pictures(PRIZES)
    assert len(names) >= 6, names
    middles = set()
    for name in names:
        with Image.open(os.path.join(PRIZES, name)) as img:
            rgb = img.convert("RGB")
        w, h = rgb.size
        assert 60 <= w <= 90 and 90 <= h <= 130, (name, rgb.size)
        assert rgb.getpixel((0, 0)) == SHOW, name
        assert holes(rgb) == 0, name
        middles.add(rgb.getpixel((w // 2, h // 3)))
    assert len(middles) == len(names), "balloons share a colour"


def all_recordings():
    return [os.path.join(WORDS, n) for n in sounds(WORDS)] + in_lessons(sounds)


def test_bundled_recordings():
    names = all_recordings()
    assert sounds(WORDS) == ["COMPLIMENTI.WAV"]
    # Each word's recording beside its picture, in its lesson.
    for lesson in checker.lesson_names(WORDS):
        folder = os.path.join(WORDS, lesson)
        words = sorted(naming.whole_word(naming.stem(n)) + ".wav" for n in pictures(folder))
        assert sounds(folder) == words, lesson
    for name in names:
        params, values = samples(name)
        assert params == (1, 2, RATE), (name, params)
        assert max(abs(v) for v in values) >= PEAK_MIN, name
        assert onset_seconds(values) <= ONSET_MAX_SECONDS, (name, onset_seconds(values))
        assert os.path.getsize(name) < 100_000, name


def test_bundled_recordings_are_equally_loud():
    levels = {name: rms_db(samples(name)[1]) for name in all_recordings()}
    quietest = min(levels, key=levels.get)
    loudest = max(levels, key=levels.get)
    assert levels[loudest] - levels[quietest] <= LOUDNESS_SPREAD_DB, (quietest, levels[quietest],
                                                                       loudest, levels[loudest])


def test_rebuild_is_reproducible_and_makes_the_committed_files():
    # Two builds give the same bytes; the committed collection has the same files.
    # Bytes are not compared with the committed ones: an update of the synthesis
    # or imaging packages may change them without anything being wrong.
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        for out in (first, second):
            result = run_tool("ricostruisci", "--contenuto", out)
            assert result.returncode == 0, result.stderr
        for folder in ("Parole", "premi"):
            names = tree(os.path.join(ROOT, "content", folder))
            assert tree(os.path.join(first, folder)) == names, folder
            for name in names:
                with open(os.path.join(first, folder, name), "rb") as a, \
                        open(os.path.join(second, folder, name), "rb") as b:
                    assert a.read() == b.read(), f"{folder}/{name} differs between two builds"


def test_rebuild_clears_what_an_earlier_run_left():
    # A dropped word's files and a dropped lesson go; a folder holding anything else stays.
    with tempfile.TemporaryDirectory() as content:
        words = os.path.join(content, "Parole")
        for lesson in ("9 Vecchia", "Appunti", lessons.NAMES[lessons.SIMPLE]):
            os.makedirs(os.path.join(words, lesson))
        for path in ("9 Vecchia/TO-PO.gif", "9 Vecchia/TOPO.wav", "Appunti/note.txt", "Appunti/RA-NA.gif",
                     "1 Sillabe semplici/NA-SO.gif", "OR-SO.gif"):
            open(os.path.join(words, path), "wb").close()
        rebuild.rebuild(wordlist.parse("CA-NE 🐶\nGAT-TO 🐱\n"), content, report=lambda line: None)
        assert tree(words) == ["1 Sillabe semplici/CA-NE.gif", "1 Sillabe semplici/CANE.wav",
                               "2 Doppie/GAT-TO.gif", "2 Doppie/GATTO.wav", "Appunti/note.txt",
                               "COMPLIMENTI.WAV"], tree(words)


# ---------- the checker on fixtures ----------

def _fixture_case(folder, files):
    for name, maker in files:
        os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
        maker(os.path.join(folder, name))


def tree(folder):
    """Every file under folder, as sorted paths inside it, dot-files left out."""
    return sorted(os.path.relpath(os.path.join(d, n), folder)
                  for d, _, names in os.walk(folder) for n in names if not n.startswith("."))


def _wav(path):
    write_tone(path, RATE, 1, 0)


def _garbage(path):
    with open(path, "wb") as f:
        f.write(b"not a picture nor a sound")


def _transparent_corners(path):
    img = Image.new("RGBA", (100, 100), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse((25, 25, 75, 75), fill=(200, 40, 40, 255))
    img.putpixel((99, 99), (255, 255, 255, 255))
    img.save(path)


def _svg(width, height):
    return _text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}mm" height="{height}">'
                 '<circle cx="10" cy="10" r="5" fill="red"/></svg>')


def _text(content):
    def write(path):
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
    return write


CHECKER_CASES = [
    ("all well", [("CA-NE.gif", square_picture), ("CANE.wav", _wav)], []),
    ("no separator", [("GATTO.gif", square_picture), ("GATTO.wav", _wav)], [("GATTO.gif", "nome")]),
    ("two separators", [("SCO-IAT-TOLO.gif", square_picture), ("SCO-IAT-TOLO.wav", _wav)],
     [("SCO-IAT-TOLO.gif", "nome")]),
    ("drawn hyphen centred", [("LUNA.gif", dashed_picture), ("LUNA.wav", _wav)], []),
    ("drawn hyphen off centre", [("LUNA.gif", lambda p: dashed_picture(p, offset=4)), ("LUNA.wav", _wav)],
     [("LUNA.gif", "nome")]),
    ("no recording", [("PE-SCE.gif", square_picture)], [("PE-SCE.gif", "registrazione")]),
    ("recording found ignoring case", [("gat-to.bmp", lambda p: square_picture(p, fmt="BMP")),
                                       ("GATTO.WAVE", _wav)], []),
    ("not square", [("TO-PO.gif", lambda p: square_picture(p, size=(100, 80))), ("TOPO.wav", _wav)],
     [("TO-PO.gif", "quadrata")]),
    ("corners differ", [("ME-LA.gif", lambda p: _two_tone(p)), ("MELA.wav", _wav)], [("ME-LA.gif", "angoli")]),
    ("recording without picture", [("ORSO.wav", _wav)], [("ORSO.wav", "orfana")]),
    ("unreadable picture", [("PA-NE.gif", _garbage), ("PANE.wav", _wav)], [("PA-NE.gif", "lettura")]),
    ("unreadable recording", [("UVA.wav", _garbage), ("U-VA.gif", square_picture)], [("UVA.wav", "lettura")]),
    ("format the game does not read", [("foto.tif", lambda p: square_picture(p, fmt="TIFF"))],
     [("foto.tif", "formato")]),
    ("photo and drawing", [("CA-NE.jpg", lambda p: square_picture(p, fmt="JPEG")), ("CANE.wav", _wav),
                           ("GAT-TO.webp", lambda p: square_picture(p, fmt="WEBP")), ("GATTO.wav", _wav)], []),
    ("transparent corners are not compared", [("PE-RA.png", _transparent_corners), ("PERA.wav", _wav)], []),
    ("svg", [("ME-LA.svg", _svg(40, 40)), ("MELA.wav", _wav)], []),
    ("svg not square", [("PI-PA.svg", _svg(40, 20)), ("PIPA.wav", _wav)], [("PI-PA.svg", "quadrata")]),
    ("svg naming another file", [("CA-PRA.svg", _text('<svg xmlns="http://www.w3.org/2000/svg" '
                                                      'xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 9 9">'
                                                      '<image xlink:href="capra.png"/><use xlink:href="#a"/></svg>')),
                                 ("CAPRA.wav", _wav)], [("CA-PRA.svg", "esterno")]),
    ("svg malformed", [("RA-NA.svg", _text("<svg><rect></svg>")), ("RANA.wav", _wav)],
     [("RA-NA.svg", "lettura")]),
]


def _two_tone(path):
    img = Image.new("RGB", (100, 100), PAPER)
    ImageDraw.Draw(img).rectangle((50, 50, 99, 99), fill=(30, 120, 30))
    img.save(path)


def test_checker_reports_each_fault():
    for title, files, expected in CHECKER_CASES:
        with tempfile.TemporaryDirectory() as folder:
            _wav(os.path.join(folder, "COMPLIMENTI.WAV"))
            _fixture_case(folder, files)
            got = kinds(checker.check(folder))
            assert got == sorted(expected), (title, got)


SIMPLE, DOUBLES = lessons.NAMES[lessons.SIMPLE], lessons.NAMES[lessons.DOUBLES]
VOWELS = lessons.NAMES[lessons.VOWELS]

# (case, files under the words folder, findings); the praise is beside the lessons unless a case says.
LESSON_CHECKER_CASES = [
    ("recording beside its picture", [(f"{SIMPLE}/CA-NE.gif", square_picture), (f"{SIMPLE}/CANE.wav", _wav)], []),
    ("recording beside the lessons serves them", [(f"{SIMPLE}/CA-NE.gif", square_picture),
                                                  (f"{DOUBLES}/GAT-TO.gif", square_picture),
                                                  ("CANE.wav", _wav), ("GATTO.wav", _wav)], []),
    ("recording in another lesson is not heard", [(f"{SIMPLE}/CA-NE.gif", square_picture),
                                                  (f"{DOUBLES}/GAT-TO.gif", square_picture),
                                                  (f"{DOUBLES}/GATTO.wav", _wav), (f"{DOUBLES}/CANE.wav", _wav)],
     [(f"{SIMPLE}/CA-NE.gif", "registrazione"), (f"{DOUBLES}/CANE.wav", "orfana")]),
    ("a lesson's faults named by their path", [(f"{DOUBLES}/GATTO.gif", square_picture), (f"{DOUBLES}/GATTO.wav", _wav),
                                               (f"{DOUBLES}/foto.tif", lambda p: square_picture(p, fmt="TIFF"))],
     [(f"{DOUBLES}/GATTO.gif", "nome"), (f"{DOUBLES}/foto.tif", "formato")]),
    ("praise inside a lesson is not heard", [(f"{SIMPLE}/CA-NE.gif", square_picture), (f"{SIMPLE}/CANE.wav", _wav),
                                             (f"{SIMPLE}/COMPLIMENTI.WAV", _wav), ("praise", None)],
     [("COMPLIMENTI.WAV", "complimenti"), (f"{SIMPLE}/COMPLIMENTI.WAV", "orfana")]),
    ("a folder without pictures is no lesson", [("vuota/CANE.wav", _wav), ("vuota/foto.tif", _garbage)], []),
    ("folders inside a lesson are not looked at", [(f"{SIMPLE}/CA-NE.gif", square_picture), (f"{SIMPLE}/CANE.wav", _wav),
                                                   (f"{SIMPLE}/dentro/ROTTA.gif", _garbage)], []),
]


def test_checker_reads_the_lessons():
    for title, files, expected in LESSON_CHECKER_CASES:
        with tempfile.TemporaryDirectory() as folder:
            if ("praise", None) not in files:
                _wav(os.path.join(folder, "COMPLIMENTI.WAV"))
            _fixture_case(folder, [f for f in files if f[1] is not None])
            got = kinds(checker.check(folder))
            assert got == sorted(expected), (title, got)


# (case, where the words stand, the table's overrides, findings): GAT-TO's syllables give the doubles,
# CA-NE's the simple syllables, FLAU-TO's the groups.
PLACEMENT_CASES = [
    ("each in its lesson", [f"{SIMPLE}/CA-NE.gif", f"{DOUBLES}/GAT-TO.gif"], {}, []),
    ("a double among the simple syllables", [f"{SIMPLE}/CA-NE.gif", f"{SIMPLE}/GAT-TO.gif"], {},
     [(f"{SIMPLE}/GAT-TO.gif", "lezione")]),
    ("a word outside the lessons", [f"{SIMPLE}/CA-NE.gif", "GAT-TO.gif"], {}, [("GAT-TO.gif", "lezione")]),
    ("the override's lesson", [f"{VOWELS}/FLAU-TO.gif"], {"FLAUTO": lessons.VOWELS}, []),
    ("the syllables' lesson against an override", [f"{lessons.NAMES[lessons.GROUPS]}/FLAU-TO.gif"],
     {"FLAUTO": lessons.VOWELS}, [(f"{lessons.NAMES[lessons.GROUPS]}/FLAU-TO.gif", "lezione")]),
    ("a name that is no word", [f"{SIMPLE}/SCO-IAT-TOLO.gif"], {}, [(f"{SIMPLE}/SCO-IAT-TOLO.gif", "lezione")]),
]


def test_checker_finds_a_misplaced_word():
    for title, places, table, expected in PLACEMENT_CASES:
        with tempfile.TemporaryDirectory() as folder:
            _wav(os.path.join(folder, "COMPLIMENTI.WAV"))
            for place in places:
                _fixture_case(folder, [(place, square_picture)])
                _wav(os.path.join(folder, naming.whole_word(naming.stem(os.path.basename(place))) + ".wav"))
            found = checker.check(folder, lambda word: lessons.folder_for(word, table))
            assert kinds(f for f in found if f.kind != "nome") == sorted(expected), (title, found)
            assert kinds(checker.check(folder)) == kinds(f for f in found if f.kind != "lezione"), title


def test_check_command_with_the_word_list():
    words = os.path.join(ROOT, "tools", "words.txt")
    result = run_tool("controlla", WORDS, "--parole", words)
    assert result.returncode == 0 and result.stdout.strip() == "Tutto in ordine.", result.stdout
    with tempfile.TemporaryDirectory() as folder:
        _wav(os.path.join(folder, "COMPLIMENTI.WAV"))
        _fixture_case(folder, [(f"{SIMPLE}/GAT-TO.gif", square_picture), (f"{SIMPLE}/GATTO.wav", _wav)])
        result = run_tool("controlla", folder, "--parole", words)
        assert result.returncode == 1, result.stdout
        assert result.stdout.splitlines() == [f"{SIMPLE}/GAT-TO.gif: sta nella lezione «{SIMPLE}», ma va in «{DOUBLES}».",
                                              "Da sistemare: 1."], result.stdout
        assert run_tool("controlla", folder).returncode == 0
        broken = os.path.join(folder, "elenco.txt")
        with open(broken, "w", encoding="utf-8") as f:
            f.write("GAT-TO 🐱\n[lezioni]\nGAT-TO 9\n")
        for listed, message in ((broken, "Errore: nell'elenco di parole"), (os.path.join(folder, "nessuno.txt"),
                                                                           "Errore: non riesco a leggere l'elenco")):
            result = run_tool("controlla", folder, "--parole", listed)
            assert result.returncode == 1 and result.stderr.startswith(message), result.stderr


def test_checker_reports_missing_praise():
    with tempfile.TemporaryDirectory() as folder:
        square_picture(os.path.join(folder, "CA-NE.gif"))
        _wav(os.path.join(folder, "CANE.wav"))
        assert kinds(checker.check(folder)) == [("COMPLIMENTI.WAV", "complimenti")]


def test_check_command_exit_codes_and_messages():
    result = run_tool("controlla", WORDS)
    assert result.returncode == 0 and result.stdout.strip() == "Tutto in ordine.", result.stdout
    with tempfile.TemporaryDirectory() as folder:
        square_picture(os.path.join(folder, "GATTO.gif"))
        result = run_tool("controlla", folder)
    assert result.returncode == 1, result.stdout
    lines = result.stdout.splitlines()
    assert lines[0].startswith("COMPLIMENTI.WAV: manca la frase finale"), lines
    assert any(line.startswith("GATTO.gif: il nome non ha il trattino") for line in lines), lines
    assert lines[-1] == "Da sistemare: 3.", lines
    missing = run_tool("controlla", os.path.join(folder, "nessuna"))
    assert missing.returncode != 0 and "non esiste" in missing.stderr, missing.stderr


def test_command_line_speaks_italian():
    cases = [(["--help"], 0, "stdout", ["uso: raccolta", "opzioni:", "mostra questo aiuto ed esce"]),
             (["aggiungi"], 2, "stderr", ["raccolta aggiungi: errore: mancano questi argomenti: immagine, nome"]),
             (["cancella"], 2, "stderr", ["errore: COMANDO: comando sconosciuto: 'cancella'"]),
             (["controlla", WORDS, "in più"], 2, "stderr", ["errore: argomenti non riconosciuti: in più"])]
    for args, code, stream, texts in cases:
        result = run_tool(*args)
        out = getattr(result, stream)
        assert result.returncode == code, (args, result.returncode)
        for text in texts:
            assert text in out, (args, out)
        assert "usage" not in out and "error:" not in out and "argument" not in out, (args, out)


def test_centred_hyphen_detection():
    cases = [("centred", {}, True), ("one pixel wide of centre", {"offset": 1}, False),
             ("well off centre", {"offset": 6}, False), ("too thick", {"thickness": 14}, False),
             ("odd width", {"width": 101}, True)]
    for title, options, expected in cases:
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "X.png")
            dashed_picture(path, **options)
            with Image.open(path) as img:
                assert dash.centred_hyphen(img) is expected, title
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "X.png")
        square_picture(path, fmt="PNG")
        with Image.open(path) as img:
            assert not dash.centred_hyphen(img), "a round subject is no hyphen"


# ---------- keyed GIF writing ----------

def test_gif_keeps_the_key_for_the_background_only():
    img = Image.new("RGB", (60, 60), PAPER)
    pen = ImageDraw.Draw(img)
    for x in range(10, 50):
        pen.line((x, 10, x, 49), fill=(x * 5, 255 - x * 4, (x * 37) % 256))
    pen.rectangle((25, 25, 34, 34), fill=PAPER)  # subject pixels of the key colour, enclosed
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "K.gif")
        keyed.save_gif(img, path)
        with Image.open(path) as out:
            rgb = out.convert("RGB")
    assert rgb.getpixel((0, 0)) == PAPER
    assert holes(rgb) == 0
    assert rgb.getpixel((30, 30)) == keyed.nudge(PAPER)
    assert sum(1 for p in rgb.getdata() if p == PAPER) == 60 * 60 - 40 * 40
    assert max(abs(a - b) for a, b in zip(rgb.getpixel((12, 30)), (60, 207, 190))) <= 12


def test_nudge():
    for colour, nudged in [((236, 237, 237), (236, 237, 238)), ((0, 0, 255), (0, 0, 254))]:
        assert keyed.nudge(colour) == nudged


# ---------- adding a word ----------

def _transparent_png(path):
    img = Image.new("RGBA", (160, 90), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse((20, 5, 140, 85), fill=(250, 140, 0, 255))
    img.save(path)


def _yellow_bmp(path):
    square_picture(path, size=(120, 80), background=(250, 240, 120), fmt="BMP")


def _busy_jpeg(path):
    img = Image.new("RGB", (90, 90), (255, 255, 255))
    ImageDraw.Draw(img).rectangle((45, 0, 89, 89), fill=(20, 20, 200))
    img.save(path, format="JPEG")


def _svg(path):
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="80" height="40">'
                '<rect x="10" y="5" width="60" height="30" fill="#3060c0"/></svg>')


ADD_CASES = [
    ("transparent PNG", "cane.png", _transparent_png, PAPER, (250, 140, 0)),
    ("uniform BMP corners", "topo.bmp", _yellow_bmp, (250, 240, 120), (200, 40, 40)),
    ("JPEG with differing corners", "libro.jpg", _busy_jpeg, PAPER, None),
    ("SVG", "porta.svg", _svg, PAPER, (48, 96, 192)),
]


def test_add_makes_a_square_keyed_gif():
    for title, source, maker, background, middle in ADD_CASES:
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, source)
            maker(path)
            recording = os.path.join(folder, "voce.wav")
            write_tone(recording, 44100, 2, 0.4)
            words = os.path.join(folder, "Parole")
            result = run_tool("aggiungi", path, "gat-to", "--cartella", words, "--registrazione", recording)
            assert result.returncode == 0, (title, result.stdout, result.stderr)
            assert sorted(os.listdir(words)) == ["GAT-TO.gif", "GATTO.wav"], title
            with Image.open(os.path.join(words, "GAT-TO.gif")) as img:
                rgb = img.convert("RGB")
            assert rgb.size == (100, 100), title
            assert rgb.getpixel((0, 0)) == background, (title, rgb.getpixel((0, 0)))
            assert holes(rgb) == 0, title
            if middle:
                got = rgb.getpixel((50, 50))
                assert max(abs(a - b) for a, b in zip(got, middle)) <= 12, (title, got)
            params, values = samples(os.path.join(words, "GATTO.wav"))
            assert params == (1, 2, RATE), (title, params)
            assert onset_seconds(values) <= ONSET_MAX_SECONDS, title
            _wav(os.path.join(words, "COMPLIMENTI.WAV"))
            assert checker.check(words) == [], (title, checker.check(words))


def test_add_speaks_the_word_when_no_recording_is_given():
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "cane.png")
        _transparent_png(path)
        result = run_tool("aggiungi", path, "CA-NE", "--cartella", folder)
        assert result.returncode == 0, result.stderr
        assert result.stdout.strip() == f"Aggiunti CA-NE.gif e CANE.wav in {folder}."
        params, values = samples(os.path.join(folder, "CANE.wav"))
    assert params == (1, 2, RATE)
    assert max(abs(v) for v in values) >= PEAK_MIN
    assert onset_seconds(values) <= ONSET_MAX_SECONDS
    assert 0.2 <= len(values) / RATE <= 2.0


def test_add_refuses_what_it_cannot_use():
    cases = [("GATTO", "nome"), ("SCO-IAT-TOLO", "nome"), ("GAT-", "nome"), ("G4T-TO", "nome"),
             ("GAT-TO", "immagine"), ("GAT-TO", "non trovo")]
    with tempfile.TemporaryDirectory() as folder:
        good = os.path.join(folder, "cane.png")
        _transparent_png(good)
        broken = os.path.join(folder, "rotta.png")
        _garbage(broken)
        for name, fault in cases:
            picture = {"immagine": broken, "non trovo": os.path.join(folder, "assente.png")}.get(fault, good)
            result = run_tool("aggiungi", picture, name, "--cartella", os.path.join(folder, "Parole"))
            assert result.returncode != 0, name
            assert result.stderr.startswith("Errore:") and fault in result.stderr, (name, result.stderr)
        assert not os.path.exists(os.path.join(folder, "Parole", "GAT-TO.gif"))
    assert adding.checked_name(" chia-ve ") == "CHIA-VE"
    assert adding.checked_name("pè-sca") == "PÈ-SCA"


def test_add_refuses_a_silent_recording_and_writes_nothing():
    with tempfile.TemporaryDirectory() as folder:
        picture = os.path.join(folder, "cane.png")
        _transparent_png(picture)
        recording = os.path.join(folder, "muta.wav")
        write_tone(recording, RATE, 1, 0, wave_at=lambda i: 0)
        words = os.path.join(folder, "Parole")
        result = run_tool("aggiungi", picture, "CA-NE", "--cartella", words, "--registrazione", recording)
        assert result.returncode != 0, result.stdout
        assert result.stderr.strip() == "Errore: la registrazione è muta.", result.stderr
        assert not os.path.exists(words) or os.listdir(words) == [], os.listdir(words)


# ---------- recordings ----------

# A square wave's RMS is its level, and -20 dB RMS is a tenth of full scale: 3277.
# The ceiling, -1 dB, is 29205.
TIDY_CASES = [
    ("quiet voice raised", square_wave(2000), 3277),
    ("loud voice lowered", square_wave(20000), 3277),
    ("voice at the common loudness kept", square_wave(3277), 3277),
    ("peaky voice stops at the ceiling", spikes(8000), 29205),
]


def test_tidy_brings_recordings_to_one_loudness():
    for title, wave_at, peak in TIDY_CASES:
        with tempfile.TemporaryDirectory() as folder:
            source, target = os.path.join(folder, "in.wav"), os.path.join(folder, "out.wav")
            write_tone(source, RATE, 1, 0.3, wave_at=wave_at)
            voice.tidy(source, target)
            params, values = samples(target)
        assert params == (1, 2, RATE), title
        assert onset_seconds(values) <= ONSET_MAX_SECONDS, title
        got = max(abs(v) for v in values)
        assert abs(got - peak) <= peak / 100, (title, got, peak)


EVENING_CASES = [
    # (case, RMS dB, peak dB, gain dB)
    ("louder than the common loudness", -14.0, -1.0, -6.0),
    ("quieter, with room to spare", -26.5, -9.0, 6.5),
    ("quieter, the peak would pass the ceiling", -23.0, -3.0, 2.0),
    ("already at the common loudness", -20.0, -5.0, 0.0),
    ("rounded to hundredths", -20.004, -6.0, 0.0),
]


def test_evening_gain():
    for title, rms, peak, gain in EVENING_CASES:
        assert voice.evening_gain(rms, peak) == gain, (title, voice.evening_gain(rms, peak))


# ---------- the contact sheet ----------

def test_sheet_draws_keyed_cards():
    with tempfile.TemporaryDirectory() as folder:
        square_picture(os.path.join(folder, "CA-NE.gif"), size=(50, 50), background=(255, 0, 0),
                       subject=(0, 0, 255))
        for check, paper in ((False, PAPER), (True, sheet.CHECK)):
            img = sheet.render(folder, None, check)
            x, y = sheet.GAP + 15, sheet.GAP + 10
            assert img.getpixel((x + 2, y + 2)) == paper, check
            assert img.getpixel((x + 50, y + 50)) == (0, 0, 255), check
            assert img.getpixel((x + 98, y + 98)) == paper, check


def test_sheet_of_each_bundled_lesson():
    for lesson in checker.lesson_names(WORDS):
        folder = os.path.join(WORDS, lesson)
        plain, titled = sheet.render(folder, PRIZES), sheet.render(folder, PRIZES, title=lesson)
        rows = -(-len(pictures(folder)) // sheet.COLUMNS)
        assert titled.width == sheet.COLUMNS * (130 + sheet.GAP) + sheet.GAP
        assert titled.height == plain.height + sheet.TITLE_HEIGHT > rows * (150 + sheet.GAP), lesson
        band = titled.crop((0, 0, titled.width, sheet.TITLE_HEIGHT))
        assert (0, 0, 0) in set(band.getdata()), f"{lesson}: no title"
        assert titled.crop((0, sheet.TITLE_HEIGHT, titled.width, titled.height)).tobytes() == plain.tobytes(), lesson


def test_sheet_command_draws_a_lesson():
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "foglio.png")
        result = run_tool("foglio", out, "--cartella", WORDS, "--lezione", DOUBLES)
        assert result.returncode == 0, result.stderr
        with Image.open(out) as img:
            assert img.size == sheet.render(os.path.join(WORDS, DOUBLES), None, title=DOUBLES).size
        for unknown in ("9 Nessuna", "..", ""):
            result = run_tool("foglio", out, "--cartella", WORDS, "--lezione", unknown)
            assert result.returncode == 1 and result.stderr.startswith("Errore: in "), (unknown, result.stderr)
        # Without a lesson: every card, the lessons' too.
        result = run_tool("foglio", out, "--cartella", WORDS)
        assert result.returncode == 0, result.stderr
        rows = -(-len(in_lessons(pictures)) // sheet.COLUMNS)
        with Image.open(out) as img:
            assert img.height == rows * (150 + sheet.GAP) + sheet.GAP, (img.size, rows)


def test_sheet_draws_the_folder_then_its_lessons():
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "1 Prima"))
        square_picture(os.path.join(folder, "1 Prima", "A-A.gif"), subject=(0, 0, 255))
        square_picture(os.path.join(folder, "Z-Z.gif"), subject=(255, 0, 0))
        img = sheet.render(folder, None, lessons=["1 Prima"])
        middle = sheet.GAP + 15 + 50, sheet.GAP + 10 + 50
        assert img.getpixel(middle) == (255, 0, 0)
        assert img.getpixel((middle[0] + 130 + sheet.GAP, middle[1])) == (0, 0, 255)


def test_rebuild_refuses_a_broken_word_list_and_changes_nothing():
    with tempfile.TemporaryDirectory() as folder:
        broken = os.path.join(folder, "elenco.txt")
        with open(broken, "w", encoding="utf-8") as f:
            f.write("GAT-TO 🐱\n[lezioni]\nGAT-TO 4\n")
        content = os.path.join(folder, "content")
        for listed, message in ((broken, "Errore: nell'elenco di parole"),
                                (os.path.join(folder, "nessuno.txt"), "Errore: non riesco a leggere l'elenco")):
            result = run_tool("ricostruisci", "--parole", listed, "--contenuto", content)
            assert result.returncode == 1 and result.stderr.startswith(message), result.stderr
        assert not os.path.exists(content)


if __name__ == "__main__":
    runner.run(globals())
