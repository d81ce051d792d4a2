#!/usr/bin/env python3
"""Draws the setup program's pictures and writes them as 256-colour BMP and ICO files.

Run from anywhere: python3 wizard/art/draw_art.py  (writes beside this script).
Every wizard picture is drawn at 100, 125, 150 and 200 % of its designed size (brand.bmp,
brand_125.bmp, ...), each from the shapes themselves, so that no display shows one enlarged; the
icon carries its sizes from 16 to 128 pixels.
Transparent pixels of the bitmaps carry the key colour KEY (magenta), which the wizard
leaves out when it draws them; the icon carries an AND mask instead.
"""
import math
import os
import struct

KEY = (255, 0, 255)
HERE = os.path.dirname(os.path.abspath(__file__))


# ---------------------------------------------------------------- drawing helpers

def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def render(size, shade, design=None, samples=4):
    """Pixels of a size x size picture of a shape designed `design` pixels wide: shade(x, y) gives
    a colour or None (transparent) at a point of the design; each pixel averages samples x samples
    points and is transparent when most are."""
    unit = (design or size) / size
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            acc, opaque = [0, 0, 0], 0
            for sy in range(samples):
                for sx in range(samples):
                    c = shade((x + (sx + 0.5) / samples) * unit, (y + (sy + 0.5) / samples) * unit)
                    if c is not None:
                        opaque += 1
                        for i in range(3):
                            acc[i] += c[i]
            if opaque * 2 <= samples * samples:
                row.append(None)
            else:
                row.append(tuple(round(v / opaque) for v in acc))
        pixels.append(row)
    return pixels


# ---------------------------------------------------------------- the pictures

def hills(x):
    return 33.0 + 2.5 * math.sin(x / 6.0 + 1.0) + 1.5 * math.sin(x / 2.7)


TREES = [(3, 46, 13), (8, 45, 17), (13, 46, 12), (18, 44, 15), (24, 46, 11), (40, 46, 12),
         (45, 44, 16), (50, 45, 13), (55, 46, 17), (60, 45, 12)]
BIRDS = [(15.0, 15.0, 2.2), (21.5, 11.0, 1.8), (26.0, 17.5, 1.5)]


def tree_colour(x, y):
    for base_x, base_y, height in TREES:
        top = base_y - height
        if top <= y <= base_y:
            half = (y - top) / height * height * 0.28
            if abs(x - base_x) <= half:
                light = 0.25 if x < base_x else 0.0
                return mix((22, 74, 38), (58, 120, 60), light + 0.3 * (base_x % 3) / 3)
        if base_y < y <= base_y + 2 and abs(x - base_x) < 0.8:
            return (92, 62, 36)
    return None


def bird_colour(x, y):
    for bx, by, wing in BIRDS:
        left = segment_distance(x, y, bx - wing, by - wing * 0.6, bx, by)
        right = segment_distance(x, y, bx, by, bx + wing, by - wing * 0.6)
        if min(left, right) < 0.45:
            return (38, 42, 64)
    return None


def stream_centre(y):
    return 30.0 + 6.0 * math.sin((y - 44.0) / 5.0)


def landscape(x, y):
    d = math.hypot(x - 32.0, y - 32.0)
    if d > 31.8:
        return None
    if d > 30.2:
        return (34, 78, 40)
    bird = bird_colour(x, y)
    if bird:
        return bird
    if y < hills(x):
        sky = mix((58, 118, 204), (196, 226, 246), y / 34.0)
        sun = math.hypot(x - 45.0, y - 15.0)
        if sun < 5.0:
            return (255, 238, 150)
        if sun < 9.0:
            return mix((255, 238, 170), sky, (sun - 5.0) / 4.0)
        cloud = math.hypot((x - 20.0) / 2.2, y - 24.0)
        if cloud < 2.2 or math.hypot((x - 24.0) / 1.8, y - 23.0) < 2.0:
            return mix((250, 252, 255), sky, 0.15)
        return sky
    tree = tree_colour(x, y)
    if tree:
        return tree
    if y < 41.0:
        return mix((104, 150, 150), (78, 128, 96), (y - 31.0) / 10.0)
    if y > 44.0 and abs(x - stream_centre(y)) < 0.6 + (y - 44.0) * 0.18:
        return mix((150, 200, 232), (92, 158, 214), (y - 44.0) / 20.0)
    return mix((112, 178, 68), (62, 136, 44), (y - 41.0) / 22.0)


def cross(x, y):
    c = 9.0
    d = min(segment_distance(x, y, 3.5, 3.5, 14.5, 14.5), segment_distance(x, y, 14.5, 3.5, 3.5, 14.5))
    if d < 1.7:
        return mix((250, 96, 80), (196, 18, 18), math.hypot(x - c, y - c) / 8.0)
    if d < 2.6:
        return (128, 0, 0)
    return None


