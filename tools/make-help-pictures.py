#!/usr/bin/python3
"""Draws the pictures of the help and about window into resources/:
the program icon, the hand pointer, the e-mail picture and the website banner;
and the same icon at the desktop's sizes into data/icons/.

Run it from anywhere; it overwrites the files. Shapes are drawn at a
larger scale and reduced, so edges are smooth (the hand stays two-coloured).
"""
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

RESOURCES = Path(__file__).resolve().parent.parent / "resources"
DESKTOP_ICONS = Path(__file__).resolve().parent.parent / "data" / "icons"
COMIC_BOLD = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
SANS_CONDENSED_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"

BLUE = (30, 80, 200, 255)
RED = (215, 40, 40, 255)
WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
CLEAR = (0, 0, 0, 0)

ICON_SIZE = 64
HAND_SIZE = 32
HAND_HOT_SPOT = (2, 2)
MAIL_SIZE = 32
BANNER_SIZE = (134, 14)
SCALE = 4
# The desktop's icon theme sizes; drawn at a scale that is smooth at the largest.
DESKTOP_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
DESKTOP_SCALE = 16


def half_card(size, fill, syllable, colour, rounded_left, scale=SCALE):
    """One half of a picture card at scale: rounded on its outer side only."""
    w, h = size
    card = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(card)
    radius, border = 7 * scale, 2 * scale
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius, fill=BLUE)
    d.rounded_rectangle((border, border, w - 1 - border, h - 1 - border),
                        radius - border, fill=fill)
    # The cut side is straight: square off the corners there.
    cut = (w - radius, 0, w - 1, h - 1) if rounded_left else (0, 0, radius, h - 1)
    d.rectangle(cut, fill=BLUE)
    inner = ((w - radius, border, w - 1, h - 1 - border) if rounded_left
             else (0, border, radius, h - 1 - border))
    d.rectangle(inner, fill=fill)
    font = ImageFont.truetype(COMIC_BOLD, 17 * scale)
    d.text((w / 2, h * 0.60), syllable, font=font, fill=colour, anchor="mm")
    # A small picture strip above the syllable, as on the game's cards.
    top = 6 * scale
    strip = (border + 3 * scale, top, w - border - 3 * scale, top + 9 * scale)
    d.rectangle(strip, fill=(255, 205, 60, 255) if rounded_left else (110, 190, 90, 255))
    return card


def icon_drawing(scale):
    """The icon, two half-cards MA and NO leaning apart, at ICON_SIZE times scale.
    data/icons/bolmarindo.svg draws the same shapes."""
    big = ICON_SIZE * scale
    icon = Image.new("RGBA", (big, big), CLEAR)
    half = (29 * scale, 54 * scale)
    left = half_card(half, (255, 248, 220, 255), "MA", RED, True, scale).rotate(6, expand=True,
                                                                            resample=Image.BICUBIC)
    right = half_card(half, (225, 240, 255, 255), "NO", BLUE, False, scale).rotate(-6, expand=True,
                                                                              resample=Image.BICUBIC)
    icon.alpha_composite(left, (0, 2 * scale))
    icon.alpha_composite(right, (big - right.width, 6 * scale))
    return icon


def make_icon():
    icon_drawing(SCALE).resize((ICON_SIZE, ICON_SIZE), Image.LANCZOS).save(RESOURCES / "bolmarindo.png")
    big = icon_drawing(DESKTOP_SCALE)
    DESKTOP_ICONS.mkdir(parents=True, exist_ok=True)
    for size in DESKTOP_SIZES:
        big.resize((size, size), Image.LANCZOS).save(DESKTOP_ICONS / f"bolmarindo-{size}.png")


