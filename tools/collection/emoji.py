"""Pictures from the colour emoji of Noto Color Emoji."""

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
# The only size the font's colour bitmaps come in.
BITMAP_SIZE = 109


def render(text):
    """The emoji drawn at its native size on transparency, cropped to what it covers."""
    font = ImageFont.truetype(FONT, BITMAP_SIZE)
    img = Image.new("RGBA", (BITMAP_SIZE * 2, BITMAP_SIZE * 2), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((BITMAP_SIZE // 4, BITMAP_SIZE // 4), text, font=font, embedded_color=True)
    box = img.getbbox()
    if box is None:
        raise ValueError(f"il carattere {text!r} non ha un disegno nel font delle emoji")
    return img.crop(box)
