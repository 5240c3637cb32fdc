#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the window's pictures as 16-colour PNG files next to this script.

decoration.png: 262 x 134, a chalkboard with an addition and a subtraction worked in columns,
an apple, a pencil and a star. printer.png and close.png: the 16 x 16 button pictures.
Run it again after changing a drawing; the PNG files are committed.
"""
import math
import os
import struct
import zlib

# The sixteen colours every picture uses (index 0 is also the transparent one of the icons).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)


def write_png(path, pixels, transparent=None):
    height = len(pixels)
    width = len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for x in range(0, width, 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < width else 0
            raw.append((hi << 4) | lo)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    if transparent is not None:
        png += chunk(b"tRNS", bytes(255 if i != transparent else 0 for i in range(16)))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, width, height, fill):
        self.width = width
        self.height = height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, c)

    def disc(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, c)

    def polygon(self, points, c):
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            for x in range(self.width):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, c)


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


# Chalk digits, 5 x 7 cells.
GLYPHS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    " ": ["00000"] * 7,
}


def text(canvas, x, y, s, c, scale=2, step=14):
    for k, ch in enumerate(s):
        for gy, line in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(line):
                if bit == "1":
                    canvas.rect(x + k * step + gx * scale, y + gy * scale,
                                x + k * step + (gx + 1) * scale, y + (gy + 1) * scale, c)


def column_problem(canvas, x, top, first, sign, second, answer, carries):
    width = len(first)
    text(canvas, x, top, first, WHITE)
    text(canvas, x, top + 22, sign + second[1:], WHITE)
    for place in carries:  # small carry marks between the operands, in the column they join
        text(canvas, x + place * 14 + 6, top + 15, "1", YELLOW, scale=1)
    canvas.rect(x - 2, top + 40, x + width * 14, top + 42, WHITE)
    text(canvas, x, top + 48, answer, YELLOW)


def decoration():
    c = Canvas(262, 134, WHITE)
    # Wall and floor.
    c.rect(0, 0, 262, 112, AQUA)
    c.rect(0, 112, 262, 134, SILVER)
    c.rect(0, 112, 262, 113, GRAY)
    # The board with its wooden frame and chalk tray.
    c.rect(6, 6, 174, 116, MAROON)
    c.rect(7, 7, 173, 115, OLIVE)
    c.rect(11, 11, 169, 111, MAROON)
    c.rect(12, 12, 168, 110, GREEN)
    c.rect(2, 116, 178, 122, OLIVE)
    c.rect(2, 121, 178, 123, MAROON)
    c.rect(30, 113, 44, 116, WHITE)
    c.rect(48, 114, 58, 116, YELLOW)
    # 358 + 274 = 632, with its two carries; 71 - 36 = 35.
    column_problem(c, 24, 22, " 358", "+", " 274", " 632", [1, 2])
    column_problem(c, 104, 22, " 71", "-", " 36", " 35", [])
    # An apple on the floor.
    c.disc(212, 96, 17, 15, MAROON)
    c.disc(211, 95, 16, 14, RED)
    c.disc(205, 90, 4, 3, FUCHSIA)
    c.rect(211, 76, 213, 84, MAROON)
    c.polygon([(213, 79), (222, 73), (228, 76), (219, 82)], GREEN)
    c.polygon([(215, 79), (222, 75), (225, 77)], LIME)
    # A pencil lying on the floor.
    angle = math.radians(-12)
    ux, uy = math.cos(angle), math.sin(angle)
    vx, vy = -uy, ux

    def band(a, b, half, colour):
        pts = [(190 + ux * t + vx * s, 126 + uy * t + vy * s)
               for t, s in ((a, -half), (b, -half), (b, half), (a, half))]
        c.polygon(pts, colour)

    band(0, 8, 4, FUCHSIA)
    band(8, 11, 4, SILVER)
    band(11, 52, 4, YELLOW)
    band(11, 52, 1, OLIVE)
    tip = [(190 + ux * 52 + vx * -4, 126 + uy * 52 + vy * -4),
           (190 + ux * 64, 126 + uy * 64),
           (190 + ux * 52 + vx * 4, 126 + uy * 52 + vy * 4)]
    c.polygon(tip, OLIVE)
    c.polygon([(190 + ux * 60 + vx * -1.3, 126 + uy * 60 + vy * -1.3),
               (190 + ux * 64, 126 + uy * 64),
               (190 + ux * 60 + vx * 1.3, 126 + uy * 60 + vy * 1.3)], BLACK)
    # A star for work well done.
    star = []
    for k in range(10):
        r = 16 if k % 2 == 0 else 7
        a = math.radians(-90 + 36 * k)
        star.append((224 + r * math.cos(a), 34 + r * math.sin(a)))
    c.polygon([(x + 1, y + 1) for x, y in star], OLIVE)
    c.polygon(star, YELLOW)
    return c.px


def icon(rows, keys):
    return [[keys[ch] for ch in row] for row in rows]


PRINTER = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwkkkkwk....",
    "....kwwwwwwk....",
    "..kkkwkkkkwkkk..",
    ".kssskwwwwksssk.",
    ".kwwwwwwwwwwwwk.",
    ".kssssssssssgsk.",
    ".kssssssssssssk.",
    ".kddddddddddddk.",
    ".kdkkkkkkkkkkdk.",
    ".kkkwwwwwwwwkkk.",
    "...kwkkkkkkwk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
]

CLOSE = [
    "................",
    ".kkkkkkkkk......",
    ".kmmmmmmmk......",
    ".kmkooooook.....",
    ".kmkoooooook....",
    ".kmkoooooook....",
    ".kmkoooooook..g.",
    ".kmkooyoook.ggg.",
    ".kmkooyookggggg.",
    ".kmkoooooook.gg.",
    ".kmkoooooook..g.",
    ".kmkoooooook....",
    ".kmkoooooook....",
    ".kmkkoooooook...",
    ".kmmmkkkkkkkk...",
    ".kkkkk..........",
]

ICON_KEYS = {".": BLUE, "k": BLACK, "w": WHITE, "s": SILVER, "d": GRAY, "g": GREEN,
             "m": MAROON, "o": OLIVE, "y": YELLOW}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(here, "decoration.png"), decoration())
    # The icons' background colour (blue) is the transparent one.
    write_png(os.path.join(here, "printer.png"), icon(PRINTER, ICON_KEYS), transparent=BLUE)
    write_png(os.path.join(here, "close.png"), icon(CLOSE, ICON_KEYS), transparent=BLUE)


if __name__ == "__main__":
    main()
