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
# Silence is trimmed as sox's silence effect trims it, "silence 1 0.01 0.5%" at both ends, in its
# arithmetic: quieter than this share of full scale over the last fiftieth of a second is silence,
SILENCE_SHARE = 0.005
RMS_WINDOW = RATE // 50
# and sound starts where a hundredth of a second in a row (rounded half up) is not silent.
HELD_SAMPLES = int(0.01 * RATE + 0.5)
# sox keeps a 16-bit recording's samples on 32 bits; its full scale on the 16 bits is a hair under 32768.
SOX_FULL_SCALE = (2 ** 31 - 1) / 2 ** 16
LEAST_SOUND_LEVEL = int(SILENCE_SHARE * SOX_FULL_SCALE) + 1
LEAST_SOUND_ENERGY = LEAST_SOUND_LEVEL * LEAST_SOUND_LEVEL * RMS_WINDOW
# A room is never silent: its noise floor is the quietest stretch of the recording as long as the RMS
# window, in whole stretches from its first sample that is not digital silence (a device may give some
# before it warms up); a synthetic voice's digital silence is a floor of nothing. Sound must stand this
# many times the floor's power above it (10 dB) to count, where that is above sox's fixed level. Where
# even the loudest stretch is not that far above the floor, nothing tells the voice from the room, and
# sox's level holds.
FLOOR_STRETCH = RMS_WINDOW
NOISE_MARGIN_POWER = 10
# A take whose loudest stretch is less than this far above the floor is too noisy to sound clean.
CLEAN_TAKE_DB = 15.0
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


def _samples(path):
    with wave.open(path) as w:
        values = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        values.byteswap()
    return values


def _write(path, values):
    if sys.byteorder == "big":
        values = array.array("h", values)
        values.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(values.tobytes())


def _stretch_energies(values):
    """The sums of squares of the whole stretches after the leading digital silence, in order."""
    first = next((i for i, v in enumerate(values) if v != 0), len(values))
    return [sum(v * v for v in values[start:start + FLOOR_STRETCH])
            for start in range(first, len(values) - FLOOR_STRETCH + 1, FLOOR_STRETCH)]


def _floor_energy(energies):
    """The quietest stretch's sum of squares; 0 when there is none."""
    return min(energies, default=0)


def _clean_take(energies):
    """The loudest stretch far enough above a floor that is not nothing."""
    floor = _floor_energy(energies)
    return floor != 0 and 10 * math.log10(max(energies) / floor) >= CLEAN_TAKE_DB


def _held_sound_start(values, least):
    """The first of HELD_SAMPLES in a row whose last RMS_WINDOW samples are not silence, or -1."""
    energy = 0
    run = 0
    for i, v in enumerate(values):
        energy += v * v
        if i >= RMS_WINDOW:
            energy -= values[i - RMS_WINDOW] ** 2
        run = run + 1 if energy >= least else 0
        if run == HELD_SAMPLES:
            return i - HELD_SAMPLES + 1
    return -1


def trim_silence(values):
    """The samples without the silence, or the room's hiss, at either end; the room's level only for a
    clean take, so that the word is never cut."""
    energies = _stretch_energies(values)
    floor = _floor_energy(energies)
    if not _clean_take(energies):
        least = LEAST_SOUND_ENERGY
    else:
        least = max(LEAST_SOUND_ENERGY, floor * RMS_WINDOW * NOISE_MARGIN_POWER // FLOOR_STRETCH)
    start = _held_sound_start(values, least)
    if start < 0:
        return values[:0]
    rest = values[start:]
    from_end = _held_sound_start(rest[::-1], least)
    if from_end < 0:
        return values[:0]
    return rest[:len(rest) - from_end]


def too_noisy(values):
    """The room's noise loud beside the voice, where sox's fixed level would take it for sound."""
    energies = _stretch_energies(values)
    floor = _floor_energy(energies)
    if floor == 0 or floor * RMS_WINDOW // FLOOR_STRETCH < LEAST_SOUND_ENERGY:
        return False
    return not _clean_take(energies)


def levels(path):
    """The RMS and peak levels of a 16-bit mono WAV, in dB below full scale."""
    values = _samples(path)
    peak = max((abs(v) for v in values), default=0)
    if peak == 0:
        return -math.inf, -math.inf
    rms = math.sqrt(sum(v * v for v in values) / len(values))
    return 20 * math.log10(rms / FULL_SCALE), 20 * math.log10(peak / FULL_SCALE)


def evening_gain(rms_db, peak_db):
    """The gain, in dB, that brings a recording to the common loudness without passing the ceiling."""
    return round(min(LOUDNESS_DB - rms_db, CEILING_DB - peak_db), GAIN_DECIMALS)


def tidy(source, target):
    """Mono 16-bit PCM at 22050 Hz, without silence at either end, at the common loudness.
    Says on stderr when the room's noise is loud beside the voice."""
    with tempfile.TemporaryDirectory() as folder:
        converted = os.path.join(folder, "convertita.wav")
        trimmed = os.path.join(folder, "rifilata.wav")
        _sox("-t", "wav", source,
             "-t", "wav", "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", converted)
        values = _samples(converted)
        if too_noisy(values):
            print(f"{source}: c'è molto rumore: la parola si distingue appena dal rumore di fondo; "
                  "registrala di nuovo in un posto più silenzioso, più vicino al microfono", file=sys.stderr)
        _write(trimmed, trim_silence(values))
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
