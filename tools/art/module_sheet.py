"""What the tile sheets of modules 2 and 3 share with module 1's.

A module sheet is 8 x 5 tiles of 16 px like BootSector_Tiles.png. Its
first 24 tiles are module 1's floors, walls, void and floor shadows under the
same names, redrawn in the module's colours (module1's pictures with every
one of their colours swapped), so module1.resolve picks the wall pieces of
every module. The other 16 are the module's own decorations.

Each sheet's JSON (beside this script) lists every tile with its name,
whether it is solid and its texture rectangle, and "key": the text-map
character for each tile name the module's rooms use ('#' walls and ' ' void
are resolved as in module 1).
"""
import json
import os

from PIL import Image

import module1
from module1 import T, overlay
from pixart import rgba, save_png, recolour

COLS, ROWS = 8, 5
HERE = os.path.dirname(os.path.abspath(__file__))

# Module 1's own colours, the ones a module palette replaces.
BOOT_COLOURS = {
    "floor": module1.FLOOR, "floor_line": module1.FLOOR_LINE, "floor_dark": module1.FLOOR_DARK,
    "floor_corner": (30, 38, 66, 255),   # the lit corner of a floor tile; also the wall face
    "trace": module1.TRACE, "trace_hi": module1.TRACE_HI,
    "cap": module1.CAP, "cap_hi": module1.CAP_HI, "cap_lo": module1.CAP_LO, "face_rib": module1.FACE_RIB,
    "dust": "dust", "dust_hi": "dust_hi", "void_speck": (20, 26, 48, 255), "night": "night",
}

STRUCTURE = ["floor", "floor_dust", "floor_trace_h", "floor_trace_v", "floor_trace_ne", "floor_via",
             "floor_dust_pile", "floor_vent",
             "wall_n", "wall_s", "wall_w", "wall_e", "wall_nw", "wall_ne", "wall_sw", "wall_se",
             "wall_cap_ne", "wall_cap_nw", "wall_cap_ew", "wall_pillar", "wall_fill", "void",
             "floor_shadow_n", "floor_shadow_w"]


def palette_map(palette):
    """module 1 colour -> this module's, for every colour the palette names."""
    return {rgba(BOOT_COLOURS[name]): rgba(colour) for name, colour in palette.items()}


def structure_tiles(palette, rename=None):
    """Module 1's structural tiles in this palette: (name, image) in sheet
    order. rename gives some of them a name of the module's own."""
    made = dict(module1.TILES)
    mapping = palette_map(palette)
    rename = rename or {}
    return [(rename.get(name, name), recolour(made[name](), mapping)) for name in STRUCTURE]


def floor_tile(palette, seed=1, dust=0):
    """A plain floor of this module to draw decorations on."""
    return recolour(module1.floor(seed, dust), palette_map(palette))


def decal(palette, rows, key, seed=1):
    return overlay(floor_tile(palette, seed), rows, key)


def build(texture, tiles, solid, key):
    """Saves Assets/<texture>.png and tools/art/<texture>.json; returns the sheet."""
    assert len(tiles) == COLS * ROWS, len(tiles)
    names = [n for n, _ in tiles]
    assert len(set(names)) == len(names), "tile names must be unique"
    assert set(key.values()) <= set(names), set(key.values()) - set(names)
    sheet = Image.new("RGBA", (COLS * T, ROWS * T), rgba("clear"))
    for i, (name, img) in enumerate(tiles):
        assert img.size == (T, T), name
        sheet.paste(img, ((i % COLS) * T, (i // COLS) * T))
    save_png(sheet, texture + ".png")
    index = []
    for i, name in enumerate(names):
        c, r = i % COLS, i // COLS
        index.append({"index": i, "name": name, "solid": name in solid,
                      "uvMin": {"x": c / COLS, "y": 1 - (r + 1) / ROWS},
                      "uvMax": {"x": (c + 1) / COLS, "y": 1 - r / ROWS}})
    doc = {"texture": texture, "tileSize": T, "columns": COLS, "rows": ROWS,
           "key": dict(sorted(key.items())), "tiles": index}
    with open(os.path.join(HERE, texture + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    return sheet


def walls_and_void(names):
    return {n for n in names if n.startswith("wall") or n == "void"}


def room_picture(room, sheet, key):
    """A room drawn from its map with module1.resolve for the walls (previews)."""
    w, h = len(room[0]), len(room)
    img = Image.new("RGBA", (w * T, h * T), rgba("clear"))
    index = {t["name"]: t["index"] for t in json.load(open(os.path.join(HERE, sheet + ".json")))["tiles"]}
    pic = Image.open(os.path.join(HERE, "..", "..", "Assets", sheet + ".png"))
    for y, row in enumerate(room):
        for x, ch in enumerate(row):
            name = module1.resolve(room, x, y) if ch == "#" else ("void" if ch == " " else key[ch])
            i = index[name]
            img.paste(pic.crop(((i % COLS) * T, (i // COLS) * T, (i % COLS + 1) * T, (i // COLS + 1) * T)),
                      (x * T, y * T))
    return img
