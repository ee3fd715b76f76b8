#!/usr/bin/env python3
"""Draws the tutorial hint sprites (a pointing hand, a ring, an arrow) as PNG files.

The shapes are signed-distance fields evaluated per pixel with 4x4 supersampling, so the edges come
out anti-aliased without any imaging library. Run from the repository root:
    python3 tools/make_hint_sprites.py content/textures/ui
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import write_png  # noqa: E402


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - hw + r
    qy = abs(py - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) - r


def hand(px, py):
    # y grows downwards; the index finger points up, its tip at the top of the image, and the other
    # fingers are curled into knuckles along the top of the palm.
    palm = rounded_box(px, py, 78, 152, 46, 42, 24)
    index = capsule(px, py, 50, 26, 50, 130, 16)
    knuckles = min(capsule(px, py, 80, 112, 82, 122, 14),
                   capsule(px, py, 104, 116, 106, 126, 13),
                   capsule(px, py, 124, 124, 124, 134, 11))
    thumb = capsule(px, py, 14, 126, 38, 160, 14)
    return min(palm, index, knuckles, thumb)


def ring(px, py):
    return abs(math.hypot(px - 64, py - 64) - 50) - 7


def arrow(px, py):
    shaft = rounded_box(px, py, 64, 50, 14, 42, 6)
    # Head pointing down: a triangle as the intersection of three half-planes.
    n = 1 / math.sqrt(2)
    left = ((px - 64) + (py - 124)) * n
    right = (-(px - 64) + (py - 124)) * n
    top = 78 - py
    head = max(left, right, top)
    return min(shaft, head)


def render(shape, width, height, fill, outline, outline_width):
    pixels = []
    samples = [(i + 0.5) / 4 for i in range(4)]
    for y in range(height):
        for x in range(width):
            inner = edge = 0
            for sy in samples:
                for sx in samples:
                    d = shape(x + sx, y + sy)
                    if d <= -outline_width:
                        inner += 1
                    elif d <= 0:
                        edge += 1
            total = inner + edge
            if total == 0:
                pixels.append((0, 0, 0, 0))
                continue
            mix = inner / total
            colour = [round(fill[c] * mix + outline[c] * (1 - mix)) for c in range(3)]
            pixels.append((*colour, round(255 * total / 16)))
    return pixels


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "content/textures/ui"
    white, dark = (255, 255, 255), (40, 44, 52)
    write_png(f"{folder}/HintHand.png", 144, 200, render(hand, 144, 200, white, dark, 6))
    write_png(f"{folder}/HintRing.png", 128, 128, render(ring, 128, 128, white, white, 0.01))
    write_png(f"{folder}/HintArrow.png", 128, 128, render(arrow, 128, 128, white, dark, 5))


if __name__ == "__main__":
    main()
