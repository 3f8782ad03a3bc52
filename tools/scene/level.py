"""The level: rooms as text maps, one character per 16 px tile (one unit).

Each room is drawn by a tile map and walled by a tile-map collider, both made
from the room's map (tilemap.py), so what is seen is what is walked into.
The things in a room are placed from a second map of the same size: the
map's cell centres are the positions, so the tiles and the things cannot
drift apart.

Module 1 is the boot sector and the corridor east of it, joined where the
sector's east wall opens (rows 6 and 7) onto the corridor's west end (its
rows 2 and 3). Until level colliders move the player between rooms the two
share one open space.
"""
import os
import sys

from scene import collider, sprite
from tilemap import cell_centre, load_sheet, tilemap_collider, tilemap_renderer
from windows import moving_camera_centre

sys.path.append(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art"))
from module1 import BOOT_CORRIDOR, BOOT_SECTOR  # noqa: E402  the maps the room pictures are drawn from

BOOT_SHEET = "BootSector_Tiles"

# The hunter's box: its body and feet, narrower than a tile so it passes a
# one-tile gap, its head free to overlap the wall faces above it.
HUNTER_BOX_SIZE = (0.75, 0.75)
HUNTER_BOX_CENTRE = (0.0, -0.125)
HUNTER_SPEED = 5.0


def hunter_components():
    return [
        sprite("Hunter"),
        {"componentName": "PhysicsComponent", "enabled": True, "isKinematic": False},
        collider(HUNTER_BOX_SIZE, center=HUNTER_BOX_CENTRE),
        {"componentName": "AudioComponent", "enabled": True, "filename": "ScreenCrack"},
        {"componentName": "AnimationComponent", "enabled": True,
         "AnimationClip": "Assets/Animations/Hunter_Walk.json"},
        {"componentName": "CharacterControllerComponent", "enabled": True, "moveSpeed": HUNTER_SPEED},
    ]


# Things in a room: map character -> (entity name, depth, components).
THINGS = {
    "H": ("PlayerCharacter", 0.2, hunter_components),
    "G": ("Ghost", 0.3, lambda: [sprite("Ghost", alpha=0.7)]),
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

BOOT_CORRIDOR_THINGS = ["." * len(BOOT_CORRIDOR[0])] * len(BOOT_CORRIDOR)


def rooms():
    """(name, map, things, centre): the sector lies where the game window's
    camera looks when the game starts; the corridor's west end meets the
    sector's east doorway."""
    sx, sy = moving_camera_centre("GameWindow")
    sector_w = len(BOOT_SECTOR[0])
    corridor_w = len(BOOT_CORRIDOR[0])
    # Sector rows 6-7 open east, corridor rows 2-3 open west: the corridor's
    # centre is one unit below the sector's.
    corridor = (sx + sector_w / 2 + corridor_w / 2, sy - 1.0)
    return [
        ("Room_BootSector", BOOT_SECTOR, BOOT_SECTOR_THINGS, (sx, sy)),
        ("Room_BootCorridor", BOOT_CORRIDOR, BOOT_CORRIDOR_THINGS, corridor),
    ]


def room(scene, sheet, name, room_map, things_map, centre):
    assert len(things_map) == len(room_map), name
    assert all(len(row) == len(room_map[0]) for row in room_map + things_map), name
    children = []
    for r, line in enumerate(things_map):
        for c, ch in enumerate(line):
            if ch == ".":
                continue
            entity_name, z, components = THINGS[ch]
            assert room_map[r][c] not in "# ", "%s: %s stands in a wall at (%d, %d)" % (name, entity_name, c, r)
            x, y = cell_centre(room_map, c, r)
            children.append(scene.entity(entity_name, pos=(x, y, z), components=components()))
    return scene.entity(name, pos=(centre[0], centre[1], 0.0),
                        components=[tilemap_renderer(room_map, sheet), tilemap_collider(room_map, sheet)],
                        children=children)


def add_level(scene):
    sheet = load_sheet(BOOT_SHEET)
    module = scene.entity("Module1", children=[room(scene, sheet, *r) for r in rooms()])
    scene.add_root(module)
