#!/usr/bin/python3
"""The desktop the game draws itself where it cannot show the player's own
(Steam Deck's game mode, a desktop that will not give a picture, or the
player's choice): a dusky wallpaper, a few desktop icons and a taskbar. The
game composes them at run time for any screen size
(src/display/DrawnDesktop.cpp), so the layout constants below are mirrored
there.

Assets/Desktop_Wallpaper.png (480 x 270)
  Dusk over a sleeping machine town: the sky in clean steps from night blue
  to a violet glow at the horizon, stars, a low moon, two ranges of hills and
  a row of houses with a few amber windows. Scaled up by a whole factor to
  cover the screen and cropped about the centre.
Assets/Desktop_Icons.png (192 x 48)
  Four cells of 48 x 48: a 32 x 32 icon at (8, 0) with its label below in
  Terminus 12, ghost white with an ink ring so it reads over any sky.
Assets/Desktop_Taskbar.png (128 x 16)
  Columns 0-47 the start button, 48-63 the plain bar (repeated along the
  screen), 64-127 the tray. Rows: 0 a lit edge (steel_hi), 1 steel, 2-14 the
  navy body, 15 an ink line.
"""
from PIL import Image, ImageDraw

from module1 import ghost_frames
from pixart import draw_text, rgba, save_png, text_width

WALL_W, WALL_H = 480, 270
CELL = 48
TASKBAR_W, TASKBAR_H = 128, 16
START_W, TILE_W = 48, 16


def rng(seed):
    state = [seed]

    def rnd(n):
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return (state[0] >> 8) % n
    return rnd


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (255,)


