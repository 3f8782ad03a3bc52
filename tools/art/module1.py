#!/usr/bin/python3
"""Module 1, the dusty boot sector: its 16 px tile sheet, two room pictures
assembled from it, the ghost-hunter, the ghost and the battery.

Assets/BootSector_Tiles.png (128 x 80): a regular grid of 16 x 16 tiles,
8 columns by 5 rows, no padding. Tile index i sits at column i % 8, row
i // 8 (rows counted from the top of the picture). Because the engine flips
pictures on load, its texture rectangle is
    uvMin = ((i % 8) / 8, 1 - (i // 8 + 1) / 5)
    uvMax = ((i % 8 + 1) / 8, 1 - (i // 8) / 5).
tools/art/BootSector_Tiles.json lists every index with its name, whether it
is solid (a wall) and that rectangle, for the scene generator.

Index  name            Index  name
 0  floor               20  wall_fill   (inside thick walls)
 1  floor_dust          21  void        (outside the machine)
 2  floor_trace_h       22  floor_shadow_n (floor under a north wall)
 3  floor_trace_v       23  floor_shadow_w (floor beside a west wall)
 4  floor_trace_ne      24  capacitor
 5  floor_via           25  chip
 6  floor_dust_pile     26  resistor
 7  floor_vent          27  led_amber
 8  wall_n   face, floor below     28  plate_55  (left half of the plate)
 9  wall_s   cap, floor above      29  cobweb
10  wall_w   cap, floor east       30  floppy
11  wall_e   cap, floor west       31  plate_aa  (right half: the boot signature 55 AA)
12  wall_nw  face, room's top-left corner      32  dust_bunny
13  wall_ne  face, room's top-right corner     33  floor_cracked
14  wall_sw  cap, room's bottom-left corner    34  cable_h
15  wall_se  cap, room's bottom-right corner   35  cable_v
16  wall_cap_ne  cap, floor above and east     36  floor_arrow_e (hint arrow)
17  wall_cap_nw  cap, floor above and west     37  floor_arrow_n
18  wall_cap_ew  cap, floor east and west      38  exit_pad  (module exit, green)
19  wall_pillar  face, floor below, east and west  39  spawn_pad (amber)
Walls are 8..21 (solid); the rest is floor.

The walls are seen in three-quarter view: a wall with floor below shows its
face, the others show their steel caps with a lit edge towards the floor.
`resolve` below picks the piece for a '#' of a text map from its
neighbours; the scene generator can use the same rule.

Sprites (show at pixelsPerUnit 16 unless noted):
  Hunter.png 16 x 16 (standing), Hunter_Walk.png 64 x 16 (4 frames in a
  strip, left to right) and Hunter_Walk_0..3.png (the same frames one per
  file, for animation clips, which swap whole textures);
  Ghost.png 16 x 16, Ghost_Float.png 32 x 16 (2 frames), Ghost_Float_0..1.png;
  Battery_Sprite.png 128 x 128: the 16 x 16 battery drawn 8x, because the
  inventory code shows it with the sprite default of 100 pixels per unit
  (scale 1.5); in the level show it at pixelsPerUnit 128 (one tile).
Room_BootSector.png 320 x 192 (20 x 12 tiles) and Room_BootCorridor.png
320 x 96 (20 x 6 tiles): the two rooms' maps drawn whole, for checking by eye.
"""
import json
import os

from PIL import Image

from pixart import PAL, from_map, rgba, save_png, scaled

T = 16
COLS, ROWS = 8, 5

FLOOR = (16, 20, 38, 255)
FLOOR_LINE = (24, 30, 54, 255)
FLOOR_DARK = (11, 14, 28, 255)
TRACE = (30, 92, 70, 255)
TRACE_HI = (52, 140, 96, 255)


class Rng:
    """A tiny fixed generator so the dust lands in the same place every run."""

    def __init__(self, seed):
        self.s = seed

    def __call__(self, n):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.s >> 8) % n


def tile(colour=None):
    return Image.new("RGBA", (T, T), rgba(colour) if colour else FLOOR)


