"""The recording limits of bolmarindo-parole: a recording taken from outside is held to the game's rule
before sox or anything else reads it, and refused with the file's name and the reason."""

import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.environ.get("SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "collection")
sys.path.insert(0, TOOL)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import recording_limits  # noqa: E402
import runner  # noqa: E402

PCM, MS_ADPCM, FLOAT, A_LAW, MU_LAW, IMA_ADPCM, MPEG = 1, 2, 3, 6, 7, 0x11, 0x55
ADPCM_BLOCK = 256
IMA_FRAMES_PER_BLOCK = (ADPCM_BLOCK - 4) * 2 + 1


def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def fmt(tag=PCM, channels=1, rate=22050, bits=16, block=0):
    block = block or channels * (bits // 8)
    body = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    if tag == IMA_ADPCM:
        body += struct.pack("<HH", 2, IMA_FRAMES_PER_BLOCK)
    if tag == MS_ADPCM:
        body += struct.pack("<HHH", 32, (ADPCM_BLOCK - 7) * 2 + 2, 7) + bytes(28)
    return chunk(b"fmt ", body)


def riff(chunks):
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def wave(data_bytes, **format_fields):
    return riff(fmt(**format_fields) + chunk(b"data", b"\x11" * data_bytes))


def ima(rate, frames):
    blocks = -(-frames // IMA_FRAMES_PER_BLOCK)
    return wave(blocks * ADPCM_BLOCK, tag=IMA_ADPCM, rate=rate, bits=4, block=ADPCM_BLOCK)


def with_number(data, offset, value):
    return data[:offset] + struct.pack("<I", value) + data[offset + 4:]


WORD = wave(2 * 22050)

ACCEPTED = [
    ("a word, 16-bit mono", WORD),
    ("ten seconds exactly, stereo at 44.1 kHz", wave(10 * 44100 * 4, channels=2, rate=44100)),
    ("mu-law at 8 kHz", wave(8000, tag=MU_LAW, rate=8000, bits=8)),
    ("A-law", wave(11025, tag=A_LAW, rate=11025, bits=8)),
    ("float at 96 kHz", wave(96000 * 8, tag=FLOAT, channels=2, rate=96000, bits=32)),
    ("IMA ADPCM", ima(22050, 22050)),
    ("MS ADPCM with its last block cut", wave(40 * ADPCM_BLOCK + 99, tag=MS_ADPCM, bits=4, block=ADPCM_BLOCK)),
    ("notes after the samples", riff(fmt() + chunk(b"data", b"x" * 400) + chunk(b"LIST", b"nn"))),
]

# Each with a part of its reason.
REFUSED = [
    ("IMA ADPCM at 460 kHz", ima(460000, 460000), "460000 Hz"),
    ("IMA ADPCM of eleven seconds", ima(22050, 11 * 22050), "dura più di 10 secondi"),
    ("mu-law of a minute", wave(60 * 8000, tag=MU_LAW, rate=8000, bits=8), "dura più di 10 secondi"),
    ("one frame over ten seconds", wave(2 * (10 * 8000 + 1), rate=8000), "dura più di 10 secondi"),
    ("a shell script after the header", b"RIFF\0\0\0\0WAVE#!/bin/sh\nrm -rf ~\n", "danneggiata"),
    ("data size lying", with_number(WORD, 40, 1000000), "danneggiata"),
    ("RIFF size short of the samples", with_number(WORD, 4, 100), "danneggiata"),
    ("cut short", WORD[:len(WORD) // 2], "danneggiata"),
    ("no format", riff(chunk(b"data", b"x" * 400)), "danneggiata"),
    ("two formats", riff(fmt() + fmt() + chunk(b"data", b"x" * 400)), "danneggiata"),
    ("three channels", wave(6000, channels=3), "ha 3 canali"),
    ("6 kHz", wave(2000, rate=6000), "6000 Hz"),
    ("MPEG audio", wave(2000, tag=MPEG, bits=0, block=1), "codifica"),
    ("12-bit PCM", wave(2000, bits=12, block=2), "codifica"),
    ("no sample", wave(0), "non contiene suoni"),
    ("another kind of RIFF", b"RIFF\x04\0\0\0AVI ", "non è un file WAVE"),
    ("over the size limit", wave(recording_limits.MAX_BYTES, channels=2, rate=96000, bits=32, tag=FLOAT),
     "troppo grande"),
]


def test_the_rule_takes_whole_short_recordings():
    for title, data in ACCEPTED:
        assert recording_limits.fault(data) is None, (title, recording_limits.fault(data))


def test_the_rule_refuses_each_hostile_recording_for_its_reason():
    for title, data, reason in REFUSED:
        found = recording_limits.fault(data)
        assert found and reason in found, (title, found)


def test_add_refuses_a_recording_beyond_the_limits_by_name_and_writes_nothing():
    with tempfile.TemporaryDirectory() as folder:
        picture = os.path.join(folder, "cane.png")
        with open(picture, "wb") as out:
            # Never read: the recording is judged first.
            out.write(b"not looked at")
        words = os.path.join(folder, "Parole")
        for title, data, reason in REFUSED:
            recording = os.path.join(folder, "voce.wav")
            with open(recording, "wb") as out:
                out.write(data)
            result = subprocess.run([sys.executable, os.path.join(TOOL, "raccolta.py"), "aggiungi", picture,
                                     "CA-NE", "--cartella", words, "--registrazione", recording],
                                    capture_output=True, text=True)
            assert result.returncode != 0, title
            assert result.stderr.startswith("Errore: la registrazione voce.wav "), (title, result.stderr)
            assert reason in result.stderr, (title, result.stderr)
            assert not os.path.exists(words) or os.listdir(words) == [], (title, os.listdir(words))


def test_a_recording_that_is_no_ordinary_file_is_refused_unread():
    with tempfile.TemporaryDirectory() as folder:
        fifo = os.path.join(folder, "voce.wav")
        os.mkfifo(fifo)
        try:
            recording_limits.check(fifo)
        except ValueError as refusal:
            assert "non è un file" in str(refusal), refusal
        else:
            raise AssertionError("a FIFO was taken")


if __name__ == "__main__":
    runner.run(globals())
