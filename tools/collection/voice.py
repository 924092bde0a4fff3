"""Recordings: speech by espeak-ng, tidied by sox into small mono files that sound at once, all equally loud."""

import array
import math
import os
import subprocess
import sys
import tempfile
import wave

VOICE = "it"
# Words per minute: espeak-ng's default of 175 runs ahead of a young child.
SPEED = 110
RATE = 22050
# Quieter than this counts as silence to trim, as a share of full scale.
SILENCE = "0.5%"
# Every recording is brought to this loudness (RMS, dB below full scale), unless its peak would
# then pass the ceiling: voices differ in how peaky they are, so peak levels alone sound uneven.
LOUDNESS_DB = -20.0
CEILING_DB = -1.0
FULL_SCALE = 32768
# sox takes the gain as text; a fixed number of decimals keeps the files the same on every run.
GAIN_DECIMALS = 2


def _sox(*args):
    """-R and -D keep sox repeatable: fixed seeds and no dither noise."""
    subprocess.run(["sox", "-R", "-D", *args], check=True, capture_output=True)


def levels(path):
    """The RMS and peak levels of a 16-bit mono WAV, in dB below full scale."""
    with wave.open(path) as w:
        values = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        values.byteswap()
    peak = max((abs(v) for v in values), default=0)
    if peak == 0:
        return -math.inf, -math.inf
    rms = math.sqrt(sum(v * v for v in values) / len(values))
    return 20 * math.log10(rms / FULL_SCALE), 20 * math.log10(peak / FULL_SCALE)


def evening_gain(rms_db, peak_db):
    """The gain, in dB, that brings a recording to the common loudness without passing the ceiling."""
    return round(min(LOUDNESS_DB - rms_db, CEILING_DB - peak_db), GAIN_DECIMALS)


def tidy(source, target):
    """Mono 16-bit PCM at 22050 Hz, without silence at either end, at the common loudness."""
    with tempfile.TemporaryDirectory() as folder:
        trimmed = os.path.join(folder, "rifilata.wav")
        _sox("-t", "wav", source,
             "-t", "wav", "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", trimmed,
             "silence", "1", "0.01", SILENCE, "reverse", "silence", "1", "0.01", SILENCE, "reverse")
        rms_db, peak_db = levels(trimmed)
        if math.isinf(peak_db):
            raise ValueError("la registrazione è muta")
        _sox(trimmed, target, "gain", f"{evening_gain(rms_db, peak_db):.{GAIN_DECIMALS}f}", "pad", "0", "0.05")


def speak(text, target):
    with tempfile.TemporaryDirectory() as folder:
        raw = os.path.join(folder, "voce.wav")
        subprocess.run(["espeak-ng", "-v", VOICE, "-s", str(SPEED), "-w", raw, text],
                       check=True, capture_output=True)
        tidy(raw, target)