def floor(seed=1, dust=3):
    img = tile()
    px = img.load()
    for i in range(T):
        px[i, 0] = FLOOR_LINE
        px[0, i] = FLOOR_LINE
    px[0, 0] = (30, 38, 66, 255)
    r = Rng(seed)
    for _ in range(dust):
        x, y = 1 + r(14), 1 + r(14)
        px[x, y] = PAL["dust"]
    return img


def floor_dust(seed):
    img = floor(seed, 0)
    px = img.load()
    r = Rng(seed * 7 + 3)
    for _ in range(14):
        x, y = 1 + r(14), 1 + r(14)
        px[x, y] = PAL["dust"] if r(3) else PAL["dust_hi"]
    return img


def overlay(base, rows, key):
    base = base.copy()
    base.alpha_composite(from_map(rows, key))
    return base


TRACE_KEY = {"t": TRACE, "T": TRACE_HI, "p": PAL["amber_dk"], "P": PAL["amber"], "o": PAL["ink"]}


def trace_h():
    return overlay(floor(5, 1), ["." * 16] * 7 + ["t" * 16, "T" * 16] + ["." * 16] * 7, TRACE_KEY)


def trace_v():
    return overlay(floor(6, 1), ["......." + "tT" + "......."] * 16, TRACE_KEY)


def trace_ne():
    rows = []
    for y in range(16):
        if y < 7:
            rows.append("......." + "tT" + ".......")
        elif y == 7:
            rows.append("......." + "tttttttt" + ".")
        elif y == 8:
            rows.append("......." + "TTTTTTTT" + ".")
        else:
            rows.append("." * 16)
    rows[7] = "......." + "t" + "tttttttt"
    rows[8] = "......." + "T" + "TTTTTTTT"
    return overlay(floor(7, 1), rows, TRACE_KEY)


def via():
    rows = ["." * 16] * 5 + [
        "......pppp......",
        ".....pPPPPp.....",
        ".....pPooPp.....",
        ".....pPooPp.....",
        ".....pPPPPp.....",
        "......pppp......",
    ] + ["." * 16] * 5
    return overlay(floor(8, 2), rows, TRACE_KEY)


DUST_KEY = {"d": "dust", "D": "dust_hi", "k": FLOOR_DARK}


def dust_pile():
    rows = ["." * 16] * 8 + [
        "........D.......",
        "......DdDd......",
        "....dDdddDdd....",
        "...ddddDdddddd..",
        "..kkddddddddkk..",
        "....kkkkkkkk....",
    ] + ["." * 16] * 2
    return overlay(floor_dust(9), rows, DUST_KEY)


def vent():
    img = floor(10, 0)
    px = img.load()
    for y in range(3, 13):
        for x in range(3, 13):
            px[x, y] = PAL["ink"] if y % 2 else PAL["slate"]
    for i in range(2, 14):
        px[i, 2] = PAL["steel_lo"]
        px[i, 13] = PAL["steel_lo"]
        px[2, i] = PAL["steel_lo"]
        px[13, i] = PAL["steel_lo"]
    return img


# Walls. Cap = steel top seen from above, face = the wall's front.
CAP = (50, 62, 104, 255)
CAP_HI = (118, 138, 190, 255)
CAP_LO = (34, 42, 74, 255)
FACE = (30, 38, 66, 255)
FACE_RIB = (22, 28, 50, 255)
INK = PAL["ink"]


def cap_tile(lit_edges=(), dark_edges=()):
    """A wall cap: steel plate with rivets and dust; lit_edges get a light line
    (the edge that faces the room and the light), dark_edges an ink line."""
    img = tile(CAP)
    px = img.load()
    r = Rng(21)
    for _ in range(3):
        px[2 + r(12), 2 + r(12)] = PAL["dust"]
    for x, y in ((3, 3), (12, 3), (3, 12), (12, 12)):
        px[x, y] = CAP_LO
    edges = {"n": [(i, 0) for i in range(T)], "s": [(i, T - 1) for i in range(T)],
             "w": [(0, i) for i in range(T)], "e": [(T - 1, i) for i in range(T)]}
    inner = {"n": [(i, 1) for i in range(T)], "s": [(i, T - 2) for i in range(T)],
             "w": [(1, i) for i in range(T)], "e": [(T - 2, i) for i in range(T)]}
    for e in dark_edges:
        for p in edges[e]:
            px[p] = INK
    for e in lit_edges:
        for p in inner[e]:
            px[p] = CAP_HI
        for p in edges[e]:
            px[p] = INK
    return img


