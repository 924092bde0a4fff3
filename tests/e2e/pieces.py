#!/usr/bin/python3
"""Finds the pieces on the board in a screenshot: whatever differs from the
board's gradient below the toolbar.
Usage: pieces.py boxes SHOT Y0 Y1
           one box "x y w h" per separate piece between rows Y0 and Y1, by x
       pieces.py colour SHOT R,G,B X0 X1 Y0 Y1
           "x y" of a pixel of about that colour in that rectangle
       pieces.py changed BEFORE LX LY RX RY AFTER JX JY
           how many pixels of the 130 x 150 card at (JX, JY) in AFTER differ
           from the halves at (LX, LY) and (RX, RY) in BEFORE put side by side
       pieces.py dealt SHOT Y0
           the names of the test pictures' colours shown below row Y0, sorted"""
import sys
from PIL import Image

TOP, BOTTOM = (255, 255, 255), (220, 229, 242)
TOOLBAR = 35
HALF_WIDTH, HEIGHT = 65, 150
# The discs of the tests' pictures, by name; a colour counts as shown from
# MIN_SHOWN pixels on, so that an edge of another colour does not.
PICTURE_COLOURS = {(40, 200, 40): "green", (200, 40, 40): "red", (220, 120, 20): "orange",
                   (40, 40, 200): "blue", (40, 160, 220): "sky", (140, 40, 160): "purple"}
MIN_SHOWN = 50


def load(path):
    image = Image.open(path).convert("RGB")
    return image, image.load()


def near(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def board_at(y, height):
    t = y / (height - 1)
    return tuple(a + (b - a) * t for a, b in zip(TOP, BOTTOM))


def boxes(path, y0, y1):
    image, pixels = load(path)
    width, height = image.size
    y0, y1 = max(int(y0), TOOLBAR), min(int(y1), height)
    piece = {(x, y) for y in range(y0, y1) for x in range(width)
             if not near(pixels[x, y], board_at(y, height), 4)}
    found = []
    while piece:
        stack = [piece.pop()]
        xs, ys = [], []
        while stack:
            x, y = stack.pop()
            xs.append(x)
            ys.append(y)
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in piece:
                    piece.remove(n)
                    stack.append(n)
        found.append((min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1))
    for box in sorted(found):
        print(*box)


def colour(path, rgb, x0, x1, y0, y1):
    _, pixels = load(path)
    wanted = tuple(int(v) for v in rgb.split(","))
    hits = [(x, y) for y in range(int(y0), int(y1)) for x in range(int(x0), int(x1))
            if near(pixels[x, y], wanted, 30)]
    if not hits:
        print("none")
        return
    print(*sorted(hits)[len(hits) // 2])


def changed(before, lx, ly, rx, ry, after, jx, jy):
    _, old = load(before)
    _, new = load(after)
    lx, ly, rx, ry, jx, jy = map(int, (lx, ly, rx, ry, jx, jy))
    count = 0
    for y in range(HEIGHT):
        for x in range(2 * HALF_WIDTH):
            was = old[lx + x, ly + y] if x < HALF_WIDTH else old[rx + x - HALF_WIDTH, ry + y]
            count += not near(was, new[jx + x, jy + y], 40)
    print(count)


def dealt(path, y0):
    image, _ = load(path)
    counts = {}
    for pixel in image.crop((0, int(y0), image.width, image.height)).getdata():
        if pixel in PICTURE_COLOURS:
            counts[pixel] = counts.get(pixel, 0) + 1
    print(" ".join(sorted(PICTURE_COLOURS[c] for c, n in counts.items() if n >= MIN_SHOWN)))


{"boxes": boxes, "colour": colour, "changed": changed, "dealt": dealt}[sys.argv[1]](*sys.argv[2:])
