#!/usr/bin/env python3
"""Draws pripomen's icon, a calendar leaf with a heart, and writes it as a Windows .ico:

    windows/make_icon.py windows/pripomen.ico

Sizes 16, 32 and 48 as 32-bit bitmaps, 256 as PNG, as Windows reads them. The drawing is plain
geometry sampled 4x4 times a pixel, so the file is the same bytes on every run; the build takes
the committed pripomen.ico, and a test draws it again and compares.
"""
import struct
import sys
import zlib

RED = (0xC8, 0x1E, 0x2D)
DARK = (0x3A, 0x3A, 0x44)
PAPER = (0xFA, 0xFA, 0xF7)
EDGE = (0x9A, 0x9A, 0xA4)


def inside_rounded(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_heart(x, y):
    # The heart curve (x² + y² - 1)³ - x²y³ <= 0, in a box centred on the leaf's body.
    hx = (x - 0.5) / 0.21
    hy = -(y - 0.64) / 0.21
    return (hx * hx + hy * hy - 1) ** 3 - hx * hx * hy ** 3 <= 0


def colour_at(x, y):
    """The colour at (x, y) of the unit square, or None where the icon is clear."""
    # Two rings the leaf hangs from, over everything.
    for ring_x in (0.32, 0.68):
        if inside_rounded(x, y, ring_x - 0.035, 0.06, ring_x + 0.035, 0.26, 0.035):
            return DARK
    if not inside_rounded(x, y, 0.08, 0.12, 0.92, 0.94, 0.1):
        return None
    if not inside_rounded(x, y, 0.11, 0.15, 0.89, 0.91, 0.08):
        return EDGE
    if y < 0.36:
        return RED
    if inside_heart(x, y):
        return RED
    return PAPER


def draw(size):
    """Rows of (r, g, b, a) from the top, each pixel the mean of 4x4 samples."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(4):
                for sx in range(4):
                    colour = colour_at((px + (sx + 0.5) / 4) / size, (py + (sy + 0.5) / 4) / size)
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((r // a, g // a, b // a, a * 255 // 16))
        rows.append(row)
    return rows


def bitmap(size):
    rows = draw(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # the alpha channel says what is clear
    return header + pixels + mask


def png(size):
    rows = draw(size)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon():
    images = [(16, bitmap(16)), (32, bitmap(32)), (48, bitmap(48)), (256, png(256))]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUT.ico")
    with open(sys.argv[1], "wb") as out:
        out.write(icon())
