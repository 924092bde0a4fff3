#!/usr/bin/python3
"""Writes the card background: light grey paper in a blue bevelled frame.

Usage: make-card.py [OUTPUT]   (default: resources/card.gif beside this tool)

The noise comes from a fixed seed, so every run writes the same picture.
"""
import random
import sys
from pathlib import Path

from PIL import Image

WIDTH, HEIGHT = 130, 150
SEED = 1959
PAPER = (236, 237, 237)
PAPER_NOISE = 3          # each pixel's grey moves by at most this much
FIBRES = 60              # faint short streaks that make the grey read as paper
FRAME = 9                # frame width in pixels
BLUE = (52, 96, 178)
HIGHLIGHT = (150, 186, 236)
SHADOW = (22, 44, 104)
BEVEL = 3                # rows of light (top, left) and shade (bottom, right) on each edge


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def paper(rng):
    pixels = {}
    for y in range(HEIGHT):
        for x in range(WIDTH):
            d = rng.randint(-PAPER_NOISE, PAPER_NOISE)
            pixels[x, y] = tuple(c + d for c in PAPER)
    for _ in range(FIBRES):
        x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT)
        dx, dy = rng.choice(((1, 0), (0, 1), (1, 1), (1, -1)))
        shade = rng.choice((-5, -4, 3))
        for step in range(rng.randint(3, 7)):
            p = (x + dx * step, y + dy * step)
            if p in pixels:
                pixels[p] = tuple(c + shade for c in pixels[p])
    return pixels


def frame_colour(x, y):
    """The frame's colour at (x, y), or None inside the frame."""
    depth = min(x, y, WIDTH - 1 - x, HEIGHT - 1 - y)
    if depth >= FRAME:
        return None
    # Outer bevel lit from the top left, inner bevel the other way round,
    # so the frame stands up from the paper.
    near_top_left = min(x, y) <= min(WIDTH - 1 - x, HEIGHT - 1 - y)
    if depth < BEVEL:
        light, dark = HIGHLIGHT, SHADOW
    elif depth >= FRAME - BEVEL:
        light, dark = SHADOW, HIGHLIGHT
        depth = FRAME - 1 - depth
    else:
        return BLUE
    return mix(light if near_top_left else dark, BLUE, depth / BEVEL)


def card():
    rng = random.Random(SEED)
    texture = paper(rng)
    image = Image.new("RGB", (WIDTH, HEIGHT))
    for (x, y), colour in texture.items():
        image.putpixel((x, y), frame_colour(x, y) or colour)
    return image


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources" / "card.gif"
    # An adaptive palette of at most 256 colours and no transparent index.
    card().quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(out, "GIF")


if __name__ == "__main__":
    main()
