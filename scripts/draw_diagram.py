#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draw the throw explanation picture shown in Vornak's parameter panel.

The picture is generated rather than hand-painted so that it can be
tweaked in text and reviewed in diffs.  Only the standard library is
used (zlib + struct write the PNG), so anyone can regenerate it:

    python3 scripts/draw_diagram.py

It writes ui/assets/diagram.png: 255 x 149 pixels, 8-bit indexed colour
with a full 256-entry palette of which four colours are used.  The output
is byte-for-byte identical on every run: nothing depends on time or
randomness, and the few floating-point steps (arrow heads, the angle arc)
are plain IEEE arithmetic evaluated in a fixed order.
"""

import math
import os
import struct
import zlib

WIDTH, HEIGHT = 255, 149

# Palette indices.  The remaining 252 entries are black and never used;
# a full palette keeps every 8-bit index valid for any PNG reader.
WHITE, BLACK, GREY, GREEN = 0, 1, 2, 3
PALETTE = [(255, 255, 255), (0, 0, 0), (192, 192, 192), (0, 255, 128)]

GROUND_TOP = 144            # first green row; feet stand on the row above
GROUND_Y = GROUND_TOP - 1   # y of the lowest pixel of a standing foot


# --------------------------------------------------------------------------
# Canvas and drawing primitives
# --------------------------------------------------------------------------

class Canvas:
    def __init__(self, width, height, background=WHITE):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def rect(self, x0, y0, x1, y1, colour):
        """Filled rectangle, both corners inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        """One-pixel line (Bresenham)."""
        for x, y in bresenham(x0, y0, x1, y1):
            self.set(x, y, colour)

    def dotted_line(self, x0, y0, x1, y1, colour, on=2, off=2):
        for i, (x, y) in enumerate(bresenham(x0, y0, x1, y1)):
            if i % (on + off) < on:
                self.set(x, y, colour)

    def disc(self, cx, cy, r, colour):
        """Filled circle; r = 0 is a single pixel."""
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r:
                    self.set(x, y, colour)

    def thick_line(self, x0, y0, x1, y1, r, colour):
        """Line with round caps, made by stamping discs along it."""
        for x, y in bresenham(x0, y0, x1, y1):
            self.disc(x, y, r, colour)

    def polygon(self, points, colour):
        """Filled polygon, sampled at pixel centres (even-odd rule).
        Vertices may be fractional; pixel (x, y) has its centre at
        (x + 0.5, y + 0.5)."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        n = len(points)
        for y in range(math.floor(min(ys)), math.ceil(max(ys)) + 1):
            sy = y + 0.5
            crossings = []
            for i in range(n):
                ax, ay = points[i]
                bx, by = points[(i + 1) % n]
                if (ay <= sy) != (by <= sy):
                    crossings.append(ax + (sy - ay) * (bx - ax) / (by - ay))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                for x in range(math.floor(min(xs)), math.ceil(max(xs)) + 1):
                    if a <= x + 0.5 < b:
                        self.set(x, y, colour)

    def arc(self, cx, cy, r, deg_from, deg_to, colour):
        """Circular arc, angles in degrees counter-clockwise from +x."""
        steps = max(8, int(abs(deg_to - deg_from) * r / 20))
        for i in range(steps + 1):
            t = math.radians(deg_from + (deg_to - deg_from) * i / steps)
            self.set(cx + round(r * math.cos(t)), cy - round(r * math.sin(t)),
                     colour)

    def sector(self, cx, cy, r, deg_from, deg_to, colour):
        """Filled pie slice; used to shade the release angle."""
        pts = [(cx + 0.5, cy + 0.5)]
        degrees = list(range(deg_from, deg_to, 5)) + [deg_to]
        for d in degrees:
            t = math.radians(d)
            pts.append((cx + 0.5 + r * math.cos(t),
                        cy + 0.5 - r * math.sin(t)))
        self.polygon(pts, colour)

    def arrow_head(self, tip_x, tip_y, from_x, from_y, colour,
                   length=7, half_width=3.2):
        """Filled triangular head with its point on pixel (tip_x, tip_y),
        pointing away from (from_x, from_y)."""
        dx, dy = tip_x - from_x, tip_y - from_y
        norm = math.hypot(dx, dy)
        ux, uy = dx / norm, dy / norm
        # Work in continuous coordinates around the tip pixel's centre; the
        # point is pushed half a pixel out so it survives centre sampling.
        cx, cy = tip_x + 0.5, tip_y + 0.5
        tip = (cx + ux * 0.6, cy + uy * 0.6)
        bx, by = cx - ux * length, cy - uy * length
        left = (bx - uy * half_width, by + ux * half_width)
        right = (bx + uy * half_width, by - ux * half_width)
        self.polygon([tip, left, right], colour)
        self.set(tip_x, tip_y, colour)

    def arrow(self, x0, y0, x1, y1, colour, both_ends=False):
        self.line(x0, y0, x1, y1, colour)
        self.arrow_head(x1, y1, x0, y0, colour)
        if both_ends:
            self.arrow_head(x0, y0, x1, y1, colour)

    def text(self, x, y, string, colour):
        """Blit glyphs from FONT; (x, y) is the top-left of the cap height.
        Lower-case letters after a capital are set as subscripts."""
        for i, ch in enumerate(string):
            rows = FONT[ch]
            dy = 3 if (ch.islower() and i > 0) else 0
            for gy, row in enumerate(rows):
                for gx, cell in enumerate(row):
                    if cell == "#":
                        self.set(x + gx, y + dy + gy, colour)
            x += len(rows[0]) + 1


def bresenham(x0, y0, x1, y1):
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx = 1 if x0 < x1 else -1
    sy = 1 if y0 < y1 else -1
    err = dx + dy
    while True:
        yield x0, y0
        if x0 == x1 and y0 == y1:
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


# Hand-made bitmap glyphs, only the ones the picture needs.
FONT = {
    "V": ["#...#",
          "#...#",
          "#...#",
          "#...#",
          ".#.#.",
          ".#.#.",
          "..#.."],
    "h": ["#...",
          "#...",
          "#.#.",
          "##.#",
          "#..#",
          "#..#",
          "#..#"],
    # Subscript letters are a smaller 4x5 design.
    "a": [".##.",
          "...#",
          ".###",
          "#..#",
          ".###"],
    "b": ["#...",
          "###.",
          "#..#",
          "#..#",
          "###."],
    "α": [".##..#",
          "#..#.#",
          "#...#.",
          "#..#.#",
          ".##..#"],
}


# --------------------------------------------------------------------------
# Figures
# --------------------------------------------------------------------------

LIMB_R = 2      # half-thickness of the grey body parts
HEAD_R = 6


def limb(c, points):
    """A body part as a grey tube with a black outline, drawn through a
    chain of joints.  Drawing each part whole (outline, then fill) lets a
    part in front visibly overlap the one behind it."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.thick_line(x0, y0, x1, y1, LIMB_R + 1, BLACK)
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.thick_line(x0, y0, x1, y1, LIMB_R, GREY)


