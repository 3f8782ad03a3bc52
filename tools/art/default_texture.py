#!/usr/bin/env python3
"""Draws Assets/DefaultTexture.png, the picture shown where a texture is missing.

A magenta and black checkerboard with a white question mark in the middle: it
reads as 'something is missing here' at any size. 16 x 16 cells of pixel art,
scaled up 4x with nearest filtering. Same bytes on every run.
"""
import os
from PIL import Image

SCALE = 4
MAGENTA = (255, 0, 220, 255)
BLACK = (20, 0, 24, 255)
WHITE = (255, 255, 255, 255)

# A question mark on the 16 x 16 grid ('#' white, '.' leave the checkers).
MARK = [
    "................",
    "................",
    "................",
    "......####......",
    ".....##..##.....",
    ".........##.....",
    "........##......",
    ".......##.......",
    ".......##.......",
    "................",
    ".......##.......",
    ".......##.......",
    "................",
    "................",
    "................",
    "................",
]


def main():
    size = len(MARK)
    small = Image.new("RGBA", (size, size))
    for y in range(size):
        for x in range(size):
            # 4 x 4 checkers of 4 px cells each.
            checker = ((x // 4) + (y // 4)) % 2 == 0
            colour = MAGENTA if checker else BLACK
            if MARK[y][x] == "#":
                colour = WHITE
            small.putpixel((x, y), colour)
    big = small.resize((size * SCALE, size * SCALE), Image.NEAREST)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "Assets", "DefaultTexture.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    big.save(out, optimize=False)


if __name__ == "__main__":
    main()
