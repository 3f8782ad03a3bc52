#!/usr/bin/python3
"""The demo's desktop wallpaper: a calm two-tone gradient with a few soft
shapes, so screenshots show the game windows over something that reads as a
real desktop. Deterministic output."""
from PIL import Image, ImageDraw
import os

W, H = 1920, 1080
img = Image.new("RGB", (W, H))
px = img.load()
for y in range(H):
    t = y / (H - 1)
    for x in range(W):
        s = x / (W - 1)
        px[x, y] = (int(38 + 40 * s + 30 * t), int(92 + 50 * t), int(150 + 40 * (1 - s)))
draw = ImageDraw.Draw(img)
# Desktop icons down the left edge.
for i in range(5):
    y = 40 + i * 120
    draw.rounded_rectangle((40, y, 104, y + 64), radius=10, fill=(235, 235, 225), outline=(60, 60, 70), width=3)
    draw.rectangle((52, y + 80, 92, y + 88), fill=(245, 245, 245))
# A task bar along the bottom.
draw.rectangle((0, H - 48, W, H), fill=(24, 28, 40))
draw.rectangle((8, H - 40, 120, H - 8), fill=(70, 130, 90))
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wallpaper.png")
img.save(out, optimize=False)
