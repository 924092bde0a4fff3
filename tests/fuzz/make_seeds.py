#!/usr/bin/env python3
"""Writes small WMF and EMF fixtures into a seed folder for the fuzzer: one per
record family (shapes, text, bitmaps with and without RLE, clipping, save and
restore, paths, transforms)."""
import struct
import sys
from pathlib import Path


def wmf_record(function, *words, raw=b""):
    body = struct.pack("<%dh" % len(words), *words) + raw
    if len(body) % 2:
        body += b"\0"
    return struct.pack("<IH", 3 + len(body) // 2, function) + body


def wmf(records, box=(0, 0, 100, 100), inch=96):
    body = b"".join(records) + struct.pack("<IH", 3, 0)
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(body)) // 2, 8, 64, 0)
    placeable = struct.pack("<IHhhhhHIH", 0x9AC6CDD7, 0, *box, inch, 0, 0)
    return placeable + header + body


def colour(r, g, b):
    return struct.pack("<BBBB", r, g, b, 0)


def dib(width, height, bpp, pixels, compression=0, colours=()):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, compression, len(pixels), 0, 0, len(colours), 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    return header + table + pixels


def emf_record(kind, payload):
    if len(payload) % 4:
        payload += b"\0" * (4 - len(payload) % 4)
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf(records, frame=(0, 0, 2645, 2645)):
    body = b"".join(records) + emf_record(14, struct.pack("<III", 0, 16, 20))
    header = struct.pack("<4i4iIIIIHHIIIiiii", 0, 0, 99, 99, *frame, 0x464D4520, 0x10000,
                         0, len(records) + 2, 8, 0, 0, 0, 0, 1000, 1000, 264, 264)
    head = struct.pack("<II", 1, 8 + len(header)) + header
    total = head + body
    return total[:48] + struct.pack("<I", len(total)) + total[52:]


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    red_brush = wmf_record(0x02FC, raw=struct.pack("<H", 0) + colour(255, 0, 0) + struct.pack("<H", 0))
    seeds = {
        "rect.wmf": wmf([red_brush, wmf_record(0x012D, 0), wmf_record(0x041B, 60, 60, 20, 20)]),
        "text.wmf": wmf([wmf_record(0x02FB, -20, 0, 900, 0, 700, raw=b"\0\0\0\0\0\0\0\0Arial\0"),
                         wmf_record(0x012D, 0), wmf_record(0x0102, 1),
                         wmf_record(0x0521, 5, raw=b"Hello\0" + struct.pack("<hh", 50, 10)),
                         wmf_record(0x0A32, 80, 10, 3, 4, 0, 0, 90, 99, raw=b"abc\0" + struct.pack("<3h", 9, 9, 9))]),
        "clip.wmf": wmf([wmf_record(0x001E), wmf_record(0x0416, 50, 50, 10, 10), red_brush, wmf_record(0x012D, 0),
                         wmf_record(0x0418, 90, 90, 0, 0), wmf_record(0x0127, -1), wmf_record(0x0415, 30, 30, 0, 0),
                         wmf_record(0x0817, 0, 100, 100, 0, 90, 90, 10, 10)]),
        "dib.wmf": wmf([wmf_record(0x0F43, 0x0020, 0x00CC, 0, 2, 2, 0, 0, 40, 40, 10, 10,
                                   raw=dib(2, 2, 24, bytes([0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0])))]),
        "rle.wmf": wmf([wmf_record(0x0B41, 0x0020, 0x00CC, 4, 4, 0, 0, 40, 40, 10, 10,
                                   raw=dib(4, 4, 8, bytes([4, 1, 0, 0, 2, 2, 0, 2, 1, 1, 0, 0, 0, 1]), 1,
                                           [(0, 0, 0), (255, 0, 0), (0, 0, 255)]))]),
        "poly.wmf": wmf([wmf_record(0x0538, 2, 3, 3, 0, 0, 50, 0, 0, 50, 60, 60, 90, 60, 60, 90),
                         wmf_record(0x0325, 3, 0, 0, 99, 99, 0, 99), wmf_record(0x061C, 10, 10, 80, 80, 20, 20)]),
        "rect.emf": emf([emf_record(39, struct.pack("<IIII", 1, 0, 0x0000FF, 0)), emf_record(37, struct.pack("<I", 1)),
                         emf_record(43, struct.pack("<4i", 20, 20, 60, 60))]),
        "path.emf": emf([emf_record(59, b""), emf_record(27, struct.pack("<ii", 10, 10)),
                         emf_record(54, struct.pack("<ii", 90, 10)), emf_record(54, struct.pack("<ii", 50, 90)),
                         emf_record(61, b""), emf_record(60, b""), emf_record(63, b""),
                         emf_record(35, struct.pack("<6f", 0.7, 0.7, -0.7, 0.7, 50, 0)),
                         emf_record(42, struct.pack("<4i", 0, 0, 30, 20))]),
        "text.emf": emf([emf_record(82, struct.pack("<Iiiiii8B", 1, -16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0)
                                    + "Arial".encode("utf-16-le").ljust(64, b"\0")),
                         emf_record(37, struct.pack("<I", 1)),
                         emf_record(84, struct.pack("<4iIff", 0, 0, 99, 99, 1, 1, 1) +
                                    struct.pack("<iiIII4iI", 10, 40, 2, 76, 0, 0, 0, 0, 0, 0) + "Hi".encode("utf-16-le"))]),
        "dib.emf": emf([emf_record(81, struct.pack("<4i6i4IIIii", 0, 0, 99, 99, 10, 10, 0, 0, 2, 2, 80, 40 + 8, 128, 4 * 2,
                                                   0, 0x00CC0020, 40, 40)
                                   + struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 8, 0, 8, 0, 0, 2, 0)
                                   + bytes([0, 0, 255, 0, 255, 0, 0, 0]) + bytes([0, 1, 0, 0, 1, 0, 0, 0]))]),
    }
    for name, data in seeds.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "fuzz-seeds")
