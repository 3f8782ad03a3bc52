#!/usr/bin/python3
"""Way-out markers drawn in the rooms, so a new player sees every way out at
a glance over all three modules' floors. Each is 16 x 16, one tile, shown at
pixelsPerUnit 16 and centred on its cell.

Marker_Door_0.png, Marker_Door_1.png: a bold amber arrow pointing east with
  an ink outline and a soft glow, on the doorway cell of a room's east wall
  ("the next room is this way"). Frame 1 is the brighter one; the clip
  "Marker_Door" alternates the two so it pulses.
Marker_Exit_0.png, Marker_Exit_1.png: the module's exit pad, a glowing green
  pad with an upward double chevron, on the exit cell; frame 1 brighter,
  clip "Marker_Exit".
Marker_Entry.png: where the hunter lands in a room, a dim hollow amber
  arrow pointing east on a faint mat; one frame, deliberately quiet beside
  the door marker.
"""
from PIL import Image

from pixart import from_map, outlined, rgba, save_png

# The arrow's body, 12 x 12, placed at (2, 2) so the outline and one ring of
# glow still fit in the tile. h: lit top edge, a: body, d: shaded underside.
ARROW = [
    "......h.....",
    "......hh....",
    "......hah...",
    "......haah..",
    "hhhhhhhaaah.",
    "haaaaaaaaaah",
    "aaaaaaaaaaad",
    "ddddddaaaad.",
    "......aaad..",
    "......aad...",
    "......ad....",
    "......d.....",
]


def ring(img, colour, alpha, diagonal):
    """Translucent texels of colour round every opaque texel of img (the glow)."""
    w, h = img.size
    src = img.load()
    out = Image.new("RGBA", (w, h), rgba("clear"))
    dst = out.load()
    c = rgba(colour)[:3] + (alpha,)
    steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for y in range(h):
        for x in range(w):
            if src[x, y][3]:
                continue
            if any(0 <= x + dx < w and 0 <= y + dy < h and src[x + dx, y + dy][3] >= 128
                   for dx, dy in steps):
                dst[x, y] = c
    out.alpha_composite(img)
    return out


def door_marker(bright):
    key = ({"h": "white", "a": "amber_hi", "d": "amber"} if bright else
           {"h": "amber_hi", "a": "amber", "d": "amber_dk"})
    img = Image.new("RGBA", (16, 16), rgba("clear"))
    img.alpha_composite(from_map(ARROW, key), (2, 2))
    img = outlined(img)
    # The glow only rounds its corners when dim, so the pulse also grows.
    return ring(img, "amber", 150 if bright else 70, diagonal=bright)


# A double chevron pointing up: "out of here". C: lit top edge, c: below it.
CHEVRONS = [
    "...CC...",
    "..CccC..",
    ".Cc..cC.",
    "Cc....cC",
    "...CC...",
    "..CccC..",
    ".Cc..cC.",
    "Cc....cC",
]


def exit_marker(bright):
    g = ({"rim": "green_hi", "fill": (30, 132, 82, 255), "C": "white", "c": "green_hi",
          "glow": 150} if bright else
         {"rim": "green", "fill": "green_dk", "C": "green_hi", "c": "green", "glow": 70})
    img = Image.new("RGBA", (16, 16), rgba("clear"))
    px = img.load()
    for y in range(1, 15):
        for x in range(1, 15):
            edge = x in (1, 14) or y in (1, 14)
            rim = x in (2, 13) or y in (2, 13)
            if edge and (x in (1, 14)) and (y in (1, 14)):
                continue                      # cut corners
            px[x, y] = rgba("ink") if edge else rgba(g["rim"] if rim else g["fill"])
    img.alpha_composite(from_map(CHEVRONS, {"c": g["c"], "C": g["C"]}), (4, 4))
    return ring(img, "green", g["glow"], diagonal=False)


# The entry arrow's contour, hollow: the same silhouette as the door arrow,
# smaller, only its edge drawn.
ENTRY_ARROW = [
    ".....a....",
    ".....aa...",
    "aaaaaa.a..",
    "a.......a.",
    "a........a",
    "a........a",
    "a.......a.",
    "aaaaaa.a..",
    ".....aa...",
    ".....a....",
]


def entry_marker():
    img = Image.new("RGBA", (16, 16), rgba("clear"))
    px = img.load()
    mat, edge = (0, 0, 0, 70), rgba("amber_dk")[:3] + (110,)
    for y in range(2, 14):
        for x in range(1, 15):
            corner = x in (1, 14) and y in (2, 13)
            if corner:
                continue
            border = x in (1, 14) or y in (2, 13)
            px[x, y] = edge if border else mat
    img.alpha_composite(from_map(ENTRY_ARROW, {"a": "amber_dk"}), (3, 3))
    return img


def main():
    save_png(door_marker(False), "Marker_Door_0.png")
    save_png(door_marker(True), "Marker_Door_1.png")
    save_png(exit_marker(False), "Marker_Exit_0.png")
    save_png(exit_marker(True), "Marker_Exit_1.png")
    save_png(entry_marker(), "Marker_Entry.png")


if __name__ == "__main__":
    main()
