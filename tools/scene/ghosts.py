"""The ghosts on the level's marks (module 1's `G`, the `g` marks of
modules 2 and 3), the tool pick-up on the `T` mark, the hunter's detector and
the insides of the EMF and EMP windows.

A ghost is its picture, a trigger box and a GhostComponent. Followers move
towards the hunter once he is within sight; a patrol eases back and forth
between its mark and a second cell of the same room (two point entities
beside it in the room, so they stay put while it moves). Ghosts show only
near the detector: the sprite within the red range, the haze within the
yellow one.
"""
from scene import Ref, button, collider, sprite
from tilemap import cell_centre, load_sheet, solid_cells
from windows import camera_position

# The detector on the hunter: red and yellow ranges in units (tiles).
RED_RANGE = 3.0
YELLOW_RANGE = 6.0
TOOLS = {"componentName": "ToolsComponent", "enabled": True, "redEmfRange": RED_RANGE,
         "yellowEmfRange": YELLOW_RANGE, "redEmfSound": "Radar_03", "yellowEmfSound": "Radar_03",
         "zapperButtonSound": "Hit_04"}

GHOST_Z = 0.3
# The ghost's component starts the clip looping.
GHOST_FLOAT = {"componentName": "AnimationComponent", "enabled": True,
               "AnimationClip": "Assets/Animations/Ghost_Float.json"}
GHOST_BOX = (0.75, 0.75)
# Followers see the hunter this far and move slower than his 5 units a second.
SIGHT = 5.0
FOLLOW_SPEED = 1.5

# (module, room, column, row) of a mark -> the patrol's far cell and its
# seconds per leg; every other ghost mark is a follower.
PATROLS = {
    (1, "Room_BootSector", 12, 10): ((18, 10), 4.0),
    # Up and down the aisle before the hall's door.
    (2, "Room_BankHall", 17, 2): ((17, 9), 2.5),
    (2, "Room_BankVault", 14, 9): ((18, 9), 2.0),
}


# No ghost starts or patrols nearer than this to a module's spawn point, or
# to a room's landing cell: a newcomer has his first seconds in peace.
CLEAR_OF_SPAWN = 8.0
CLEAR_OF_LANDING = 6.0


def _segment_distance(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
    cx, cy = ax + t * dx, ay + t * dy
    return ((p[0] - cx) ** 2 + (p[1] - cy) ** 2) ** 0.5


def check_ghost_room(module, room):
    """Every ghost of the room, along its whole patrol, keeps clear of where
    the hunter enters the room."""
    starts = [(c, r, CLEAR_OF_SPAWN) for r, line in enumerate(room.things) for c, ch in enumerate(line) if ch == "P"]
    starts += [(c, r, CLEAR_OF_LANDING) for r, line in enumerate(room.things) for c, ch in enumerate(line) if ch == "e"]
    for r, line in enumerate(room.things):
        for c, ch in enumerate(line):
            if ch not in "gG":
                continue
            patrol = PATROLS.get((module.number, room.name, c, r))
            far = patrol[0] if patrol else (c, r)
            for sc, sr, clear in starts:
                d = _segment_distance((sc, sr), (c, r), far)
                assert d >= clear, "module %d, %s: the ghost at (%d, %d) comes within %.1f of (%d, %d)" % (
                    module.number, room.name, c, r, d, sc, sr)


def ghost_component(kind, speed, a=None, b=None):
    c = {"componentName": "GhostComponent", "enabled": True, "ghostType": kind, "ghostSpeed": float(speed),
         "stunLifetime": 5.0, "stunAlpha": 0.5, "redAlpha": 0.85, "yellowAlpha": 0.0, "greenAlpha": 0.0,
         "sightRange": SIGHT}
    if a is not None:
        c["pointAReferenceID"] = a
        c["pointBReferenceID"] = b
    return c


def ghost_sprite():
    s = sprite("Ghost", alpha=0.85)
    s["enabled"] = False  # hidden until the detector is near
    return s


def level_things(mark, scene, at, module=None, room=None, cell=None):
    """The entities for one mark of a room (a list, possibly empty)."""
    if mark in "gG":
        return ghost(scene, at, module, room, cell)
    if mark == "T":
        return [scene.entity("GZapperPickup", pos=(at[0], at[1], 0.1), components=[
            sprite("Pickup_GZapper"), collider((0.75, 0.75), trigger=True),
            {"componentName": "GZToolPickUpComponent", "enabled": True}])]
    return []


def ghost(scene, at, module, room, cell):
    patrol = PATROLS.get((module.number, room.name, cell[0], cell[1]))
    name = "Ghost"
    things = []
    if patrol:
        (ec, er), leg = patrol
        sheet = load_sheet(module.sheet)
        assert not solid_cells(room.map, sheet)[er][ec], "%s: a patrol ends in a wall at (%d, %d)" % (room.name, ec, er)
        ex, ey = cell_centre(room.map, ec, er)
        key = "ghost.%d.%s.%d.%d" % (module.number, room.name, cell[0], cell[1])
        things.append(scene.entity("GhostPatrolA", key=key + ".a", pos=(at[0], at[1], GHOST_Z)))
        things.append(scene.entity("GhostPatrolB", key=key + ".b", pos=(ex, ey, GHOST_Z)))
        component = ghost_component("Patrol", leg, Ref(key + ".a"), Ref(key + ".b"))
    else:
        component = ghost_component("Follow", FOLLOW_SPEED)
    things.append(scene.entity(name, pos=(at[0], at[1], GHOST_Z), components=[
        ghost_sprite(), collider(GHOST_BOX, trigger=True), GHOST_FLOAT, component]))
    return things


def add_detector_windows(scene):
    """The EMF window's panel with its three lamps (the detector lights one)
    and the EMP window's zap button and ready lamp, placed on their panels'
    sockets (tools/art/tool_windows.py)."""
    fx, fy, _ = camera_position("EMFWindow")
    lamps = []
    # Far to near, left to right, as the panel's labels say.
    for colour, dx in (("Green", -3.0), ("Yellow", 0.0), ("Red", 3.0)):
        lamp = sprite("EMF_Light_" + colour)
        lamp["enabled"] = colour == "Green"
        lamps.append(scene.entity("EMFLight" + colour, key="emf." + colour, pos=(dx, 1.0, 0.1),
                                  components=[lamp]))
    scene.add_root(scene.entity("EMFPanel", pos=(fx, fy, 0.0), components=[
        sprite("EMF_Panel"),
        {"componentName": "EMFCameraComponent", "enabled": True, "redLight": Ref("emf.Red"),
         "yellowLight": Ref("emf.Yellow"), "greenLight": Ref("emf.Green")}], children=lamps))
    ex, ey, _ = camera_position("EMPWindow")
    scene.add_root(scene.entity("EMPReadyLight", key="emp.ready", pos=(ex + 1.5, ey + 2.5, 0.1), active=False,
                                components=[sprite("EMP_ReadyLight")]))
    scene.add_root(scene.entity("EMPZapButton", pos=(ex - 4.0, ey, 0.1), components=[
        sprite("EMP_ZapButton"), collider((4.0, 4.0)), button(),
        {"componentName": "EMPButtonComponent", "enabled": True, "empActiveLightReferenceID": Ref("emp.ready"),
         "empActiveSpriteReferenceID": Ref("emp.ready")}]))
