"""Balloon pictures for the prize show, drawn large and scaled down for soft edges."""

import math

from PIL import Image, ImageDraw, ImageFilter

from colours import SHOW

SIZE = (72, 112)
SCALE = 4
COLOURS = {
    "ROSSO": (214, 36, 40),
    "ARANCIONE": (244, 132, 18),
    "GIALLO": (246, 204, 28),
    "VERDE": (46, 164, 66),
    "AZZURRO": (36, 150, 226),
    "BLU": (40, 66, 196),
    "VIOLA": (136, 58, 186),
    "ROSA": (238, 98, 168),
}
STRING = (110, 110, 120)
STRING_SWING = 3
STRING_WAVE = 5


def shade(colour, amount):
    """The colour moved towards white (amount > 0) or black (amount < 0)."""
    target = 255 if amount > 0 else 0
    return tuple(round(c + (target - c) * abs(amount)) for c in colour)


def draw(colour):
    w, h = SIZE[0] * SCALE, SIZE[1] * SCALE
    img = Image.new("RGB", (w, h), SHOW)
    pen = ImageDraw.Draw(img)
    body = (4 * SCALE, 2 * SCALE, w - 4 * SCALE, round(h * 0.72))
    centre = w // 2
    knot_top = body[3] - SCALE
    wave = [(centre + round(STRING_SWING * SCALE * math.sin((y - body[3]) / (STRING_WAVE * SCALE))), y)
            for y in range(body[3], h - SCALE, SCALE)]
    pen.line(wave, fill=STRING, width=SCALE, joint="curve")
    pen.polygon(((centre, knot_top), (centre - 4 * SCALE, knot_top + 5 * SCALE),
                 (centre + 4 * SCALE, knot_top + 5 * SCALE)), fill=shade(colour, -0.25))
    pen.ellipse(body, fill=shade(colour, -0.2))
    inner = (body[0] + 2 * SCALE, body[1] + SCALE, body[2] - 5 * SCALE, body[3] - 5 * SCALE)
    pen.ellipse(inner, fill=colour)
    gloss = Image.new("L", (w, h), 0)
    ImageDraw.Draw(gloss).ellipse((body[0] + 12 * SCALE, body[1] + 10 * SCALE,
                                   body[0] + 26 * SCALE, body[1] + 30 * SCALE), fill=200)
    gloss = gloss.filter(ImageFilter.GaussianBlur(3 * SCALE))
    img.paste(Image.new("RGB", (w, h), shade(colour, 0.85)), (0, 0), gloss)
    return img.resize(SIZE, Image.Resampling.LANCZOS)
