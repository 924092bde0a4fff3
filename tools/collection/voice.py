"""Recordings: speech by espeak-ng, tidied by sox into small mono files that sound at once."""

import os
import subprocess
import tempfile

VOICE = "it"
# Words per minute: espeak-ng's default of 175 runs ahead of a young child.
SPEED = 110
RATE = 22050
# Quieter than this counts as silence to trim, as a share of full scale.
SILENCE = "0.5%"


def tidy(source, target):
    """Mono 16-bit PCM at 22050 Hz, without silence at either end, peak at -1 dBFS.
    -R and -D keep sox repeatable: fixed seeds and no dither noise."""
    subprocess.run(["sox", "-R", "-D", "-t", "wav", source,
                    "-t", "wav", "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", target,
                    "silence", "1", "0.01", SILENCE, "reverse", "silence", "1", "0.01", SILENCE, "reverse",
                    "gain", "-n", "-1", "pad", "0", "0.05"],
                   check=True, capture_output=True)


def speak(text, target):
    with tempfile.TemporaryDirectory() as folder:
        raw = os.path.join(folder, "voce.wav")
        subprocess.run(["espeak-ng", "-v", VOICE, "-s", str(SPEED), "-w", raw, text],
                       check=True, capture_output=True)
        tidy(raw, target)
