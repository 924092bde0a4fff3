"""Turns any picture into a square card picture on a uniform background."""

import io
import subprocess

from PIL import Image

from colours import PAPER, PICTURE_SIDE

# Room left around the subject, as a fraction of the side: the card shows it whole, and
# resampling never reaches the border, so the top-left pixel keeps the background colour.
MARGIN = 0.06


def load(data, svg=False):
    """Opens a picture of any common format, given as bytes, as RGBA; SVG is drawn by rsvg-convert."""
    if svg:
        data = subprocess.run(["rsvg-convert", "--keep-aspect-ratio", "--width", "400"],
                              input=data, capture_output=True, check=True).stdout
    img = Image.open(io.BytesIO(data))
    img.load()
    return img.convert("RGBA")


def corners(img):
    w, h = img.size
    return [img.getpixel(p) for p in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1))]


def flatten(img, colour):
    base = Image.new("RGBA", img.size, colour + (255,))
    return Image.alpha_composite(base, img).convert("RGB")


def background_of(img):
    """The picture on an opaque background, and that background: the card's paper where a corner
    is transparent (the subject may touch the others), else the corners' colour when all four
    agree, else the paper again."""
    if any(c[3] == 0 for c in corners(img)):
        return flatten(img, PAPER), PAPER
    flat = flatten(img, (255, 255, 255))
    found = corners(flat)
    if all(c == found[0] for c in found):
        return flat, found[0]
    return flat, PAPER


def square(img, side=PICTURE_SIDE):
    """Centres the picture in a square of its background with a small margin, scaled to the side."""
    flat, colour = background_of(img)
    w, h = flat.size
    room = round(max(w, h) * (1 + 2 * MARGIN))
    canvas = Image.new("RGB", (room, room), colour)
    canvas.paste(flat, ((room - w) // 2, (room - h) // 2))
    return canvas.resize((side, side), Image.Resampling.LANCZOS)
