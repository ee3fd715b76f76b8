#!/usr/bin/env python3
"""Draws the cleaning chores' textures as PNG files: brush stamps (coverage in alpha), stain shapes
(the red channel is what the stain masks count: above 0.1 is dirt still to clean), the vignette
gradient, and the shipped chores' surfaces: a dirt area (white, the shape in alpha) seeds a stain's mask
where its dirt lies, next to the stain's own look.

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


def white_shape(size, inside):
    """White all over, the shape's coverage in alpha: a brush stamp, or where a stain's dirt lies as its
    mask seed."""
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


def roller(u, v):
    """A paint roller's footprint: a wide band with softened ends, solid so it leaves no stripes."""
    return ((u - 0.5) / 0.47) ** 4 + ((v - 0.5) / 0.3) ** 4 <= 1.0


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
    return lobed_blob(0.27, lobes, drops)


def lobed_blob(radius, lobes, drops):
    """A blob round the centre whose edge wobbles by the (phase, amplitude, frequency) lobes, plus round
    drops (u, v, radius) beside it."""
    def inside(u, v):
        dx, dy = u - 0.5, v - 0.5
        a = math.atan2(dy, dx)
        edge = radius + sum(amp * math.sin(k * a + phase) for phase, amp, k in lobes)
        if math.hypot(dx, dy) <= edge:
            return True
        return any(math.hypot(u - x, v - y) <= r for x, y, r in drops)

    return inside


def puddle(seed):
    """A spilled drink: a smooth, gently wobbling pool with a few splashes beside it."""
    rng = random.Random(seed)
    wobbles = [(rng.uniform(0.0, 2 * math.pi), rng.uniform(0.02, 0.05), k) for k in (2, 3, 5)]
    drops = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.36, 0.44), rng.uniform(0.02, 0.04)) for _ in range(4)]
    drops = [(0.5 + d * math.cos(a), 0.5 + d * math.sin(a), r) for a, d, r in drops]
    return lobed_blob(0.3, wobbles, drops)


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


def solid(size, rgba):
    return [rgba] * (size * size)


def rounded_rect(inset, radius):
    """A rectangle inset from the texture's edges with rounded corners (all in texture units)."""
    def inside(u, v):
        half = 0.5 - inset - radius
        dx = max(abs(u - 0.5) - half, 0.0)
        dy = max(abs(v - 0.5) - half, 0.0)
        return math.hypot(dx, dy) <= radius

    return inside


def fog(size, seed):
    """A steamed-up mirror: a milky film, thicker in soft patches, with a few clear drip trails."""
    rng = random.Random(seed)
    patches = [(rng.random(), rng.random(), rng.uniform(0.15, 0.3)) for _ in range(10)]
    drips = [(rng.uniform(0.1, 0.9), rng.uniform(0.0, 0.5), rng.uniform(0.006, 0.012)) for _ in range(6)]
    pixels = []
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            thick = max((1 - math.hypot(u - px, v - py) / r for px, py, r in patches), default=0)
            a = 0.9 + 0.1 * max(0.0, thick)
            shade = 1.0 - 0.08 * max(0.0, thick)
            if any(abs(u - dx) < w and v > top for dx, top, w in drips):
                a *= 0.6
            pixels.append((round(236 * shade), round(240 * shade), round(244 * shade), round(255 * a)))
    return pixels


def old_paint(size, seed, base, flake, streaks):
    """A tired painted surface: an uneven base, paler flaked patches and darker scuff streaks."""
    rng = random.Random(seed)
    flakes = [(rng.random(), rng.random(), rng.uniform(0.03, 0.09)) for _ in range(22)]
    scuffs = [(rng.random(), rng.random(), rng.uniform(0.15, 0.4), rng.uniform(-0.5, 0.5)) for _ in range(streaks)]
    pixels = []
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            shade = 0.92 + 0.08 * math.sin(u * 9.0 + v * 4.0) * math.sin(v * 7.0)
            r, g, b = (c * shade for c in base)
            for fx, fy, fr in flakes:
                if math.hypot((u - fx) * 1.4, v - fy) <= fr:
                    r, g, b = flake
                    break
            for sx, sy, length, slope in scuffs:
                t = u - sx
                if 0.0 <= t <= length and abs(v - (sy + slope * t)) < 0.008:
                    r, g, b = r * 0.7, g * 0.7, b * 0.7
            pixels.append((round(r), round(g), round(b), 255))
    return pixels


