"""Rooms as tile maps: one text map gives both what is drawn (a
"TilemapRenderer" of the module's tile sheet) and what is walked into (a
"TilemapCollider" of its wall tiles), so the two cannot disagree.

A map has one character per 16 px tile (one world unit): '#' is a wall,
resolved to the right wall piece from its neighbours by the rule the room
pictures use (tools/art/module1.py), ' ' is the void outside the machine,
everything else names a floor or decoration tile through the sheet's own
"key" (modules 2 and 3) or module1.ROOM_KEY.
Tiles are placed at their cell centres around the room's centre, y up.
"""
import json
import os
import sys

ART = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art")
sys.path.append(ART)
from module1 import ROOM_KEY, resolve  # noqa: E402

# Texture rectangles are pulled in by this fraction of a texel on every side,
# so a sample that lands exactly on a tile's edge never takes its neighbour's
# texel (the sheet has no padding).
UV_INSET_TEXELS = 1 / 64


def load_sheet(name):
    with open(os.path.join(ART, name + ".json"), encoding="ascii") as f:
        sheet = json.load(f)
    sheet["by_name"] = {t["name"]: t for t in sheet["tiles"]}
    return sheet


def tile_name(room_map, x, y, key=None):
    """The tile of a map cell; key is the sheet's own character key (modules
    2 and 3), module 1's ROOM_KEY when the sheet has none."""
    ch = room_map[y][x]
    if ch == "#":
        return resolve(room_map, x, y)
    if ch == " ":
        return "void"
    name = (key or ROOM_KEY)[ch]
    # Floor under a north wall or beside a west wall gets its shadow.
    if name == "floor" and y > 0 and room_map[y - 1][x] == "#":
        return "floor_shadow_n"
    if name == "floor" and x > 0 and room_map[y][x - 1] == "#":
        return "floor_shadow_w"
    return name


def cell_centre(room_map, column, row):
    """Offset of a cell's centre from the room's centre, in units (y up)."""
    w, h = len(room_map[0]), len(room_map)
    return (column + 0.5 - w / 2, h / 2 - row - 0.5)


def check_map(room_map):
    width = len(room_map[0])
    assert all(len(row) == width for row in room_map), "room rows differ in length"


def tilemap_renderer(room_map, sheet):
    check_map(room_map)
    du = UV_INSET_TEXELS / (sheet["columns"] * sheet["tileSize"])
    dv = UV_INSET_TEXELS / (sheet["rows"] * sheet["tileSize"])
    tiles = []
    for y, row in enumerate(room_map):
        for x in range(len(row)):
            t = sheet["by_name"][tile_name(room_map, x, y, sheet.get("key"))]
            cx, cy = cell_centre(room_map, x, y)
            tiles.append({
                "position": {"x": cx, "y": cy, "z": 0.0, "w": 0.0},
                "uvMin": {"x": t["uvMin"]["x"] + du, "y": t["uvMin"]["y"] + dv},
                "uvMax": {"x": t["uvMax"]["x"] - du, "y": t["uvMax"]["y"] - dv},
                "rotation": 0.0,
            })
    return {"componentName": "TilemapRenderer", "enabled": True, "color": {"x": 1.0, "y": 1.0, "z": 1.0},
            "alpha": 1.0, "texture": sheet["texture"], "tiles": tiles}


def solid_cells(room_map, sheet):
    return [[sheet["by_name"][tile_name(room_map, x, y, sheet.get("key"))]["solid"] for x in range(len(row))]
            for y, row in enumerate(room_map)]


def wall_rectangles(room_map, sheet):
    """The solid cells as few rectangles (column, row, width, height): runs
    along each row, then equal runs of consecutive rows joined. One box per
    stretch of wall lets a body slide along it without catching on the seams
    between tiles."""
    solid = solid_cells(room_map, sheet)
    runs = []
    for y, row in enumerate(solid):
        x = 0
        while x < len(row):
            if not row[x]:
                x += 1
                continue
            start = x
            while x < len(row) and row[x]:
                x += 1
            runs.append([start, y, x - start, 1])
    merged = []
    for run in runs:
        below = next((m for m in merged if m[0] == run[0] and m[2] == run[2] and m[1] + m[3] == run[1]), None)
        if below:
            below[3] += 1
        else:
            merged.append(run)
    return merged


def tilemap_collider(room_map, sheet):
    check_map(room_map)
    w, h = len(room_map[0]), len(room_map)
    tiles = []
    for x, y, rw, rh in wall_rectangles(room_map, sheet):
        left, top = x - w / 2, h / 2 - y
        tiles.append({"min": {"x": float(left), "y": float(top - rh)},
                      "max": {"x": float(left + rw), "y": float(top)}})
    return {"componentName": "TilemapCollider", "enabled": True, "tiles": tiles}
