#!/usr/bin/python3
"""End screens and pop-up hint pictures (pixelsPerUnit 16).

WinScreen_Page.png, LoseScreen_Page.png 320 x 240: the pages of
  "WinScreenWindow" and "LoseScreenWindow"; the bottom 40 rows are left for
  the Restart and Quit buttons (Button_Restart.png, Button_Quit.png).
Hint_*.png 208 x 72 (13 x 4.5 units): the pop-up windows' contents, one per
  hint, a title in amber and up to three lines of text. Module 1 teaches
  walking, Space, dragging and invisible ghosts; module 2 greets the player
  in the memory banks and teaches the detector, the inventory, loading a
  battery and firing; module 3 says all tools are on and warns of the heat.
"""
from PIL import Image, ImageDraw

from menus import background, heading, reading_panel
from module1 import ghost_frames, hunter_frames
from pixart import draw_text, draw_text_centred, rgba, save_png, scaled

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


HINTS = [
    ("Hint_Walk.png", "Walk", ["Move the hunter with WASD", "or the arrow keys."]),
    ("Hint_Space.png", "Lost the hunter?", ["Press Space to bring the", "game window back to it."]),
    ("Hint_Drag.png", "Windows", ["Drag any window by its", "title bar to move it."]),
    ("Hint_Ghosts.png", "Careful", ["Ghosts are invisible until", "you are close. Slip past!"]),
    ("Hint_EMF.png", "EMF detector", ["Green, yellow, red: the", "nearer a ghost, the faster", "it beeps."]),
    ("Hint_Inventory.png", "Batteries", ["Batteries you pick up wait", "in the inventory window."]),
    ("Hint_Battery.png", "Load up", ["Drag a battery into the", "G-Zapper's slot, or press R."]),
    ("Hint_Zap.png", "Zap!", ["F or the zap button stuns the", "nearest ghost in red range.", "Each shot uses a battery."]),
    ("Hint_Core.png", "Kernel core", ["All tools online. Stun the", "ghosts and reach the core."]),
    ("Hint_Heat.png", "Running hot", ["Tight corridors ahead. Six", "ghost touches and the", "screen shatters."]),
    ("Hint_Bank.png", "Memory banks", ["Walk the aisles between the", "memory sticks. Something", "is humming in here..."]),
]


def hint(title, lines):
    w, h = 208, 72
    img = background(w, h, len(title) * 7 + 1)
    reading_panel(img, (4, 4, w - 5, h - 5))
    img.alpha_composite(ghost_frames()[0], (8, 7))
    draw_text(img, (28, 8), title, 14, "amber", bold=True, shadow="ink")
    y = 26
    for line in lines:
        draw_text(img, (10, y), line, 12, "ghost", shadow="ink")
        y += 13
    return img


def main():
    save_png(win_page(), "WinScreen_Page.png")
    save_png(lose_page(), "LoseScreen_Page.png")
    for name, title, lines in HINTS:
        save_png(hint(title, lines), name)


if __name__ == "__main__":
    main()
