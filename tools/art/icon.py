#!/usr/bin/python3
"""The application icon in the sizes desktops ask for: the ghost on a dark
rounded tile with a green circuit trace, drawn at 32 x 32 texels and scaled
by whole factors (16 px is drawn at its own size so it stays readable).
Written to packaging/icons/hicolor/<n>x<n>/apps/net.quillmere.Gloomcatcher.png."""
import os

from PIL import Image, ImageDraw

from module1 import ghost_frames
from pixart import REPO, rgba, save_png, scaled

APP_ID = "net.quillmere.Gloomcatcher"
SIZES = [16, 32, 48, 64, 128, 256]


def tile(size):
    img = Image.new("RGBA", (size, size), rgba("clear"))
    d = ImageDraw.Draw(img)
    r = max(2, size // 6)
    d.rounded_rectangle((0, 0, size - 1, size - 1), r, fill=rgba("night"), outline=rgba("ink"))
    d.rounded_rectangle((1, 1, size - 2, size - 2), r - 1, outline=rgba("slate"))
    return img


def icon32():
    img = tile(32)
    d = ImageDraw.Draw(img)
    # A circuit trace under the ghost, lit amber at its end.
    d.line((4, 26, 12, 26), fill=rgba("green_dk"))
    d.line((12, 26, 15, 23), fill=rgba("green_dk"))
    d.line((15, 23, 27, 23), fill=rgba("green"))
    d.rectangle((26, 22, 28, 24), fill=rgba("amber"))
    ghost = ghost_frames()[0]
    img.alpha_composite(ghost, ((32 - ghost.width) // 2, 3))
    return img


def icon16():
    img = tile(16)
    ghost = ghost_frames()[0]
    small = ghost.resize((ghost.width * 3 // 4, ghost.height * 3 // 4), Image.NEAREST)
    img.alpha_composite(small, ((16 - small.width) // 2, (16 - small.height) // 2))
    return img


def main():
    folder = os.path.join(REPO, "packaging", "icons", "hicolor")
    base = icon32()
    for size in SIZES:
        if size == 16:
            img = icon16()
        elif size % 32 == 0:
            img = scaled(base, size // 32)
        else:  # 48: 32 drawn at 1.5x would smear; centre the 32 on a tile of 48
            img = tile(size)
            img.alpha_composite(base.crop((2, 2, 30, 30)).resize((42, 42), Image.NEAREST), (3, 3))
        save_png(img, os.path.join("%dx%d" % (size, size), "apps", APP_ID + ".png"), folder)


if __name__ == "__main__":
    main()
