#!/usr/bin/python3
"""Pictures of distinct solid colours, and which of them a screenshot shows.
Usage: palette.py make FOLDER N    writes N pictures P00-XX.gif ... in FOLDER
       palette.py count SHOT N     prints how many of the N colours show"""
import colorsys
import sys
from PIL import Image

PAPER = (236, 237, 237)
# Large pictures take the program a while to load and scale down, so a deal of
# twenty lasts a few seconds.
SIDE = 700
FRAME = 14
# A colour counts as shown when at least this many pixels have it exactly.
SHOWN_PIXELS = 50


def colours(n):
    return [tuple(round(255 * c) for c in colorsys.hsv_to_rgb(i / n, 1.0, 0.8)) for i in range(n)]


def make(folder, n):
    for i, colour in enumerate(colours(n)):
        # A frame of the card's paper colour, so the top-left pixel keys it away.
        image = Image.new("RGB", (SIDE, SIDE), PAPER)
        image.paste(colour, (FRAME, FRAME, SIDE - FRAME, SIDE - FRAME))
        image.save(f"{folder}/P{i:02d}-XX.gif")


def count(shot, n):
    histogram = {}
    for pixel in Image.open(shot).convert("RGB").getdata():
        histogram[pixel] = histogram.get(pixel, 0) + 1
    print(sum(histogram.get(c, 0) >= SHOWN_PIXELS for c in colours(n)))


if __name__ == "__main__":
    {"make": make, "count": count}[sys.argv[1]](sys.argv[2], int(sys.argv[3]))