def head(c, x, y):
    c.disc(x, y, HEAD_R + 1, BLACK)
    c.disc(x, y, HEAD_R, GREY)


def ball(c, x, y):
    c.disc(x, y, 2, BLACK)


def crouched_athlete(c):
    """Start of the throw: knees deeply bent, body leaning forward, the
    ball tucked against the neck by the throwing hand."""
    hip, shoulder = (30, 116), (49, 93)
    limb(c, [hip, (22, 130), (14, GROUND_Y - 1), (9, GROUND_Y - 1)])    # back leg
    limb(c, [shoulder, (62, 106), (71, 113)])                            # free arm
    limb(c, [hip, shoulder])                                             # torso
    limb(c, [hip, (47, 121), (42, GROUND_Y - 1), (49, GROUND_Y - 1)])   # front leg
    limb(c, [shoulder, (47, 105), (58, 96)])                             # throwing arm
    head(c, 56, 83)
    ball(c, 61, 92)


def releasing_athlete(c, hand):
    """Moment of release: the throwing arm stretched up and forward along
    the flight direction, the back leg swung up behind the body."""
    hip, shoulder = (110, 102), (123, 73)
    limb(c, [hip, (94, 114), (80, 106)])                                 # lifted back leg
    limb(c, [(121, 78), (110, 88), (100, 92)])                           # free arm
    limb(c, [hip, (118, 121), (116, GROUND_Y - 1), (124, GROUND_Y - 1)])  # standing leg
    limb(c, [hip, shoulder])                                             # torso
    head(c, 120, 62)
    limb(c, [shoulder, (136, 61), hand])                                 # throwing arm


# --------------------------------------------------------------------------
# Scene
# --------------------------------------------------------------------------

RELEASE_DEG = 40


def draw_scene():
    c = Canvas(WIDTH, HEIGHT)

    # Ground along the bottom edge.
    c.rect(0, GROUND_TOP, WIDTH - 1, HEIGHT - 1, GREEN)

    # 1. Athlete crouched, ball at the neck.
    crouched_athlete(c)

    # 2. Athlete at release; the body's own forward speed at the hips.
    hand = (147, 49)
    releasing_athlete(c, hand)
    c.arrow(117, 103, 150, 103, BLACK)
    c.text(130, 91, "Vb", BLACK)

    # 3. The ball leaving the hand: release velocity along the release
    #    angle and the horizontal speed, with the angle between them.
    bx, by = hand[0] + 3, hand[1] - 2
    c.sector(bx, by, 17, 0, RELEASE_DEG, GREY)
    c.arc(bx, by, 17, 0, RELEASE_DEG, BLACK)
    va_len = 48
    t = math.radians(RELEASE_DEG)
    va_end = (bx + round(va_len * math.cos(t)), by - round(va_len * math.sin(t)))
    c.arrow(bx, by, va_end[0], va_end[1], BLACK)
    c.arrow(bx, by, bx + 46, by, BLACK)
    ball(c, bx, by)
    c.text(va_end[0] + 4, va_end[1] - 2, "Va", BLACK)
    c.text(bx + 38, by + 6, "Vb", BLACK)
    c.text(bx + 20, by - 12, "α", BLACK)

    # 4. Release height: ground to ball, with a guide back to the ball.
    hx = 242
    c.dotted_line(bx + 52, by, hx - 2, by, BLACK)
    c.arrow(hx, GROUND_Y, hx, by, BLACK, both_ends=True)
    c.text(hx - 8, (GROUND_Y + by) // 2 - 3, "h", BLACK)

    return c


# --------------------------------------------------------------------------
# PNG output
# --------------------------------------------------------------------------

def png_chunk(kind, data):
    body = kind + data
    return (struct.pack(">I", len(data)) + body
            + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))


def write_png(path, canvas):
    palette = PALETTE + [(0, 0, 0)] * (256 - len(PALETTE))
    raw = b"".join(b"\x00" + bytes(row) for row in canvas.pixels)
    ihdr = struct.pack(">IIBBBBB", canvas.width, canvas.height,
                       8, 3, 0, 0, 0)   # 8-bit, indexed colour
    data = (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", ihdr)
            + png_chunk(b"PLTE", b"".join(bytes(p) for p in palette))
            + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "ui", "assets", "diagram.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    write_png(out, draw_scene())
    print(out)


if __name__ == "__main__":
    main()