def hand_shapes():
    """The hand, index finger up, and the creases between its fingers, at 8 times
    the cursor's scale, turned so that the finger points up and to the left."""
    s = 8
    mask = Image.new("L", (40 * s, 40 * s), 0)
    creases = Image.new("L", mask.size, 0)
    d, c = ImageDraw.Draw(mask), ImageDraw.Draw(creases)

    def at(x, y):
        return ((x + 8) * s, (y + 6) * s)

    def box(x0, y0, x1, y1, r):
        d.rounded_rectangle(at(x0, y0) + at(x1, y1), r * s, fill=255)

    box(6, 0, 11, 17, 2.5)      # index finger
    box(10.5, 8, 14.5, 17, 1.8)  # folded fingers
    box(14, 9, 18, 18, 1.8)
    box(17.5, 10.5, 21, 19, 1.8)
    box(6, 13, 21, 27, 3.5)     # palm
    d.line((at(9, 21), at(3.5, 14)), fill=255, width=4 * s)  # thumb
    d.ellipse(at(1.5, 12) + at(5.5, 16), fill=255)
    for x, y0, y1 in ((11, 9, 14), (14.3, 10, 14.5), (17.8, 11.5, 15)):
        c.line((at(x, y0), at(x, y1)), fill=255, width=s)
    return mask.rotate(28, resample=Image.BICUBIC), creases.rotate(28, resample=Image.BICUBIC), s


def make_hand():
    mask, creases, s = hand_shapes()
    size = (mask.width // s, mask.height // s)
    small, fold = mask.resize(size, Image.BOX), creases.resize(size, Image.BOX)
    inside = {(x, y) for y in range(small.height) for x in range(small.width)
              if small.getpixel((x, y)) >= 128}
    tip = min(inside, key=lambda p: (p[0] + p[1], p[1]))
    dx, dy = HAND_HOT_SPOT[0] - tip[0], HAND_HOT_SPOT[1] - tip[1]
    hand = Image.new("RGBA", (HAND_SIZE, HAND_SIZE), CLEAR)
    for x, y in inside:
        edge = any((x + ox, y + oy) not in inside
                   for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        px, py = x + dx, y + dy
        if 0 <= px < HAND_SIZE and 0 <= py < HAND_SIZE:
            hand.putpixel((px, py), BLACK if edge or fold.getpixel((x, y)) >= 96 else WHITE)
    hand.save(RESOURCES / "hand.png")


def make_mail():
    big = MAIL_SIZE * SCALE
    mail = Image.new("RGBA", (big, big), CLEAR)
    d = ImageDraw.Draw(mail)
    x0, y0, x1, y1 = 2 * SCALE, 7 * SCALE, 30 * SCALE - 1, 26 * SCALE - 1
    line = 2 * SCALE
    d.rectangle((x0, y0, x1, y1), fill=WHITE, outline=BLUE, width=line)
    mid = ((x0 + x1) / 2, (y0 + y1) / 2 + 2 * SCALE)
    d.line(((x0, y0), mid, (x1, y0)), fill=BLUE, width=line, joint="curve")
    d.line(((x0, y1), (mid[0] - 3 * SCALE, mid[1] - 2 * SCALE)), fill=BLUE, width=SCALE)
    d.line(((x1, y1), (mid[0] + 3 * SCALE, mid[1] - 2 * SCALE)), fill=BLUE, width=SCALE)
    d.rectangle((23 * SCALE, 2 * SCALE, 29 * SCALE, 9 * SCALE), fill=RED)  # stamp
    mail.resize((MAIL_SIZE, MAIL_SIZE), Image.LANCZOS).save(RESOURCES / "about-mail.png")


def make_banner():
    w, h = BANNER_SIZE[0] * SCALE, BANNER_SIZE[1] * SCALE
    banner = Image.new("RGBA", (w, h), CLEAR)
    top, bottom = (70, 130, 230), (25, 70, 175)
    for y in range(h):
        t = y / (h - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
        ImageDraw.Draw(banner).line(((0, y), (w, y)), fill=colour)
    shape = Image.new("L", (w, h), 0)
    ImageDraw.Draw(shape).rounded_rectangle((0, 0, w - 1, h - 1), 4 * SCALE, fill=255)
    banner.putalpha(shape)
    d = ImageDraw.Draw(banner)
    d.ellipse((4 * SCALE, 3 * SCALE, 12 * SCALE, 11 * SCALE), fill=(255, 205, 60, 255))
    font = ImageFont.truetype(SANS_CONDENSED_BOLD, 10 * SCALE)
    d.text((72 * SCALE, h / 2), "Materiali per la scuola", font=font, fill=WHITE, anchor="mm")
    banner.resize(BANNER_SIZE, Image.LANCZOS).save(RESOURCES / "about-web.png")


if __name__ == "__main__":
    make_icon()
    make_hand()
    make_mail()
    make_banner()
