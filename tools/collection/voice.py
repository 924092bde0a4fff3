"""Recordings: speech by espeak-ng, tidied by sox into small mono files that sound at once, all equally loud.

The programs read and write through pipes, never a file of their own: a file they
could not write whole (a full disk) would pass unnoticed, while here every byte
the recording becomes is in hand before anything is written.
"""

import array
import io
import math
import subprocess
import sys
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


# The samples as sox reads and writes them through a pipe: the recordings' own format, headerless.
_RAW = ["-t", "raw", "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", "-L"]


def _sox(*args, given=None):
    """sox's output; -R and -D keep it repeatable: fixed seeds and no dither noise."""
    return subprocess.run(["sox", "-R", "-D", *args], input=given, check=True, capture_output=True).stdout


def _from_raw(data):
    values = array.array("h", data[:len(data) - len(data) % 2])
    if sys.byteorder == "big":
        values.byteswap()
    return values


def _to_raw(values):
    if sys.byteorder == "big":
        values = array.array("h", values)
        values.byteswap()
    return values.tobytes()


def _samples(path):
    with wave.open(path) as w:
        return _from_raw(w.readframes(w.getnframes()))


def wav_bytes(values):
    """A mono 16-bit WAV at the common rate, whole, as bytes."""
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(_to_raw(values))
    return out.getvalue()


def _write_file(path, data):
    with open(path, "wb") as f:
        f.write(data)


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
    return levels_of(_samples(path))


def levels_of(values):
    """The RMS and peak levels of 16-bit samples, in dB below full scale."""
    peak = max((abs(v) for v in values), default=0)
    if peak == 0:
        return -math.inf, -math.inf
    rms = math.sqrt(sum(v * v for v in values) / len(values))
    return 20 * math.log10(rms / FULL_SCALE), 20 * math.log10(peak / FULL_SCALE)


def evening_gain(rms_db, peak_db):
    """The gain, in dB, that brings a recording to the common loudness without passing the ceiling."""
    return round(min(LOUDNESS_DB - rms_db, CEILING_DB - peak_db), GAIN_DECIMALS)


def tidied(source, given=None, shown=None):
    """A WAV's bytes: mono 16-bit PCM at 22050 Hz, without silence at either end, at the
    common loudness. The source is a path, or "-" with the recording's bytes given.
    Says on stderr (naming the recording shown) when the room's noise is loud beside the voice."""
    values = _from_raw(_sox("-t", "wav", source, *_RAW, "-", given=given))
    if too_noisy(values):
        print(f"{shown or source}: c'è molto rumore: la parola si distingue appena dal rumore di fondo; "
              "registrala di nuovo in un posto più silenzioso, più vicino al microfono", file=sys.stderr)
    trimmed = trim_silence(values)
    rms_db, peak_db = levels_of(trimmed)
    if math.isinf(peak_db):
        raise ValueError("la registrazione è muta")
    evened = _sox(*_RAW, "-", *_RAW, "-", "gain", f"{evening_gain(rms_db, peak_db):.{GAIN_DECIMALS}f}",
                  "pad", "0", "0.05", given=_to_raw(trimmed))
    return wav_bytes(_from_raw(evened))


def spoken(text):
    """The word read by the synthetic voice, tidied, as a WAV's bytes."""
    raw = subprocess.run(["espeak-ng", "-v", VOICE, "-s", str(SPEED), "--stdout", text],
                         check=True, capture_output=True).stdout
    return tidied("-", given=raw)


def tidy(source, target):
    """The recording at source tidied into the file target."""
    _write_file(target, tidied(source))


def speak(text, target):
    """The word read by the synthetic voice into the file target."""
    _write_file(target, spoken(text))
