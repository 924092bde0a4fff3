"""Finds a hyphen drawn at the horizontal middle of a picture, where the game cuts it in two."""

# How far from the background colour a pixel must be to count as drawn.
INK_DISTANCE = 48
# A hyphen is at least this many times as wide as it is thick, and thin beside the picture.
MIN_ASPECT = 2
MAX_THICKNESS_SHARE = 1 / 12
# How far the hyphen's middle may stray from the picture's, in half pixels: one allows
# for an antialiased edge, more would show as halves of unequal length on the two half-cards.
TOLERANCE_HALF_PIXELS = 1


def _inked(px, key):
    def ink(x, y):
        return max(abs(a - b) for a, b in zip(px[x, y], key)) > INK_DISTANCE
    return ink


def _shape(ink, seed, size, seen, max_thickness):
    """The bounding box of the drawn patch around seed; None when it is too thick to be a hyphen."""
    w, h = size
    x0 = x1 = seed[0]
    y0 = y1 = seed[1]
    stack = [seed]
    seen.add(seed)
    while stack:
        x, y = stack.pop()
        x0, x1, y0, y1 = min(x0, x), max(x1, x), min(y0, y), max(y1, y)
        if y1 - y0 + 1 > max_thickness:
            return None
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= n[0] < w and 0 <= n[1] < h and n not in seen and ink(*n):
                seen.add(n)
                stack.append(n)
    return x0, y0, x1, y1


def centred_hyphen(img):
    """True when a thin, wide patch crosses the middle with its own middle there."""
    img = img.convert("RGB")
    w, h = img.size
    px = img.load()
    ink = _inked(px, px[0, 0])
    max_thickness = max(1, int(h * MAX_THICKNESS_SHARE))
    seen = set()
    for x in sorted({(w - 1) // 2, w // 2}):
        for y in range(h):
            if (x, y) in seen or not ink(x, y):
                continue
            box = _shape(ink, (x, y), (w, h), seen, max_thickness)
            if box is None:
                continue
            x0, y0, x1, y1 = box
            if x1 - x0 + 1 >= MIN_ASPECT * (y1 - y0 + 1) and abs((x0 + x1) - (w - 1)) <= TOLERANCE_HALF_PIXELS:
                return True
    return False
