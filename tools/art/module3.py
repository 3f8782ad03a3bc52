#!/usr/bin/python3
"""Module 3, the kernel core: its 16 px tile sheet KernelCore_Tiles.png (8 x 5
tiles, the layout of module_sheet.py) and KernelCore_Tiles.json.

Hot and red-lit: scorched maroon floor, walls of dark iron with an ember
edge, molten traces, hazard stripes and heat vents; the core's die (2 x 2
tiles, solid) stands in the way. The corridors of its rooms are tighter.

Index  name                 Index  name
 0-23  module 1's structure in these colours; floor_dust is "floor_ember",
       floor_dust_pile "floor_slag"
24  die_nw  (solid)    32  floor_lava_cross
25  die_ne  (solid)    33  floor_hazard
26  die_sw  (solid)    34  led_red
27  die_se  (solid)    35  floor_pins
28  floor_heat_vent    36  exit_pad
29  floor_fan          37  spawn_pad
30  floor_lava_h       38  floor_arrow_e
31  floor_lava_v       39  floor_hot_crack
"""
import module1
from module1 import CRACK, DECO_KEY, EXIT_PAD, LED, SPAWN_PAD, T
from module_sheet import build, decal, floor_tile, structure_tiles, walls_and_void

TEXTURE = "KernelCore_Tiles"

PALETTE = {
    "floor": (34, 12, 14), "floor_line": (52, 18, 20), "floor_dark": (18, 6, 8), "floor_corner": (78, 28, 26),
    "trace": (150, 42, 22), "trace_hi": (255, 150, 60),
    "cap": (70, 30, 30), "cap_hi": (255, 110, 60), "cap_lo": (44, 18, 20), "face_rib": (36, 12, 14),
    "dust": (120, 44, 24), "dust_hi": (190, 80, 34), "void_speck": (40, 10, 12), "night": (12, 4, 6),
}
LAVA = (255, 150, 60, 255)
LAVA_DK = (170, 40, 20, 255)
IRON = (54, 24, 26, 255)
HAZARD_Y = (230, 170, 40, 255)

KEY = dict(DECO_KEY)
KEY.update({"f": PALETTE["floor_dark"] + (255,), "t": LAVA_DK, "T": LAVA, "i": IRON, "h": HAZARD_Y,
            "u": (214, 170, 60, 255), "w": (255, 236, 200, 255)})


def die_rows():
    """The kernel's die over 2 x 2 tiles: iron frame, a hot core with a grid."""
    n = 2 * T
    rows = [["."] * n for _ in range(n)]
    for y in range(1, n - 1):
        for x in range(1, n - 1):
            rows[y][x] = "i"
    for i in range(1, n - 1):
        rows[1][i] = rows[n - 2][i] = rows[i][1] = rows[i][n - 2] = "o"
    for y in range(7, n - 7):
        for x in range(7, n - 7):
            rows[y][x] = "T" if (x + y) % 6 else "w"
    for i in range(6, n - 6):
        rows[6][i] = rows[n - 7][i] = rows[i][6] = rows[i][n - 7] = "t"
    for i in range(3, n - 3, 3):              # pins round the frame
        rows[3][i] = rows[n - 4][i] = rows[i][3] = rows[i][n - 4] = "u"
    return ["".join(r) for r in rows]


DIE = die_rows()


def die(part):
    cx, cy = part % 2, part // 2
    rows = [r[cx * T:(cx + 1) * T] for r in DIE[cy * T:(cy + 1) * T]]
    return decal(PALETTE, rows, KEY, seed=30 + part)


def lava(h=True, v=False):
    rows = [["."] * T for _ in range(T)]
    for i in range(T):
        if h:
            rows[6][i] = rows[9][i] = "t"
            rows[7][i] = rows[8][i] = "T"
        if v:
            if rows[i][6] == ".":
                rows[i][6] = rows[i][9] = "t"
            rows[i][7] = rows[i][8] = "T"
    return decal(PALETTE, ["".join(r) for r in rows], KEY, seed=40)


def heat_vent():
    rows = ["." * T] * 3 + ["...oooooooooo..."] + [
        "...o" + ("tttttttttt" if y % 2 else "oooooooooo") + "o..." for y in range(8)] + ["...oooooooooo..."] + ["." * T] * 3
    return decal(PALETTE, rows, KEY, seed=41)


def fan():
    rows = []
    for y in range(T):
        row = ""
        for x in range(T):
            dx, dy = x - 7.5, y - 7.5
            r2 = dx * dx + dy * dy
            if 42 < r2 < 56:
                row += "o"
            elif r2 <= 42 and (abs(dx - dy) < 1.5 or abs(dx + dy) < 1.5):
                row += "i"
            elif r2 < 4:
                row += "t"
            else:
                row += "."
        rows.append(row)
    return decal(PALETTE, rows, KEY, seed=42)


def hazard():
    rows = ["".join("h" if ((x + y) // 3) % 2 == 0 else "o" for x in range(T)) if 2 <= y <= 13 else "." * T
            for y in range(T)]
    return decal(PALETTE, rows, KEY, seed=43)


def pins():
    rows = ["".join("u" if x % 4 == 2 and y % 4 == 2 else ("f" if x % 4 == 2 and y % 4 == 3 else ".")
                    for x in range(T)) for y in range(T)]
    return decal(PALETTE, rows, KEY, seed=44)


def tiles():
    structure = structure_tiles(PALETTE, rename={"floor_dust": "floor_ember", "floor_dust_pile": "floor_slag"})
    hot_crack = [r.replace("d", "T").replace("D", "w").replace("o", "t") for r in CRACK]
    own = [
        ("die_nw", die(0)), ("die_ne", die(1)), ("die_sw", die(2)), ("die_se", die(3)),
        ("floor_heat_vent", heat_vent()), ("floor_fan", fan()),
        ("floor_lava_h", lava(True, False)), ("floor_lava_v", lava(False, True)),
        ("floor_lava_cross", lava(True, True)), ("floor_hazard", hazard()),
        ("led_red", decal(PALETTE, [r.replace("A", "R").replace("a", "r").replace("b", "R") for r in LED], KEY, 45)),
        ("floor_pins", pins()),
        ("exit_pad", decal(PALETTE, EXIT_PAD, KEY, 28)), ("spawn_pad", decal(PALETTE, SPAWN_PAD, KEY, 29)),
        ("floor_arrow_e", decal(PALETTE, module1.ARROW_E, KEY, 26)),
        ("floor_hot_crack", decal(PALETTE, hot_crack, KEY, 46)),
    ]
    return structure + own


# Text-map characters of module 3's rooms.
ROOM_KEY = {
    ".": "floor", ",": "floor_ember", "-": "floor_trace_h", "|": "floor_trace_v", "L": "floor_trace_ne",
    "o": "floor_via", "^": "floor_slag", "v": "floor_vent", "a": "die_nw", "b": "die_ne", "c": "die_sw",
    "d": "die_se", "H": "floor_heat_vent", "F": "floor_fan", "~": "floor_lava_h", "!": "floor_lava_v",
    "+": "floor_lava_cross", "z": "floor_hazard", "*": "led_red", ":": "floor_pins", "E": "exit_pad",
    "S": "spawn_pad", ">": "floor_arrow_e", "x": "floor_hot_crack",
}


def main():
    made = tiles()
    solid = walls_and_void([n for n, _ in made]) | {"die_nw", "die_ne", "die_sw", "die_se"}
    build(TEXTURE, made, solid, ROOM_KEY)


if __name__ == "__main__":
    main()
