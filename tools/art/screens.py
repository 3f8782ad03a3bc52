#!/usr/bin/python3
"""End screens and pop-up hint pictures (pixelsPerUnit 16).

WinScreen_Page.png, LoseScreen_Page.png 320 x 240: the pages of
  "WinScreenWindow" and "LoseScreenWindow"; the bottom 40 rows are left for
  the Restart and Quit buttons (Button_Restart.png, Button_Quit.png).
Hint_*.png 208 x 72 (13 x 4.5 units): the pop-up windows' contents, one per
  hint: its panel and ghost. The game writes the title and up to three
  lines over it (words.py, as text it draws, so they name the bound keys);
  the build fails when a line with the default keys runs past the margins. Module 1 teaches walking (and the door
  arrows), Space, dragging and the hidden ghosts with their touch pips;
  module 2 teaches the detector's lamps, the inventory, loading a battery
  and firing; module 3 says all tools are on, the inventory is empty, and
  warns of the heat.
"""
from PIL import Image, ImageDraw

from menus import background, heading, reading_panel
from module1 import ghost_frames, hunter_frames
from pixart import draw_text, draw_text_centred, rgba, save_png, scaled, text_width
from words import HINT_MARGIN, HINTS, hint_lines, with_default_keys

PAGE_W, PAGE_H = 320, 240


def end_page(title, colour, lines, art, seed):
    img = background(PAGE_W, PAGE_H, seed)
    reading_panel(img, (8, 30, PAGE_W - 9, 196))
    h = heading(title, PAGE_W)
    # The heading in the screen's own colour instead of amber.
    px = h.load()
    amber = rgba("amber")
    for y in range(h.height):
        for x in range(h.width):
            if px[x, y] == amber and y < 20:
                px[x, y] = rgba(colour)
    img.alpha_composite(h, (0, 4))
    img.alpha_composite(art, ((PAGE_W - art.width) // 2, 40))
    y = 40 + art.height + 8
    for line, c in lines:
        draw_text_centred(img, PAGE_W // 2, y, line, 12, c, shadow="ink")
        y += 14
    return img


def win_art():
    """The hunter, and the ghost shut in a jar beside it."""
    art = Image.new("RGBA", (112, 64), rgba("clear"))
    art.alpha_composite(scaled(hunter_frames()[0], 3), (8, 16))
    d = ImageDraw.Draw(art)
    d.rectangle((62, 14, 101, 61), outline=rgba("cyan"))
    d.rectangle((63, 15, 100, 60), fill=(84, 232, 255, 50))
    d.rectangle((60, 8, 103, 13), fill=rgba("steel"), outline=rgba("ink"))
    art.alpha_composite(scaled(ghost_frames()[0], 2), (66, 22))
    d.line((66, 18, 66, 56), fill=(255, 255, 255, 120))
    return art


def lose_art():
    art = Image.new("RGBA", (112, 64), rgba("clear"))
    art.alpha_composite(scaled(ghost_frames()[1], 4), (24, 0))
    return art


def win_page():
    return end_page("System Clean", "green_hi", [
        ("The ghost is caught in the kernel core.", "ghost"),
        ("Your files are safe. For now.", "cyan"),
    ], win_art(), 23)


def lose_page():
    return end_page("Ghosted!", "red_hi", [
        ("Six ghost contacts. The machine is theirs.", "ghost"),
        ("Restart to replay this module.", "amber"),
    ], lose_art(), 29)


HINT_W, HINT_H = 208, 72


def check_fits(text, x, y, width, height):
    """Fail the build when a line (with the default keys) would run past the
    hint's margins (as wide on the right as on the left, its shadow
    included), where the pop-up would crowd the frame or cut it off."""
    last_col, last_row = x + width, y + height   # the shadow is one right, one down
    if HINT_W - 1 - last_col < HINT_MARGIN or HINT_H - 1 - last_row < 6:
        raise SystemExit("hint line does not fit %d x %d (ends at column %d, row %d): %r"
                         % (HINT_W, HINT_H, last_col, last_row, text))


def hint(title, lines):
    """The hint's panel and ghost; the game writes its words over them
    (words.py), so they can name the keys the player has bound."""
    w, h = HINT_W, HINT_H
    if len(lines) > 3:
        raise SystemExit("a hint has at most three lines: %r" % title)
    img = background(w, h, len(title) * 7 + 1)
    reading_panel(img, (4, 4, w - 5, h - 5))
    img.alpha_composite(ghost_frames()[0], (8, 7))
    for text, (x, y), size, _colour, bold in hint_lines(title, lines):
        check_fits(text, x, y, text_width(with_default_keys(text), size, bold), size)
    return img


def main():
    save_png(win_page(), "WinScreen_Page.png")
    save_png(lose_page(), "LoseScreen_Page.png")
    for name, title, lines in HINTS:
        save_png(hint(title, lines), name + ".png")


if __name__ == "__main__":
    main()
