#!/usr/bin/env python3
"""Draws the cleaning chores' textures as PNG files: brush stamps (coverage in alpha), stain shapes
(the red channel is what the stain masks count: above 0.1 is dirt still to clean) and the vignette
gradient.

Shapes are evaluated per pixel with 4x4 supersampling and a fixed random seed, so every run writes the
same files without any imaging library. Run from the repository root:
    python3 tools/make_paint_textures.py content/textures/painting
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import write_png  # noqa: E402


def coverage(size, inside):
    """Fraction of 4x4 samples of each pixel for which inside(u, v) holds; u, v in 0..1."""
    out = []
    for y in range(size):
        for x in range(size):
            hits = 0
            for sy in range(4):
                for sx in range(4):
                    if inside((x + (sx + 0.5) / 4) / size, (y + (sy + 0.5) / 4) / size):
                        hits += 1
            out.append(hits / 16.0)
    return out


def brush(size, inside):
    return [(255, 255, 255, round(255 * c)) for c in coverage(size, inside)]


def disc(u, v):
    return math.hypot(u - 0.5, v - 0.5) <= 0.48


def bristles(seed):
    """A wide, flat brush head: an ellipse broken into streaks along its long axis."""
    rng = random.Random(seed)
    gaps = [rng.uniform(0.0, 1.0) for _ in range(9)]

    def inside(u, v):
        if ((u - 0.5) / 0.48) ** 2 + ((v - 0.5) / 0.3) ** 2 > 1.0:
            return False
        return all(abs(v - g) > 0.012 for g in gaps)

    return inside


def speckles(seed):
    """A spray cone's footprint: a dense core and scattered droplets around it."""
    rng = random.Random(seed)
    dots = []
    for _ in range(90):
        r = 0.48 * math.sqrt(rng.random())
        a = rng.uniform(0, 2 * math.pi)
        dots.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a), rng.uniform(0.015, 0.04)))

    def inside(u, v):
        if math.hypot(u - 0.5, v - 0.5) <= 0.22:
            return True
        return any(math.hypot(u - x, v - y) <= r for x, y, r in dots)

    return inside


def splat(seed):
    """A blood splat: a lumpy blob with a few droplets flung out of it."""
    rng = random.Random(seed)
    lobes = [(rng.uniform(0.0, 2 * math.pi), rng.uniform(0.04, 0.09), rng.randint(3, 7)) for _ in range(3)]
    drops = []
    for _ in range(7):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.36, 0.45)
        drops.append((0.5 + d * math.cos(a), 0.5 + d * math.sin(a), rng.uniform(0.02, 0.045)))

    def inside(u, v):
        dx, dy = u - 0.5, v - 0.5
        a = math.atan2(dy, dx)
        radius = 0.27 + sum(amp * math.sin(k * a + phase) for phase, amp, k in lobes)
        if math.hypot(dx, dy) <= radius:
            return True
        return any(math.hypot(u - x, v - y) <= r for x, y, r in drops)

    return inside


def stain(size, inside, rgb):
    """Dirt colour where the shape is, clear elsewhere; alpha is the coverage."""
    return [(rgb[0], rgb[1], rgb[2], round(255 * c)) if c > 0 else (0, 0, 0, 0) for c in coverage(size, inside)]


def grime(size, seed):
    """Window grime: an even brown film with darker smudges, opaque all over."""
    rng = random.Random(seed)
    smudges = [(rng.random(), rng.random(), rng.uniform(0.08, 0.2)) for _ in range(12)]
    pixels = []
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            dark = max((1 - math.hypot(u - sx, v - sy) / r for sx, sy, r in smudges), default=0)
            shade = 0.75 - 0.25 * max(0.0, dark)
            pixels.append((round(150 * shade), round(115 * shade), round(70 * shade), 255))
    return pixels


def pane_mask(size):
    """The glass inside a window frame: opaque (white) on the pane, clear on the frame's border."""
    border = size // 10
    return [(255, 255, 255, 255) if border <= x < size - border and border <= y < size - border else (0, 0, 0, 0)
            for y in range(size) for x in range(size)]


def vignette(width):
    """Opaque at the screen's edge (u = 0) fading smoothly to nothing at the inner rim (u = 1)."""
    row = []
    for x in range(width):
        t = x / (width - 1)
        row.append((0, 0, 0, round(255 * (1 - t) ** 2)))
    return row


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "content/textures/painting"
    os.makedirs(folder, exist_ok=True)
    textures = {
        "BrushRound.png": (64, 64, brush(64, disc)),
        "BrushBristles.png": (64, 64, brush(64, bristles(7))),
        "BrushSpray.png": (64, 64, brush(64, speckles(11))),
        "StainBlood.png": (128, 128, stain(128, splat(3), (150, 12, 18))),
        "StainGrime.png": (128, 128, grime(128, 5)),
        "WindowPaneMask.png": (128, 128, pane_mask(128)),
        "Vignette.png": (64, 1, vignette(64)),
    }
    for name, (width, height, pixels) in textures.items():
        write_png(os.path.join(folder, name), width, height, pixels)
        print("wrote", os.path.join(folder, name))


if __name__ == "__main__":
    main()
