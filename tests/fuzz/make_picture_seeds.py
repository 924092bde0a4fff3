#!/usr/bin/env python3
"""Writes small seeds for the picture and SVG fuzzers into a folder: one
picture per raster format (JPEG and WebP through ImageMagick's convert), and
SVG documents with embedded pictures (PNG and SVG, nested), entities, style
sheets, fragments and references."""
import base64
import struct
import subprocess
import sys
import zlib
from pathlib import Path

XLINK = 'xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'


def png_chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def png(side=8):
    rows = b"".join(b"\0" + b"\xdc\x14\x14" * side for _ in range(side))
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(rows)) + png_chunk(b"IEND", b""))


# A 1 x 1 red GIF.
GIF = (b"GIF89a\x01\x00\x01\x00\x80\x00\x00\xdc\x14\x14\x00\x00\x00"
       b",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;")


def converted(fmt, *options):
    return subprocess.run(["convert", "-size", "8x8", "xc:#dc1414", *options, f"{fmt}:-"],
                          check=True, capture_output=True).stdout


def svg(body, size='width="10" height="10" viewBox="0 0 10 10"'):
    return f'<svg {XLINK} {size}>{body}</svg>'.encode()


def data(media, payload):
    return f"data:{media};base64,{base64.b64encode(payload).decode()}"


def image(reference):
    return f'<image x="0" y="0" width="10" height="10" xlink:href="{reference}"/>'


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    red = png()
    seeds = {
        "red.png": red,
        "red.jpg": converted("JPEG"),
        "progressive.jpg": converted("JPEG", "-interlace", "Plane"),
        "red.gif": GIF,
        "red.webp": converted("WEBP"),
        "red.bmp": converted("BMP3"),
        "plain.svg": svg('<rect width="10" height="10" fill="#dc1414"/><circle cx="5" cy="5" r="3"/>'),
        "text.svg": svg('<text x="1" y="8" font-size="8">GATTO</text>'),
        "png-inside.svg": svg(image(data("image/png", red))),
        "svg-inside.svg": svg(image(data("image/svg+xml", svg(image(data("image/png", red)))))),
        "entities.svg": b'<?xml version="1.0" encoding="UTF-8"?><!DOCTYPE svg [<!ENTITY c "red">]>'
        + svg('<rect width="10" height="10" fill="&c;"/>' + image("&#100;ata:image/png;base64,"
                                                                   + base64.b64encode(red).decode())),
        "style.svg": svg('<style><![CDATA[rect { fill: url(#g) }]]></style><defs><linearGradient id="g">'
                         '<stop offset="0" stop-color="red"/></linearGradient></defs><rect width="10" height="10"/>'),
        "use.svg": svg('<defs><rect id="r" width="4" height="4"/></defs><use xlink:href="#r" x="3"/>'),
        "outside.svg": svg(image("outside.png")),
    }
    for name, payload in seeds.items():
        (out / name).write_bytes(payload)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "seeds")
