"""A contact sheet: every picture as the game shows it on a joined card, and every balloon;
for a lesson, its name on top."""

import os

from PIL import Image, ImageChops, ImageDraw, ImageFont

from colours import CARD_PICTURE_AT, CARD_SIZE, PAPER, PICTURE_SIDE, SHOW
from naming import is_picture, stem, whole_word

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
COLUMNS = 8
GAP = 10
EDGE = (150, 150, 150)
# A check colour no picture uses: where a key colour punched a hole, it shows through.
CHECK = (255, 0, 255)
TITLE_HEIGHT = 40
TITLE_SIZE = 24


def keyed(img, size):
    """The picture stretched like the game stretches it, with a mask that is clear where the key colour was."""
    img = img.convert("RGB").resize(size, Image.Resampling.NEAREST)
    key = Image.new("RGB", size, img.getpixel((0, 0)))
    channels = ImageChops.difference(img, key).split()
    opaque = channels[0]
    for channel in channels[1:]:
        opaque = ImageChops.lighter(opaque, channel)
    return img, opaque.point(lambda v: 255 if v else 0)


def card(path, paper=PAPER):
    out = Image.new("RGB", CARD_SIZE, paper)
    with Image.open(path) as img:
        picture, mask = keyed(img, (PICTURE_SIDE, PICTURE_SIDE))
    out.paste(picture, CARD_PICTURE_AT, mask)
    pen = ImageDraw.Draw(out)
    word = whole_word(stem(os.path.basename(path))).upper()
    pen.text((CARD_SIZE[0] // 2, CARD_PICTURE_AT[1] + PICTURE_SIDE + 22), word,
             font=ImageFont.truetype(FONT, 16), fill=(0, 0, 0), anchor="ms")
    pen.rectangle((0, 0, CARD_SIZE[0] - 1, CARD_SIZE[1] - 1), outline=EDGE)
    return out


def balloon(path):
    with Image.open(path) as img:
        return keyed(img, img.size)


def _grid(tiles, cell):
    rows = max(1, -(-len(tiles) // COLUMNS))
    return rows * (cell[1] + GAP) + GAP


def render(words_folder, prizes_folder, check=False, title=None, lessons=()):
    """The sheet as an image: the folder's cards, then those of the named lessons inside it, in
    their order. With check, cards and board take a colour no picture uses; with title, the cards
    come under it."""
    paper = CHECK if check else PAPER
    board = CHECK if check else SHOW
    folders = [words_folder] + [os.path.join(words_folder, lesson) for lesson in lessons]
    cards = [card(os.path.join(folder, n), paper)
             for folder in folders for n in sorted(os.listdir(folder)) if is_picture(n)]
    prizes = [balloon(os.path.join(prizes_folder, n))
              for n in sorted(os.listdir(prizes_folder)) if is_picture(n)] if prizes_folder else []
    cell = CARD_SIZE
    prize_cell = (max([p[0].width for p in prizes] or [0]), max([p[0].height for p in prizes] or [0]))
    width = COLUMNS * (cell[0] + GAP) + GAP
    head = TITLE_HEIGHT if title else 0
    height = head + _grid(cards, cell) + (_grid(prizes, prize_cell) if prizes else 0)
    sheet = Image.new("RGB", (width, height), board)
    if title:
        ImageDraw.Draw(sheet).text((GAP, head // 2), f"{title} ({len(cards)})",
                                   font=ImageFont.truetype(FONT, TITLE_SIZE), fill=(0, 0, 0), anchor="lm")
    for i, tile in enumerate(cards):
        sheet.paste(tile, (GAP + (i % COLUMNS) * (cell[0] + GAP), head + GAP + (i // COLUMNS) * (cell[1] + GAP)))
    top = head + _grid(cards, cell)
    for i, (picture, mask) in enumerate(prizes):
        sheet.paste(picture, (GAP + (i % COLUMNS) * (cell[0] + GAP),
                              top + GAP + (i // COLUMNS) * (prize_cell[1] + GAP)), mask)
    return sheet
