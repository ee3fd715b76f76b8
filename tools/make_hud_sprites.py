#!/usr/bin/env python3
"""Draws the HUD's round shape as a white PNG sprite, tinted by the images that use it: a disc, from
which the panels build their pills and rounded cards (discs for the ends and corners, plain rectangles
between them), so the curves stay round at any size. Edges are anti-aliased by 4x4 supersampling of
signed distances. Run from the repository root:
    python3 tools/make_hud_sprites.py content/textures/ui
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import write_png  # noqa: E402


def disc(px, py):
    return math.hypot(px - 64, py - 64) - 62


def render(shape, width, height):
    pixels = []
    samples = [(i + 0.5) / 4 for i in range(4)]
    for y in range(height):
        for x in range(width):
            covered = sum(1 for sy in samples for sx in samples if shape(x + sx, y + sy) <= 0)
            pixels.append((255, 255, 255, round(255 * covered / 16)))
    return pixels


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "content/textures/ui"
    write_png(f"{folder}/Disc.png", 128, 128, render(disc, 128, 128))


if __name__ == "__main__":
    main()
