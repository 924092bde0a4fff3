"""Pictures that carry their syllables drawn inside, the hyphen at the exact horizontal middle."""

from PIL import Image, ImageDraw, ImageFont

from colours import PAPER, PICTURE_SIDE
import squaring

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
INK = (28, 64, 160)
TEXT_SIZE = 24
BASELINE = 94
# The hyphen is a plain rectangle, so its middle falls exactly where the game cuts the picture.
HYPHEN_HALF_WIDTH = 4
HYPHEN_THICKNESS = 3
HYPHEN_ABOVE_BASELINE = 10
GAP = 2
ICON_SIDE = 70
ICON_TOP = 3


def draw(icon, left, right, side=PICTURE_SIDE):
    """The icon (RGBA) above the text left-right, on the card's paper."""
    img = Image.new("RGB", (side, side), PAPER)
    img.paste(squaring.square(icon, ICON_SIDE), ((side - ICON_SIDE) // 2, ICON_TOP))
    pen = ImageDraw.Draw(img)
    middle = side // 2
    top = BASELINE - HYPHEN_ABOVE_BASELINE
    pen.rectangle((middle - HYPHEN_HALF_WIDTH, top,
                   middle + HYPHEN_HALF_WIDTH - 1, top + HYPHEN_THICKNESS - 1), fill=INK)
    font = ImageFont.truetype(FONT, TEXT_SIZE)
    pen.text((middle - HYPHEN_HALF_WIDTH - GAP, BASELINE), left, font=font, fill=INK, anchor="rs")
    pen.text((middle + HYPHEN_HALF_WIDTH + GAP, BASELINE), right, font=font, fill=INK, anchor="ls")
    return img