def wall_face(cap_rows=5, side=None):
    """The north wall: a cap strip on top, then the face with ribs, ending
    in a dark foot line on the floor."""
    img = tile(FACE)
    px = img.load()
    for y in range(cap_rows):
        for x in range(T):
            px[x, y] = CAP
    for x in range(T):
        px[x, 0] = INK
        px[x, cap_rows - 1] = CAP_HI
        px[x, cap_rows] = INK
        px[x, T - 1] = INK
    for y in range(cap_rows + 1, T - 1):
        for x in (3, 7, 11, 15):
            px[x, y] = FACE_RIB
    px[5, 9] = PAL["amber_dk"]                 # a tiny status light
    if side in ("w", "both"):
        for y in range(T):
            px[0, y] = INK
            if 0 < y < cap_rows - 1:
                px[1, y] = CAP_HI
    if side in ("e", "both"):
        for y in range(T):
            px[T - 1, y] = INK
    return img


def wall_n():
    return wall_face()


def wall_s():
    return cap_tile(lit_edges=("n",))


def wall_w():
    return cap_tile(lit_edges=("e",))


def wall_e():
    return cap_tile(lit_edges=("w",))


def notch(cx, cy):
    """A cap with a lit notch at one corner: where the floor touches the wall
    only diagonally (cx, cy is that corner, 0 or 15)."""
    img = cap_tile()
    px = img.load()
    for i in range(3):
        for j in range(3):
            x = cx + (i if cx == 0 else -i)
            y = cy + (j if cy == 0 else -j)
            px[x, y] = INK if (i == 0 or j == 0) else CAP_HI
    return img


def wall_fill():
    img = tile(CAP)
    px = img.load()
    for x, y in ((3, 3), (12, 3), (3, 12), (12, 12), (8, 8)):
        px[x, y] = CAP_LO
    return img


def void():
    img = tile("night")
    px = img.load()
    r = Rng(33)
    for _ in range(2):
        px[r(16), r(16)] = (20, 26, 48, 255)
    return img


def floor_shadow_n():
    img = floor(12, 1)
    px = img.load()
    for x in range(T):
        px[x, 0] = FLOOR_DARK
        px[x, 1] = FLOOR_DARK
        if x % 2 == 0:
            px[x, 2] = FLOOR_DARK
    return img


def floor_shadow_w():
    img = floor(13, 1)
    px = img.load()
    for y in range(T):
        px[0, y] = FLOOR_DARK
        if y % 2 == 0:
            px[1, y] = FLOOR_DARK
    return img


DECO_KEY = {
    "o": "ink", "s": "steel", "S": "steel_hi", "l": "steel_lo", "a": "amber", "A": "amber_hi",
    "b": "amber_dk", "g": "green", "G": "green_hi", "k": "green_dk", "r": "red", "R": "red_dk",
    "w": "ghost", "c": "cyan", "n": "navy", "d": "dust", "D": "dust_hi", "f": FLOOR_DARK,
    "x": (60, 40, 110, 255), "X": (96, 70, 160, 255), "y": "slate",
}


def deco(rows, seed):
    return overlay(floor(seed, 1), rows, DECO_KEY)


