#!/usr/bin/python3
"""Module 2, the memory banks: its 16 px tile sheet MemoryBanks_Tiles.png
(8 x 5 tiles, the layout of module_sheet.py) and MemoryBanks_Tiles.json.

Green-black circuit board under cold cyan-green light; the walls are dark
teal plastic with a lit edge. Rows of memory sticks (three tiles each, solid:
the hunter walks the aisles between them), RAM chips and glowing traces on
the floor, bits that read 0 and 1.

Index  name                 Index  name
 0-23  module 1's structure in these colours; floor_dust is "floor_speckle",
       floor_dust_pile "floor_bus" (eight parallel traces)
24  ram_chip           32  capacitor
25  ram_chip_lit       33  bit_0
26  dimm_l   (solid)   34  bit_1
27  dimm_m   (solid)   35  floor_glow_cross
28  dimm_r   (solid)   36  exit_pad (module exit, green)
29  floor_glow_h       37  spawn_pad (amber)
30  floor_glow_v       38  floor_arrow_e
31  led_green          39  floor_arrow_n
"""
import module1
from module1 import CAPACITOR, CHIP, DECO_KEY, EXIT_PAD, LED, SPAWN_PAD, T
from module_sheet import build, decal, floor_tile, structure_tiles, walls_and_void
from pixart import from_map

TEXTURE = "MemoryBanks_Tiles"

PALETTE = {
    "floor": (10, 28, 26), "floor_line": (16, 42, 38), "floor_dark": (5, 15, 14), "floor_corner": (24, 60, 54),
    "trace": (24, 110, 96), "trace_hi": (96, 236, 200),
    "cap": (30, 62, 70), "cap_hi": (110, 210, 196), "cap_lo": (18, 40, 46), "face_rib": (12, 28, 32),
    "dust": (34, 84, 70), "dust_hi": (52, 120, 100), "void_speck": (14, 30, 34), "night": (6, 12, 16),
}
GLOW = (96, 236, 200, 255)
GLOW_DK = (30, 130, 110, 255)
CHIP_BODY = (16, 18, 24, 255)
GOLD = (214, 170, 60, 255)
PCB = (20, 92, 60, 255)
PCB_HI = (40, 140, 90, 255)

KEY = dict(DECO_KEY)
KEY.update({"f": PALETTE["floor_dark"] + (255,), "n": CHIP_BODY, "t": GLOW_DK, "T": GLOW, "p": PCB, "P": PCB_HI,
            "u": GOLD, "x": (28, 90, 110, 255), "X": (60, 160, 180, 255)})

RAM_CHIP = [row.replace("y", "s") for row in CHIP]
RAM_CHIP_LIT = [row[:10] + ("G" if y == 4 else row[10]) + row[11:] if y == 4 else row
                for y, row in enumerate(RAM_CHIP)]

# A memory stick lying east-west over three tiles: board, five chips, a notch
# and the gold fingers along its lower edge.
def dimm_rows():
    w = 3 * T
    rows = [["."] * w for _ in range(T)]
    for x in range(2, w - 2):
        for y in range(2, 14):
            rows[y][x] = "P" if y < 10 else ("p" if y == 10 else ("u" if x % 2 else "p"))
        rows[2][x] = rows[13][x] = "o"
        rows[14][x] = "f"
    for y in range(2, 14):
        rows[y][2] = rows[y][w - 3] = "o"
    for left in (5, 13, 26, 34, 41):           # chips, a gap in the middle
        for x in range(left, left + 6):
            for y in range(4, 10):
                edge = x in (left, left + 5) or y in (4, 9)
                rows[y][x] = "o" if edge else "n"
        rows[6][left + 2] = "s"
    for y in (11, 12):                         # the key notch between the fingers
        rows[y][23] = rows[y][24] = "o"
    return ["".join(r) for r in rows]


DIMM = dimm_rows()


