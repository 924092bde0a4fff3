"""GIF writing for keyed pictures: the top-left colour is the transparent key, and no subject pixel may share it."""

from PIL import Image

PALETTE_SIZE = 256
KEY_INDEX = PALETTE_SIZE - 1


def nudge(colour):
    """The nearest colour that differs from the given one, changed by one step of blue."""
    r, g, b = colour
    return (r, g, b + 1 if b < 255 else b - 1)


def background(img, key):
    """Flags, in row order, the key-coloured pixels joined to the border through key-coloured pixels."""
    w, h = img.size
    px = img.load()
    flags = bytearray(w * h)
    stack = [(x, y) for x in range(w) for y in (0, h - 1)]
    stack += [(x, y) for y in range(h) for x in (0, w - 1)]
    while stack:
        x, y = stack.pop()
        if flags[y * w + x] or px[x, y] != key:
            continue
        flags[y * w + x] = 1
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < w and 0 <= ny < h and not flags[ny * w + nx]:
                stack.append((nx, ny))
    return flags


def save_gif(img, path):
    """Writes an RGB picture as GIF (to a path or a binary file), keeping its top-left colour for its
    background and for nothing else."""
    img = img.convert("RGB")
    key = img.getpixel((0, 0))
    flags = background(img, key)
    # One palette entry is kept back for the key; subject colours that come out equal to the key are
    # nudged in the palette, so no subject pixel, an enclosed one of the key colour included, turns clear.
    quantised = img.quantize(colors=PALETTE_SIZE - 1, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = list(quantised.getpalette()[:KEY_INDEX * 3])
    palette += [0] * (KEY_INDEX * 3 - len(palette))
    for i in range(0, len(palette), 3):
        if tuple(palette[i:i + 3]) == key:
            palette[i:i + 3] = nudge(key)
    palette += list(key)
    indexes = bytearray(quantised.tobytes())
    for i, flag in enumerate(flags):
        if flag:
            indexes[i] = KEY_INDEX
    out = Image.frombytes("P", img.size, bytes(indexes))
    out.putpalette(palette)
    out.save(path, format="GIF", optimize=False)