CAPACITOR = [
    "................",
    "................",
    ".....oooooo.....",
    "....oxXXXxxo....",
    "....oxoooxxo....",
    "....oxXXXxxo....",
    "....oxXxxxxo....",
    "....oxXxxxxo....",
    "....oxXxxxxo....",
    "....oxXxxxxo....",
    "....oxxxxxxo....",
    ".....oooooo.....",
    "....ffSffSff....",
    "......s..s......",
    "......s..s......",
    "................",
]
CHIP = [
    "................",
    "..s.s.s.s.s.s...",
    ".ooooooooooooo..",
    ".onnnnnnnnnnno..",
    ".onooonnnnnnno..",
    ".onnnnnnnnnnno..",
    ".onnyyyyyyynno..",
    ".onnnnnnnnnnno..",
    ".onnyyyyynnnno..",
    ".onnnnnnnnnnno..",
    ".onnnnnnnnndno..",
    ".ooooooooooooo..",
    "..s.s.s.s.s.s...",
    "..ffffffffffff..",
    "................",
    "................",
]
RESISTOR = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "......oooo......",
    "ssssooAAAAoossss",
    "llllorbgrbaollll",
    "....orbgrbao....",
    ".....oooooo.....",
    "......ffff......",
    "................",
    "................",
    "................",
    "................",
    "................",
]
LED = [
    "................",
    "................",
    "................",
    "......oooo......",
    ".....oAAaao.....",
    "....oAAaaabo....",
    "....oAaaaabo....",
    "....oaaaabbo....",
    "....obbbbbbo....",
    "....oooooooo....",
    "....olssssso....",
    ".....of..fo.....",
    "......s..s......",
    "......s..s......",
    "................",
    "................",
]
COBWEB = [
    "wdw.d...d....d..",
    "dw.d...d....d...",
    "w.dwd.d....d....",
    ".d.dwd....d.....",
    "d.d..dwdddd.....",
    "..d...dw........",
    ".d....d.w.......",
    "d....d...w......",
    "....d.....w.....",
    "...d............",
    "..d.............",
    ".d..............",
    "d...............",
    "................",
    "................",
    "................",
]
FLOPPY = [
    "................",
    "..oooooooooooo..",
    "..onnnyyyynnso..",
    "..onnnyoyynnno..",
    "..onnnyyyynnno..",
    "..onnnnnnnnnno..",
    "..onwwwwwwwwno..",
    "..onwaaaaaawno..",
    "..onwwwwwwwwno..",
    "..onwaaaawwwno..",
    "..onwwwwwwwwno..",
    "..onwwwwwwwwno..",
    "..oooooooooooo..",
    "...ffffffffffff.",
    "................",
    "................",
]
DUST_BUNNY = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "......dDd.......",
    "....dDDdDDd.....",
    "...dDdwdwdDd....",
    "...dDdodod Dd...".replace(" ", "d"),
    "...dDddddddd....",
    "....dddDdddd....",
    ".....ffffff.....",
    "................",
    "................",
    "................",
    "................",
]
CRACK = [
    "................",
    ".......o........",
    "......o.........",
    "......oo........",
    ".......o........",
    "........o.......",
    "........oo......",
    ".......o..o.....",
    "......o....o....",
    ".....o......o...",
    ".....o.......o..",
    "....o...........",
    "....o...........",
    "...o............",
    "................",
    "................",
]
CABLE_H = ["." * 16] * 6 + ["o" * 16, "r" * 16, "R" * 16, "o" * 16] + ["." * 16] * 6
CABLE_V = ["......orRo......"] * 16
ARROW_E = [
    "................",
    "................",
    "................",
    "........o.......",
    "........oo......",
    "........ogo.....",
    "..ooooooogGo....",
    "..ogggggggGGo...",
    "..ogggggggGGo...",
    "..ooooooogGo....",
    "........ogo.....",
    "........oo......",
    "........o.......",
    "................",
    "................",
    "................",
]


EXIT_PAD = [
    "................",
    "..oooooooooooo..",
    "..okkkkkkkkkko..",
    "..okggggggggko..",
    "..okgkkkkkkgko..",
    "..okgkGGGGkgko..",
    "..okgkGggGkgko..",
    "..okgkGggGkgko..",
    "..okgkGggGkgko..",
    "..okgkGGGGkgko..",
    "..okgkkkkkkgko..",
    "..okggggggggko..",
    "..okkkkkkkkkko..",
    "..oooooooooooo..",
    "................",
    "................",
]
SPAWN_PAD = [row.replace("k", "b").replace("g", "a").replace("G", "A") for row in EXIT_PAD]


