#!/usr/bin/python3
"""Prints the bounding box (x y w h) of what stands on the board in one half of a
screenshot: pixels that differ from the board's gradient below the toolbar.
Usage: find_pieces.py SHOT.png left|right|all"""
import sys
from PIL import Image

TOP, BOTTOM = (255, 255, 255), (220, 229, 242)
TOOLBAR = 35


def gradient(y, height):
    t = y / (height - 1)
    return tuple(a + (b - a) * t for a, b in zip(TOP, BOTTOM))


def main():
    image = Image.open(sys.argv[1]).convert("RGB")
    width, height = image.size
    side = sys.argv[2]
    x0, x1 = {"left": (0, width // 2), "right": (width // 2, width), "all": (0, width)}[side]
    pixels = image.load()
    xs, ys = [], []
    for y in range(TOOLBAR, height):
        expected = gradient(y, height)
        for x in range(x0, x1):
            if any(abs(c - e) > 4 for c, e in zip(pixels[x, y], expected)):
                xs.append(x)
                ys.append(y)
    if not xs:
        print("none")
        return
    print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


main()