def wallpaper():
    img = Image.new("RGBA", (WALL_W, WALL_H), rgba("night"))
    px = img.load()
    d = ImageDraw.Draw(img)
    horizon = 190
    # The sky in ten clean bands (no dithering: it is scaled up whole).
    top, glow = (9, 12, 30), (70, 44, 92)
    for y in range(horizon):
        band = min(9, y * 10 // horizon)
        c = lerp(top, glow, (band / 9) ** 1.6)
        for x in range(WALL_W):
            px[x, y] = c
    rnd = rng(11)
    for _ in range(140):
        x, y = rnd(WALL_W), rnd(horizon - 40)
        px[x, y] = rgba("ghost") if rnd(5) == 0 else (120, 130, 170, 255)
    # A low moon with its dark side towards the town.
    d.ellipse((360, 38, 384, 62), fill=(228, 226, 206, 255))
    d.ellipse((366, 36, 392, 60), fill=lerp(top, glow, (1 / 9) ** 1.6))
    # Far hills, near hills, then the town on the near ridge.
    far, near = (34, 30, 64, 255), (18, 18, 38, 255)
    for x in range(WALL_W):
        yf = horizon - 18 + int(10 * ((x * 7 % 97) / 97.0)) - (x // 60 % 2) * 6
        d.line((x, yf, x, WALL_H), fill=far)
    for x in range(WALL_W):
        yn = horizon + 6 + int(8 * abs(((x % 160) - 80) / 80.0))
        d.line((x, yn, x, WALL_H), fill=near)
    x = 16
    while x < WALL_W - 24:
        w, h = 10 + rnd(14), 10 + rnd(16)
        base = horizon + 10
        d.rectangle((x, base - h, x + w, WALL_H), fill=rgba("ink"))
        d.polygon([(x - 1, base - h), (x + w // 2, base - h - 5), (x + w + 1, base - h)], fill=rgba("ink"))
        for wy in range(base - h + 3, base, 5):
            for wx in range(x + 2, x + w - 1, 4):
                if rnd(5) == 0:
                    d.rectangle((wx, wy, wx + 1, wy + 1), fill=rgba("amber") if rnd(3) else rgba("amber_dk"))
        x += w + 6 + rnd(20)
    # A circuit trace running across the foreground, the game's motif.
    trace = (24, 60, 58, 255)
    d.line((0, 246, 150, 246), fill=trace)
    d.line((150, 246, 160, 236), fill=trace)
    d.line((160, 236, 330, 236), fill=trace)
    d.line((330, 236, 342, 248), fill=trace)
    d.line((342, 248, WALL_W, 248), fill=trace)
    for cx, cy in ((150, 246), (330, 236)):
        d.rectangle((cx - 1, cy - 1, cx + 1, cy + 1), fill=(40, 110, 80, 255))
    return img


def folder(d):
    d.rectangle((3, 8, 28, 27), fill=rgba("amber_dk"), outline=rgba("ink"))
    d.rectangle((3, 5, 13, 8), fill=rgba("amber_dk"), outline=rgba("ink"))
    d.rectangle((4, 11, 27, 26), fill=rgba("amber"))
    d.line((4, 11, 27, 11), fill=rgba("amber_hi"))


def notes(d):
    d.rectangle((7, 3, 24, 28), fill=rgba("ghost"), outline=rgba("ink"))
    for y in range(8, 26, 4):
        d.line((10, y, 21, y), fill=rgba("slate"))
    d.line((10, 8, 17, 8), fill=rgba("red"))


def trash(d):
    d.rectangle((8, 9, 23, 28), fill=rgba("steel"), outline=rgba("ink"))
    d.rectangle((6, 6, 25, 8), fill=rgba("steel_hi"), outline=rgba("ink"))
    d.rectangle((13, 4, 18, 6), fill=rgba("steel_lo"), outline=rgba("ink"))
    for x in (12, 16, 20):
        d.line((x, 12, x, 25), fill=rgba("steel_lo"))


def scanner(img, d):
    d.rectangle((3, 4, 28, 22), fill=rgba("slate"), outline=rgba("ink"))
    d.rectangle((6, 7, 25, 19), fill=rgba("night"))
    d.rectangle((13, 23, 18, 26), fill=rgba("steel_lo"))
    d.rectangle((9, 26, 22, 28), fill=rgba("steel"), outline=rgba("ink"))
    ghost = ghost_frames()[0]
    small = ghost.resize((ghost.width * 3 // 4, ghost.height * 3 // 4), Image.NEAREST)
    box = small.getbbox()
    small = small.crop(box)
    img.alpha_composite(small, (16 - small.width // 2, 13 - small.height // 2))


ICONS = (("Files", folder), ("Notes", notes), ("Trash", trash), ("Scanner", scanner))


def icons():
    sheet = Image.new("RGBA", (CELL * len(ICONS), CELL), rgba("clear"))
    for i, (label, paint) in enumerate(ICONS):
        icon = Image.new("RGBA", (32, 32), rgba("clear"))
        d = ImageDraw.Draw(icon)
        if paint is scanner:
            paint(icon, d)
        else:
            paint(d)
        sheet.alpha_composite(icon, (i * CELL + 8, 0))
        w = text_width(label, 12)
        draw_text(sheet, (i * CELL + (CELL - w) // 2, 34), label, 12, "ghost", outline="ink")
    return sheet


def taskbar():
    img = Image.new("RGBA", (TASKBAR_W, TASKBAR_H), rgba("navy"))
    d = ImageDraw.Draw(img)
    d.line((0, 0, TASKBAR_W, 0), fill=rgba("steel_hi"))
    d.line((0, 1, TASKBAR_W, 1), fill=rgba("steel"))
    d.line((0, 15, TASKBAR_W, 15), fill=rgba("ink"))
    # The start button: a green key with the ghost.
    d.rectangle((2, 3, START_W - 3, 13), fill=rgba("green_dk"), outline=rgba("ink"))
    d.line((3, 4, START_W - 4, 4), fill=rgba("green"))
    ghost = ghost_frames()[0]
    small = ghost.resize((ghost.width // 2, ghost.height // 2), Image.NEAREST)
    small = small.crop(small.getbbox())
    img.alpha_composite(small, (6, 8 - small.height // 2))
    draw_text(img, (6 + small.width + 3, 2), "Hunt", 12, "green_hi")
    # The tray: a sunken well with a signal meter and the clock.
    x0 = START_W + TILE_W + 4
    d.rectangle((x0, 3, TASKBAR_W - 3, 13), fill=rgba("deep"), outline=rgba("steel_lo"))
    for i, h in enumerate((2, 4, 6)):
        d.rectangle((x0 + 3 + i * 3, 11 - h, x0 + 4 + i * 3, 11), fill=rgba("cyan"))
    draw_text(img, (x0 + 17, 2), "23:47", 12, "ghost")
    return img


def main():
    save_png(wallpaper().convert("RGB"), "Desktop_Wallpaper.png")
    save_png(icons(), "Desktop_Icons.png")
    save_png(taskbar(), "Desktop_Taskbar.png")


if __name__ == "__main__":
    main()
