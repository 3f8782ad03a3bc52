"""The level: rooms as text maps, one character per 16 px tile (one unit).

For now a room is its stand-in picture (drawn by tools/art/module1.py from
the same map) with the things in it placed from a second map of the same
size: the map's cell centres are the positions, so the picture and the
things cannot drift apart. Tile maps and their colliders will come from the
room map itself.
"""
import os
import sys

from scene import sprite
from windows import moving_camera_centre

sys.path.append(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art"))
from module1 import BOOT_SECTOR  # noqa: E402  the map the room picture is drawn from

# Things in a room: map character -> (entity name, picture, depth, alpha or None).
THINGS = {
    "H": ("PlayerCharacter", "Hunter", 0.2, None),
    "G": ("Ghost", "Ghost", 0.3, 0.7),
}

BOOT_SECTOR_THINGS = [
    "....................",
    "....................",
    "...H................",
    "....................",
    "....................",
    "....................",
    "....................",
    "..............G.....",
    "....................",
    "....................",
    "....................",
    "....................",
]

# The room lies where the game window's camera looks when the game starts.
ROOMS = [
    ("Room_BootSector", BOOT_SECTOR, BOOT_SECTOR_THINGS, moving_camera_centre("GameWindow")),
]


def cell_centre(room_map, column, row):
    """Offset of a cell's centre from the room's centre, in units (y up)."""
    w, h = len(room_map[0]), len(room_map)
    return (column + 0.5 - w / 2, h / 2 - row - 0.5)


def room(scene, name, room_map, things_map, centre):
    assert len(things_map) == len(room_map), name
    assert all(len(row) == len(room_map[0]) for row in room_map + things_map), name
    children = [scene.entity(name + "Picture", pos=(0.0, 0.0, 0.0), components=[sprite(name)])]
    for r, line in enumerate(things_map):
        for c, ch in enumerate(line):
            if ch == ".":
                continue
            entity_name, picture, z, alpha = THINGS[ch]
            assert room_map[r][c] not in "# ", "%s: %s stands in a wall at (%d, %d)" % (name, entity_name, c, r)
            x, y = cell_centre(room_map, c, r)
            children.append(scene.entity(entity_name, pos=(x, y, z), components=[sprite(picture, alpha=alpha)]))
    return scene.entity(name, pos=(centre[0], centre[1], 0.0), children=children)


def add_level(scene):
    module = scene.entity("Module1", children=[room(scene, *r) for r in ROOMS])
    scene.add_root(module)
