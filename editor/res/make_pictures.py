#!/usr/bin/env python3
"""Writes the toolbar bitmaps, the placeholder picture and the resize
cursor of Scrivel's module into this folder. Each face is a small glyph
made from its id, so every button looks different; the +3000 faces are
greyed, the +6000 faces lighter, the +10000 faces 24-bit."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 22
FACE = (192, 192, 192)


def glyph(ident):
    """A 5 x 5 pattern from the id's bits, mirrored like a character."""
    bits = (ident * 2654435761) & 0xFFFFFFFF
    cells = set()
    for row in range(5):
        for col in range(3):
            if bits >> (row * 3 + col) & 1:
                cells.add((row, col))
                cells.add((row, 4 - col))
    return cells


def pixels(ident, colour):
    cells = glyph(ident)
    out = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            inside = 1 <= x < 21 and 1 <= y < 21 and ((y - 1) // 4, (x - 1) // 4) in cells
            row.append(colour if inside else FACE)
        out.append(row)
    return out


def bmp24(rows):
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) & ~3
    data = b"".join(
        b"".join(bytes((b, g, r)) for (r, g, b) in row) + b"\0" * (stride - width * 3) for row in reversed(rows))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 54) + header + data


PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
           (0, 255, 255), (255, 255, 255)]


def bmp4(rows):
    width, height = len(rows[0]), len(rows)
    stride = ((width + 1) // 2 + 3) & ~3
    lines = []
    for row in reversed(rows):
        idx = [PALETTE.index(p) for p in row] + [0]
        packed = bytes((idx[i] << 4) | idx[i + 1] for i in range(0, width, 2))
        lines.append(packed + b"\0" * (stride - len(packed)))
    data = b"".join(lines)
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(data), 2835, 2835, 16, 16)
    offset = 14 + len(header) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + palette + data


def cursor():
    """32 x 32 monochrome: a two-headed horizontal arrow, hot spot centred."""
    xor = []
    andmask = []
    for y in range(32):
        xrow, arow = 0, 0xFFFFFFFF
        for x in range(32):
            d = abs(y - 16)
            on = (4 <= x <= 27 and d == 0) or (x - 4 == d and d <= 5) or (27 - x == d and d <= 5)
            if on:
                arow &= ~(1 << (31 - x))
        xor.append(xrow)
        andmask.append(arow)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, 256, 0, 0, 2, 2)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    data = b"".join(struct.pack(">I", r) for r in reversed(xor)) + b"".join(
        struct.pack(">I", r) for r in reversed(andmask))
    image = header + palette + data
    return struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 16, 16, len(image), 22) + image


def main():
    ids = [1162, 1163, 2162, 2163]
    for base in [1856] + list(range(1880, 1899)):
        ids += [base, base + 3000, base + 6000, base + 10000]
    for ident in ids:
        base = ident % 3000 if ident < 10000 else ident - 10000
        if 1856 <= ident < 1900 or ident in (1162, 1163, 2162, 2163):
            data = bmp4(pixels(ident, (0, 0, 128)))
        elif 4856 <= ident < 4900:
            data = bmp4(pixels(ident - 3000, (128, 128, 128)))
        elif 7856 <= ident < 7900:
            data = bmp4(pixels(ident - 6000, (0, 0, 255)))
        else:
            data = bmp24(pixels(ident - 10000, (20, 60, 160)))
        with open(os.path.join(HERE, "%d.bmp" % ident), "wb") as f:
            f.write(data)
    with open(os.path.join(HERE, "DEFAULT.BMP"), "wb") as f:
        f.write(bmp24([[(230, 230, 230) if (x // 4 + y // 4) % 2 else (170, 170, 170) for x in range(16)]
                       for y in range(16)]))
    with open(os.path.join(HERE, "rsz.cur"), "wb") as f:
        f.write(cursor())


if __name__ == "__main__":
    main()
