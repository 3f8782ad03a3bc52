#!/usr/bin/python3
"""The ghost-touch counter in a corner of the game window (six touches lose
a module). Shown at pixelsPerUnit 16; offsets in units from the panel's
centre, +x right, +y up.

Touches_Panel.png 72 x 12 (4.5 x 0.75 units): a dark plate with a lighter
  bevel, a ghost-head icon at texels x 2..9, y 2..9 and six empty round
  sockets of 8 x 8 texels at x 16..23, 25..32, 34..41, 43..50, 52..59,
  61..68, all at y 2..9. Socket n (0..5) is centred on texel (20 + 9n, 6),
  that is ((-16 + 9n) / 16, 0) units from the panel's centre:
  -1.0, -0.4375, 0.125, 0.6875, 1.25, 1.8125.
Touch_Pip.png 8 x 8: the lit pip, drawn centred over a socket for each
  touch taken; it covers the socket entirely.
"""
from PIL import Image

from pixart import from_map, rgba, save_png

W, H = 72, 12
SOCKET_X0, SOCKET_STEP, SOCKET_Y = 16, 9, 2

GHOST_HEAD = [
    "..cccc..",
    ".cwwwwc.",
    "cwwwwwwc",
    "cwowwowc",
    "cwowwowc",
    "cwwwwwwc",
    "cwwwwwwc",
    "cwcwwcwc",
]
# e: the socket's shaded upper rim (a hole), l: its lit lower rim, h: hole.
SOCKET = [
    "..eeee..",
    ".ehhhhe.",
    "ehhhhhhe",
    "ehhhhhhl",
    "ehhhhhhl",
    "ehhhhhhl",
    ".lhhhhl.",
    "..llll..",
]
PIP = [
    "..oooo..",
    ".orrrro.",
    "orRWRrro",
    "orRRRrro",
    "orRRrrro",
    "orrrrrdo",
    ".orrrdo.",
    "..oooo..",
]


def socket_box(n):
    """Texel box (x0, y0, x1, y1) of socket n."""
    x = SOCKET_X0 + SOCKET_STEP * n
    return x, SOCKET_Y, x + 7, SOCKET_Y + 7


def touches_panel():
    img = Image.new("RGBA", (W, H), rgba("clear"))
    px = img.load()
    plate, hi, lo = (8, 10, 22, 255), rgba("slate"), rgba("steel_lo")
    for y in range(H):
        for x in range(W):
            if x in (0, W - 1) and y in (0, H - 1):
                continue                      # cut corners
            if x in (0, W - 1) or y in (0, H - 1):
                px[x, y] = rgba("ink")
            elif y == 1 or x == 1:
                px[x, y] = hi
            elif y == H - 2 or x == W - 2:
                px[x, y] = lo
            else:
                px[x, y] = plate
    img.alpha_composite(from_map(GHOST_HEAD, {"c": "cyan", "w": "ghost", "o": "ink"}), (2, 2))
    hole = from_map(SOCKET, {"e": "ink", "l": "slate", "h": (22, 27, 48, 255)})
    for n in range(6):
        img.alpha_composite(hole, socket_box(n)[:2])
    return img


def touch_pip():
    return from_map(PIP, {"o": "red_dk", "r": "red", "R": "red_hi", "W": "white", "d": "red_dk"})


def main():
    save_png(touches_panel(), "Touches_Panel.png")
    save_png(touch_pip(), "Touch_Pip.png")


if __name__ == "__main__":
    main()