def plate(text, side):
    """Half of a two-tile riveted plate with amber 3 x 5 characters: side "w"
    is the left half (closed on the left), "e" the right half. The boot
    sector's signature 55 AA reads across the pair."""
    img = floor(14, 0)
    px = img.load()
    x0, x1 = (2, 15) if side == "w" else (0, 13)
    for y in range(4, 12):
        for x in range(x0, x1 + 1):
            px[x, y] = PAL["slate"]
    for x in range(x0, x1 + 1):
        px[x, 4] = PAL["steel_hi"]
        px[x, 11] = INK
        px[x, 12] = FLOOR_DARK
    for y in range(4, 12):
        if side == "w":
            px[x0, y] = PAL["steel_hi"]
        else:
            px[x1, y] = INK
    rivet = (x0 + 2, 7) if side == "w" else (x1 - 2, 7)
    px[rivet] = PAL["steel_lo"]
    tx = 7 if side == "w" else 2
    for i, ch in enumerate(text):
        for y, row in enumerate(DIGITS[ch]):
            for x, c in enumerate(row):
                if c == "#":
                    px[tx + 4 * i + x, 5 + y] = PAL["amber"]
    return img


# 3 x 5 characters for the plates.
DIGITS = {
    "5": ["###", "#..", "###", "..#", "###"],
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
}


TILES = [
    ("floor", lambda: floor(1)), ("floor_dust", lambda: floor_dust(2)),
    ("floor_trace_h", trace_h), ("floor_trace_v", trace_v), ("floor_trace_ne", trace_ne),
    ("floor_via", via), ("floor_dust_pile", dust_pile), ("floor_vent", vent),
    ("wall_n", wall_n), ("wall_s", wall_s), ("wall_w", wall_w), ("wall_e", wall_e),
    ("wall_nw", lambda: wall_face(side="w")), ("wall_ne", lambda: wall_face(side="e")),
    ("wall_sw", lambda: notch(15, 0)), ("wall_se", lambda: notch(0, 0)),
    ("wall_cap_ne", lambda: cap_tile(lit_edges=("n", "e"))),
    ("wall_cap_nw", lambda: cap_tile(lit_edges=("n", "w"))),
    ("wall_cap_ew", lambda: cap_tile(lit_edges=("e", "w"))),
    ("wall_pillar", lambda: wall_face(side="both")),
    ("wall_fill", wall_fill), ("void", void), ("floor_shadow_n", floor_shadow_n),
    ("floor_shadow_w", floor_shadow_w),
    ("capacitor", lambda: deco(CAPACITOR, 15)), ("chip", lambda: deco(CHIP, 16)),
    ("resistor", lambda: deco(RESISTOR, 17)), ("led_amber", lambda: deco(LED, 18)),
    ("plate_55", lambda: plate("55", "w")), ("cobweb", lambda: deco(COBWEB, 19)),
    ("floppy", lambda: deco(FLOPPY, 20)), ("plate_aa", lambda: plate("AA", "e")),
    ("dust_bunny", lambda: overlay(floor_dust(22), DUST_BUNNY, DECO_KEY)),
    ("floor_cracked", lambda: deco(CRACK, 23)),
    ("cable_h", lambda: deco(CABLE_H, 24)), ("cable_v", lambda: deco(CABLE_V, 25)),
    ("floor_arrow_e", lambda: deco(ARROW_E, 26)),
    ("floor_arrow_n", lambda: floor_arrow_n()),
    ("exit_pad", lambda: deco(EXIT_PAD, 28)), ("spawn_pad", lambda: deco(SPAWN_PAD, 29)),
]


def floor_arrow_n():
    arrow = from_map(ARROW_E, DECO_KEY).rotate(90)
    base = floor(27, 1)
    base.alpha_composite(arrow)
    return base


SOLID = {name for name, _ in TILES if name.startswith("wall") or name == "void"}