def dimm(part):
    rows = [r[part * T:(part + 1) * T] for r in DIMM]
    return decal(PALETTE, rows, KEY, seed=3 + part)


def glow(h=True, v=False):
    rows = [["."] * T for _ in range(T)]
    for i in range(T):
        if h:
            rows[6][i] = rows[9][i] = "t"
            rows[7][i] = rows[8][i] = "T"
        if v:
            rows[i][6] = rows[i][9] = "t" if rows[i][6] == "." else rows[i][6]
            rows[i][7] = rows[i][8] = "T"
    return decal(PALETTE, ["".join(r) for r in rows], KEY, seed=9)


def bus():
    rows = []
    for y in range(T):
        rows.append("".join("t" if x % 2 == 0 and 0 < x < 15 else "." for x in range(T)))
    return decal(PALETTE, rows, KEY, seed=10)


BIT = {
    "0": [".TTT.", "T...T", "T..TT", "T.T.T", "TT..T", "T...T", ".TTT."],
    "1": ["..T..", ".TT..", "..T..", "..T..", "..T..", "..T..", ".TTT."],
}


def bit(ch, bright):
    rows = ["." * T for _ in range(T)]
    for y, r in enumerate(BIT[ch]):
        line = "." * 5 + r.replace("T", "T" if bright else "t") + "." * 6
        rows[4 + y] = line
    return decal(PALETTE, rows, KEY, seed=11 + bright)


def arrow_n():
    img = floor_tile(PALETTE, 27, 1)
    img.alpha_composite(from_map(module1.ARROW_E, KEY).rotate(90))
    return img


def tiles():
    structure = structure_tiles(PALETTE, rename={"floor_dust": "floor_speckle", "floor_dust_pile": "floor_bus"})
    structure[6] = ("floor_bus", bus())
    own = [
        ("ram_chip", decal(PALETTE, RAM_CHIP, KEY, 15)), ("ram_chip_lit", decal(PALETTE, RAM_CHIP_LIT, KEY, 16)),
        ("dimm_l", dimm(0)), ("dimm_m", dimm(1)), ("dimm_r", dimm(2)),
        ("floor_glow_h", glow(True, False)), ("floor_glow_v", glow(False, True)),
        ("led_green", decal(PALETTE, [r.replace("A", "G").replace("a", "g").replace("b", "k") for r in LED], KEY, 18)),
        ("capacitor", decal(PALETTE, CAPACITOR, KEY, 19)), ("bit_0", bit("0", False)), ("bit_1", bit("1", True)),
        ("floor_glow_cross", glow(True, True)),
        ("exit_pad", decal(PALETTE, EXIT_PAD, KEY, 28)), ("spawn_pad", decal(PALETTE, SPAWN_PAD, KEY, 29)),
        ("floor_arrow_e", decal(PALETTE, module1.ARROW_E, KEY, 26)), ("floor_arrow_n", arrow_n()),
    ]
    return structure + own


# Text-map characters of module 2's rooms.
ROOM_KEY = {
    ".": "floor", ",": "floor_speckle", "-": "floor_trace_h", "|": "floor_trace_v", "L": "floor_trace_ne",
    "o": "floor_via", "=": "floor_bus", "v": "floor_vent", "U": "ram_chip", "u": "ram_chip_lit",
    "[": "dimm_l", ":": "dimm_m", "]": "dimm_r", "~": "floor_glow_h", "!": "floor_glow_v", "+": "floor_glow_cross",
    "*": "led_green", "C": "capacitor", "0": "bit_0", "1": "bit_1", "E": "exit_pad", "S": "spawn_pad",
    ">": "floor_arrow_e", "n": "floor_arrow_n",
}


def main():
    made = tiles()
    solid = walls_and_void([n for n, _ in made]) | {"dimm_l", "dimm_m", "dimm_r"}
    build(TEXTURE, made, solid, ROOM_KEY)


if __name__ == "__main__":
    main()