def window_view(size):
    """What the window looks out on once clean: sky, a sun, a cloud and rolling hills. Every red value
    stays well above the dirt threshold, so the whole pane seeds its mask as dirty."""
    pixels = []
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size  # v = 0 at the top row
            hill1 = 0.68 + 0.06 * math.sin(u * 5.0 + 0.6)
            hill2 = 0.78 + 0.05 * math.sin(u * 7.0 + 2.0)
            if v > hill2:
                c = (96, 186, 92)
            elif v > hill1:
                c = (132, 206, 110)
            elif math.hypot(u - 0.72, v - 0.24) < 0.09:
                c = (255, 226, 122)
            elif math.hypot((u - 0.3) / 1.8, v - 0.3) < 0.05 or math.hypot((u - 0.38) / 1.6, v - 0.26) < 0.05:
                c = (255, 255, 255)
            else:
                t = v / hill1
                c = (round(120 + 70 * t), round(190 + 40 * t), 255)
            pixels.append(c + (255,))
    return pixels


def mirror_shine(size):
    """A mirror's glass: pale blue-grey with two soft diagonal gleams."""
    pixels = []
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            d = u + v
            gleam = max(0.0, 1 - abs(d - 0.7) / 0.06) + 0.7 * max(0.0, 1 - abs(d - 0.9) / 0.03)
            g = min(1.0, gleam)
            base = (150 - 24 * v, 186 - 18 * v, 206 - 10 * v)
            pixels.append(tuple(round(b + (250 - b) * g) for b in base) + (255,))
    return pixels


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "content/textures/painting"
    os.makedirs(folder, exist_ok=True)
    textures = {
        "BrushRound.png": (64, 64, white_shape(64, disc)),
        "BrushBristles.png": (64, 64, white_shape(64, bristles(7))),
        "BrushSpray.png": (64, 64, white_shape(64, speckles(11))),
        "BrushRoller.png": (64, 64, white_shape(64, roller)),
        "StainBlood.png": (128, 128, stain(128, splat(3), (150, 12, 18))),
        "StainGrime.png": (128, 128, grime(128, 5)),
        "WindowPaneMask.png": (128, 128, pane_mask(128)),
        "Vignette.png": (64, 1, vignette(64)),
        "SurfaceWhite.png": (128, 128, solid(128, (255, 255, 255, 255))),
        "BloodArea.png": (128, 128, white_shape(128, splat(3))),
        "StainSpill.png": (128, 128, stain(128, puddle(8), (120, 66, 28))),
        "SpillArea.png": (128, 128, white_shape(128, puddle(8))),
        "StainSteam.png": (128, 128, fog(128, 13)),
        "MirrorMask.png": (128, 128, [(255, 255, 255, 255) if c >= 0.5 else (0, 0, 0, 0)
                                      for c in coverage(128, rounded_rect(0.07, 0.12))]),
        "StainOldWall.png": (128, 128, old_paint(128, 17, (168, 160, 150), (205, 200, 190), 9)),
        "WindowView.png": (128, 128, window_view(128)),
        "MirrorShine.png": (128, 128, mirror_shine(128)),
        "StainOldDoor.png": (128, 128, old_paint(128, 23, (126, 108, 92), (176, 160, 140), 6)),
    }
    for name, (width, height, pixels) in textures.items():
        write_png(os.path.join(folder, name), width, height, pixels)
        print("wrote", os.path.join(folder, name))


if __name__ == "__main__":
    main()