def build_sheet():
    assert len(TILES) == COLS * ROWS
    sheet = Image.new("RGBA", (COLS * T, ROWS * T), rgba("clear"))
    for i, (name, make) in enumerate(TILES):
        t = make()
        assert t.size == (T, T), name
        sheet.paste(t, ((i % COLS) * T, (i // COLS) * T))
    return sheet


def tile_index():
    out = []
    for i, (name, _) in enumerate(TILES):
        c, r = i % COLS, i // COLS
        out.append({"index": i, "name": name, "solid": name in SOLID,
                    "uvMin": {"x": c / COLS, "y": 1 - (r + 1) / ROWS},
                    "uvMax": {"x": (c + 1) / COLS, "y": 1 - r / ROWS}})
    return {"texture": "BootSector_Tiles", "tileSize": T, "columns": COLS, "rows": ROWS,
            "tiles": out}


# --- rooms ----------------------------------------------------------------

# One character per tile. '#' walls are resolved to the right wall piece
# from their neighbours; the rest name a tile directly.
ROOM_KEY = {
    ".": "floor", ",": "floor_dust", "-": "floor_trace_h", "|": "floor_trace_v",
    "L": "floor_trace_ne", "o": "floor_via", "^": "floor_dust_pile", "v": "floor_vent",
    "C": "capacitor", "U": "chip", "=": "resistor", "*": "led_amber", "5": "plate_55",
    "w": "cobweb", "F": "floppy", "6": "plate_aa", "b": "dust_bunny", "x": "floor_cracked",
    "~": "cable_h", "!": "cable_v", ">": "floor_arrow_e", "n": "floor_arrow_n",
    "E": "exit_pad", "S": "spawn_pad", " ": "void",
}

BOOT_SECTOR = [
    "####################",
    "#w.,....~~~~...,..C#",
    "#..S....|o..U.....,#",
    "#.,.....|......b...#",
    "#...56..L------o...#",
    "#,.........,.......#",
    "#....^.......F.....>",
    "#..,..........,.....",
    "#...=..*...x.....,.#",
    "#.,...........56...#",
    "#......,..v........#",
    "####################",
]
BOOT_CORRIDOR = [
    "####################",
    "#w......,...~~~~~..#",
    "#.>.....b........,E#",
    "#..,..-----o..x....#",
    "#......,......=....#",
    "####################",
]


def resolve(room, x, y):
    """The wall piece for the '#' at (x, y), from where the floor is."""
    h, w = len(room), len(room[0])

    def is_floor(xx, yy):
        return 0 <= xx < w and 0 <= yy < h and room[yy][xx] not in "# "

    n, s, e, wv = is_floor(x, y - 1), is_floor(x, y + 1), is_floor(x + 1, y), is_floor(x - 1, y)
    if s:
        return "wall_pillar" if (e and wv) else "wall_n"
    if n and e and not wv:
        return "wall_cap_ne"
    if n and wv and not e:
        return "wall_cap_nw"
    if n:
        return "wall_s"
    if e and wv:
        return "wall_cap_ew"
    if e:
        return "wall_w"
    if wv:
        return "wall_e"
    if is_floor(x + 1, y + 1):
        return "wall_nw"
    if is_floor(x - 1, y + 1):
        return "wall_ne"
    if is_floor(x + 1, y - 1):
        return "wall_sw"
    if is_floor(x - 1, y - 1):
        return "wall_se"
    return "wall_fill"


def build_room(room, sheet):
    names = [n for n, _ in TILES]
    w, h = len(room[0]), len(room)
    img = Image.new("RGBA", (w * T, h * T), rgba("clear"))
    for y, row in enumerate(room):
        assert len(row) == w, row
        for x, ch in enumerate(row):
            if ch == "#":
                name = resolve(room, x, y)
            else:
                name = ROOM_KEY[ch]
                # Floor under a north wall or beside a west wall gets its shadow.
                if name == "floor" and y > 0 and room[y - 1][x] == "#":
                    name = "floor_shadow_n"
                elif name == "floor" and x > 0 and room[y][x - 1] == "#":
                    name = "floor_shadow_w"
            i = names.index(name)
            img.paste(sheet.crop(((i % COLS) * T, (i // COLS) * T, (i % COLS + 1) * T, (i // COLS + 1) * T)),
                      (x * T, y * T))
    return img


# --- characters ---------------------------------------------------------------

HUNTER_KEY = {
    "o": "ink", "h": "steel", "H": "steel_hi", "l": "amber", "L": "amber_hi",
    "s": (230, 178, 138, 255), "e": "ink", "g": "green", "G": "green_dk", "q": "green_hi",
    "b": "amber_dk", "k": (26, 22, 30, 255), "p": "steel_lo", "w": "ghost", "c": "cyan",
}

HUNTER_TOP = [
    "......oooo......",
    "....ooHhhhoo....",
    "...oHhhLLhhho...",
    "...ohhhllhhho...",
    "...oooooooooo...",
    "...ossssssssoo..",
    "...osesssesso...",
    "...ossssssssop..",
    "..oqGggggggGop..",
    ".oqgGggbgggGgpo.",
    ".osgGbbbbbbGgso.",
    ".oooGggggggGooc.",
]
HUNTER_LEGS = [
    # Contact, left foot raised, contact, right foot raised.
    ["....oGggggGo....", "...oGgo..oGgo...", "...okko..okko...", "...oooo..oooo..."],
    ["....oGggggGo....", "....okko.oGgo...", "....oooo.okko...", ".........oooo..."],
    ["....oGggggGo....", "...oGgo..oGgo...", "...okko..okko...", "...oooo..oooo..."],
    ["....oGggggGo....", "...oGgo.okko....", "...okko.oooo....", "...oooo........."],
]


def hunter_frames():
    frames = []
    for i, legs in enumerate(HUNTER_LEGS):
        top = list(HUNTER_TOP)
        if i == 1:      # the arms swing with the step
            top[10] = ".osgGbbbbbbGgo.."
            top[11] = ".oooGggggggGoosc"
        elif i == 3:
            top[10] = "..ogGbbbbbbGgso."
            top[11] = "..ooGggggggGooc."
        frames.append(from_map(top + legs, HUNTER_KEY))
    return frames


GHOST_KEY = {"o": "ink", "c": "cyan", "w": "ghost", "e": "night", "E": "cyan_dk", "m": "cyan_dk"}
GHOST_BODY = [
    "................",
    "......oooo......",
    "....ooccccoo....",
    "...occwwwwcco...",
    "..ocwwwwwwwwco..",
    "..ocweewweewco..",
    ".ocwweEwweEwwco.",
    ".ocwwwwwwwwwwco.",
    ".ocwwwwmmwwwwco.",
    ".ocwwwwmmwwwwco.",
    ".ocwwwwwwwwwwco.",
    ".ocwwwwwwwwwwco.",
]
GHOST_TAILS = [
    [".ocwwwwwwwwwwco.", ".ocwwcwwwcwwwco.", ".occco.occo.oco.", "..oo....oo...o.."],
    [".ocwwwwwwwwwwco.", ".ocwwwcwwwcwwco.", ".oco.occco.occo.", "..o...oo....oo.."],
]


def ghost_frames():
    return [from_map(GHOST_BODY + tail, GHOST_KEY) for tail in GHOST_TAILS]


BATTERY_KEY = {"o": "ink", "s": "steel", "S": "steel_hi", "a": "amber", "A": "amber_hi",
               "b": "amber_dk", "g": "green", "G": "green_hi", "k": "green_dk", "n": "night"}
BATTERY = [
    "................",
    "......oooo......",
    ".....oSSSso.....",
    "...oooooooooo...",
    "...oAaaaaaabo...",
    "...oAoooooobo...",
    "...oAoGGGgobo...",
    "...oAokkkkobo...",
    "...oAoGGGgobo...",
    "...oAokkkkobo...",
    "...oAoGGGgobo...",
    "...oAoooooobo...",
    "...oaaaaaaabo...",
    "...obbbbbbbbo...",
    "...oooooooooo...",
    "................",
]


def battery():
    return from_map(BATTERY, BATTERY_KEY)


def strip(frames):
    out = Image.new("RGBA", (T * len(frames), T), rgba("clear"))
    for i, f in enumerate(frames):
        out.paste(f, (i * T, 0))
    return out


def main():
    sheet = build_sheet()
    save_png(sheet, "BootSector_Tiles.png")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "BootSector_Tiles.json"), "w") as f:
        json.dump(tile_index(), f, indent=1)
        f.write("\n")
    save_png(build_room(BOOT_SECTOR, sheet), "Room_BootSector.png")
    save_png(build_room(BOOT_CORRIDOR, sheet), "Room_BootCorridor.png")
    hf = hunter_frames()
    save_png(hf[0], "Hunter.png")
    save_png(strip(hf), "Hunter_Walk.png")
    for i, f in enumerate(hf):
        save_png(f, "Hunter_Walk_%d.png" % i)
    gf = ghost_frames()
    save_png(gf[0], "Ghost.png")
    save_png(strip(gf), "Ghost_Float.png")
    for i, f in enumerate(gf):
        save_png(f, "Ghost_Float_%d.png" % i)
    save_png(scaled(battery(), 8), "Battery_Sprite.png")


if __name__ == "__main__":
    main()
