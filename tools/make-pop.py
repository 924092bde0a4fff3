#!/usr/bin/env python3
"""Writes the game's pop sound: a 696-byte RIFF WAVE file, 8-bit mono at 8750 Hz.

The same bytes come out on every run. Usage: make-pop.py [output] (default
resources/pop.wav beside this tool's folder).
"""
import math
import struct
import sys
from pathlib import Path

RATE = 8750
SAMPLE_COUNT = 588
SILENCE = 128
PEAK = 44                 # 128 - 44 = 84 and 128 + 44 = 172: inside 83..172
SILENT_EDGE = 2           # silent samples at each end
ATTACK_SECONDS = 0.002
DECAY_SECONDS = 0.03
START_HZ = 700.0          # the pitch falls, which the ear hears as a pop
END_HZ = 160.0
INFO_NAME = b"Pop\0"
INFO_SOFTWARE = b"Bolmarindo make-pop\0"


def samples():
    voiced = SAMPLE_COUNT - 2 * SILENT_EDGE
    wave = []
    phase = 0.0
    for i in range(voiced):
        t = i / RATE
        pitch = START_HZ * (END_HZ / START_HZ) ** (i / (voiced - 1))
        phase += 2 * math.pi * pitch / RATE
        envelope = (1 - math.exp(-t / ATTACK_SECONDS)) * math.exp(-t / DECAY_SECONDS)
        wave.append(envelope * math.sin(phase))
    # Scaled so the loudest sample just reaches the peak.
    scale = PEAK / max(abs(v) for v in wave)
    edge = [SILENCE] * SILENT_EDGE
    return bytes(edge + [SILENCE + round(v * scale) for v in wave] + edge)


def chunk(tag, body):
    padded = body + (b"\0" if len(body) % 2 else b"")
    return tag + struct.pack("<I", len(body)) + padded


def pop_wave():
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)
    fact = struct.pack("<I", SAMPLE_COUNT)
    info = b"INFO" + chunk(b"INAM", INFO_NAME) + chunk(b"ISFT", INFO_SOFTWARE)
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"fact", fact) + \
        chunk(b"data", samples()) + chunk(b"LIST", info)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    default = Path(__file__).resolve().parent.parent / "resources" / "pop.wav"
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    data = pop_wave()
    assert len(data) == 696, len(data)
    target.write_bytes(data)


if __name__ == "__main__":
    main()