def chevron(x, y):
    d = min(segment_distance(x, y, 5.0, 3.5, 11.0, 8.0), segment_distance(x, y, 11.0, 8.0, 5.0, 12.5))
    if d < 1.6:
        return mix((120, 220, 100), (28, 150, 40), (y - 3.0) / 10.0)
    if d < 2.5:
        return (0, 96, 20)
    return None


def greyed(pixels, relief=1):
    """The disabled image: a light grey shape with a white relief `relief` pixels down and right."""
    size = len(pixels)
    out = [[None] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if pixels[y][x] is not None and x + relief < size and y + relief < size:
                out[y + relief][x + relief] = (255, 255, 255)
    for y in range(size):
        for x in range(size):
            c = pixels[y][x]
            if c is not None:
                luma = (c[0] * 30 + c[1] * 59 + c[2] * 11) / 100
                out[y][x] = (128, 128, 128) if luma < 110 else (160, 160, 160)
    return out


# ---------------------------------------------------------------- 256-colour files

def palette_of(pixels, limit):
    """At most `limit` colours by median cut; returns the palette and each colour's index."""
    colours = sorted({c for row in pixels for c in row if c is not None})
    boxes = [colours]
    while len(boxes) < limit:
        boxes.sort(key=lambda b: max(max(c[i] for c in b) - min(c[i] for c in b) for i in range(3)))
        box = boxes.pop()
        if len(box) < 2:
            boxes.append(box)
            break
        axis = max(range(3), key=lambda i: max(c[i] for c in box) - min(c[i] for c in box))
        box.sort(key=lambda c: c[axis])
        boxes += [box[:len(box) // 2], box[len(box) // 2:]]
    palette, index = [], {}
    for box in boxes:
        mean = tuple(round(sum(c[i] for c in box) / len(box)) for i in range(3))
        for c in box:
            index[c] = len(palette)
        palette.append(mean)
    return palette, index


def indexed(pixels, transparent_key):
    """Palette (256 entries, entry 0 the transparent colour) and bottom-up rows of indexes."""
    palette, index = palette_of(pixels, 255)
    palette = [transparent_key] + palette
    palette += [(0, 0, 0)] * (256 - len(palette))
    rows = []
    for row in reversed(pixels):
        line = bytes(0 if c is None else index[c] + 1 for c in row)
        rows.append(line + b"\0" * (-len(line) % 4))
    return palette, rows


def dib_header(width, height, rows_height):
    return struct.pack("<IiiHHIIiiII", 40, width, rows_height, 1, 8, 0, 0, 2835, 2835, 256, 0)


def palette_bytes(palette):
    return b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)


def bmp_bytes(pixels):
    size = len(pixels)
    palette, rows = indexed(pixels, KEY)
    body = dib_header(size, size, size) + palette_bytes(palette) + b"".join(rows)
    return b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, 14 + 40 + 1024) + body


def icon_image(pixels):
    size = len(pixels)
    palette, rows = indexed(pixels, (0, 0, 0))
    mask = []
    for row in reversed(pixels):
        bits = bytearray((size + 31) // 32 * 4)
        for x, c in enumerate(row):
            if c is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask.append(bytes(bits))
    return dib_header(size, size, size * 2) + palette_bytes(palette) + b"".join(rows) + b"".join(mask)


def ico_bytes(images):
    """An icon file of several sizes, in the order given (the first is the one a reader meets first)."""
    data = [icon_image(pixels) for pixels in images]
    offset = 6 + 16 * len(images)
    head = struct.pack("<HHH", 0, 1, len(images))
    for pixels, image in zip(images, data):
        size = len(pixels)
        head += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 8, len(image), offset)
        offset += len(image)
    return head + b"".join(data)


SCALES = (100, 125, 150, 200)
ICON_SIZES = (64, 16, 20, 24, 32, 40, 48, 96, 128)


def scaled(size, scale):
    """A designed size at a scale, rounded as the wizard rounds it (halves up)."""
    return (size * scale + 50) // 100


def main():
    files = {"sylv.ico": ico_bytes([render(size, landscape, 64) for size in ICON_SIZES])}
    for scale in SCALES:
        suffix = "" if scale == 100 else "_%d" % scale
        relief = max(1, scaled(1, scale))
        cross_image = render(scaled(18, scale), cross, 18)
        chevron_image = render(scaled(16, scale), chevron, 16)
        files.update({
            "brand%s.bmp" % suffix: bmp_bytes(render(scaled(64, scale), landscape, 64)),
            "cross%s.bmp" % suffix: bmp_bytes(cross_image),
            "cross_disabled%s.bmp" % suffix: bmp_bytes(greyed(cross_image, relief)),
            "next%s.bmp" % suffix: bmp_bytes(chevron_image),
            "next_disabled%s.bmp" % suffix: bmp_bytes(greyed(chevron_image, relief)),
        })
    for name, data in files.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
