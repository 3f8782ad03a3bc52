"""Modules made of rooms: the generic part of the level (level.py holds the
tables).

A module is its root entity "Module<n>" with the module manager, a spawn
point, its rooms and its pop-up manager with the hint windows. A room is a
tile map with its collider (tilemap.py) and the things placed on it from a
second text map of the same size, one character per cell:

    P  the player's spawn point (first room only)
    e  where the player lands on entering the room (every later room)
    D  a door to the next room (a level collider)
    X  the module's exit to the next module (a module collider)
    1-9  a pop-up trigger: the hint of that number in the module's table
       (a hint whose mark is P shows on the spawn point)
    W  the goal (module 3)
    b      a battery pick-up (batteries.py)
    g b T  marked places for the ghosts, batteries and tool pick-ups
       (see marked_places); the things factory makes the ghosts and pick-ups
    G  module 1's ghost

Neighbouring cells of one mark become one box. Rooms lie side by side in the
module; every room is shown in the same place on the screen: the first lies
where the game window's camera looks when the game starts, and a door moves
the whole module (its "grid") so that the next room lands there, puts the
player on that room's landing cell and lets the game window glide after him.

Checked while building: things stand on floor, every room is reachable on
foot from the spawn point through the doors, every mark of a room is reachable
from where the player enters it, a landing cell is not next to a door, and no
room lies in the view of the inventory window's camera.
"""
from collections import namedtuple

from batteries import battery_pickup
from scene import Ref, camera, collider, sprite, window
from tilemap import cell_centre, load_sheet, solid_cells, tilemap_collider, tilemap_renderer
from windows import INVENTORY_CAMERA, moving_camera_centre, tool_scale

# A room: its map, its things, and its centre's offset from the landing point
# in the module (None: east of the previous room, ROOM_GAP units apart).
Room = namedtuple("Room", "name map things offset")
# A hint: its mark in the things maps, the window's name, the picture.
Popup = namedtuple("Popup", "mark name picture")
Module = namedtuple("Module", "number sheet rooms popups")

ROOM_GAP = 4.0
PLAYER_Z = 0.2          # the player's depth; spawn points and landing places keep it
DOOR_SOUND = "RoomWhoosh"
HINT_SOUND = "PopupChime"
GOAL_SIZE = (1.5, 1.5)   # the trigger inside the 2 x 2 unit picture of the core
MANAGERS = {1: "TutorialWindowResourcesComponent", 2: "Mod2WindowResourcesComponent",
            3: "Mod3WindowResourcesComponent"}

# Hint windows: a picture of 208 x 72 texels at the game's texel size, small
# and right of the game window, in front of it while they show.
HINT_PIXELS = (208, 72)
HINT_SCALE = tool_scale(HINT_PIXELS[1])
HINT_ORTHO = HINT_PIXELS[1] / 32
HINT_START = (0.66, -0.62)
# Their cameras look at their own pictures in a row far from everything else.
HINT_ROW_Y = 300.0
HINT_SPACING = 20.0

PLACE_MARKS = {"g": "ghost", "b": "battery", "T": "tool"}
_places = []


def marked_places():
    """(module, room, kind, world position with the module at its origin) of
    every mark left for things to come."""
    return list(_places)


def landing_point():
    return moving_camera_centre("GameWindow")


def room_centres(rooms):
    """Module-space centre of every room."""
    lx, ly = landing_point()
    centres = []
    for i, r in enumerate(rooms):
        if r.offset is not None:
            centres.append((lx + r.offset[0], ly + r.offset[1]))
        else:
            px, py = centres[-1]
            prev = rooms[i - 1]
            centres.append((px + len(prev.map[0]) / 2 + ROOM_GAP + len(r.map[0]) / 2, ly))
    return centres


def cells(things, marks):
    return [(c, r) for r, line in enumerate(things) for c, ch in enumerate(line) if ch in marks]


def boxes(things, mark):
    """The cells of one mark as rectangles (column, row, width, height): runs
    along each row, then runs of equal width in consecutive rows joined."""
    runs = []
    for r, line in enumerate(things):
        c = 0
        while c < len(line):
            if line[c] != mark:
                c += 1
                continue
            start = c
            while c < len(line) and line[c] == mark:
                c += 1
            runs.append([start, r, c - start, 1])
    merged = []
    for run in runs:
        above = next((m for m in merged if m[0] == run[0] and m[2] == run[2] and m[1] + m[3] == run[1]), None)
        if above:
            above[3] += 1
        else:
            merged.append(run)
    return merged


def box_centre(room_map, box):
    c, r, w, h = box
    x0, y0 = cell_centre(room_map, c, r)
    return (x0 + (w - 1) / 2, y0 - (h - 1) / 2), (float(w), float(h))


def reachable(room_map, solid, starts):
    seen = set(starts)
    todo = list(starts)
    while todo:
        c, r = todo.pop()
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (c + dc, r + dr)
            if 0 <= n[1] < len(room_map) and 0 <= n[0] < len(room_map[0]) and n not in seen \
                    and not solid[n[1]][n[0]]:
                seen.add(n)
                todo.append(n)
    return seen


def check_module(module, sheet):
    """Walls, reachability and landing cells of every room (see above)."""
    rooms = module.rooms
    marks_used = set()
    for i, room in enumerate(rooms):
        where = "module %d, %s" % (module.number, room.name)
        assert len(room.things) == len(room.map), where
        assert all(len(line) == len(room.map[0]) for line in room.map + room.things), where + ": rows differ"
        solid = solid_cells(room.map, sheet)
        for c, r in cells(room.things, "".join(set("".join(room.things)) - {"."})):
            assert not solid[r][c], "%s: %r stands in a wall at (%d, %d)" % (where, room.things[r][c], c, r)
        starts = cells(room.things, "P" if i == 0 else "e")
        assert starts, where + (": no spawn point P" if i == 0 else ": no landing cell e")
        if i == 0:
            assert len(starts) == 1, where + ": one spawn point"
        else:
            assert not cells(room.things, "P"), where + ": the spawn point belongs in the first room"
        seen = reachable(room.map, solid, starts[:1])
        for c, r in cells(room.things, "".join(set("".join(room.things)) - {"."})):
            assert (c, r) in seen, "%s: %r at (%d, %d) cannot be reached on foot" % (where, room.things[r][c], c, r)
        doors = cells(room.things, "D")
        if i + 1 < len(rooms):
            assert doors, where + ": no door to the next room"
        else:
            assert not doors, where + ": a door out of the last room"
        for sc, sr in starts:
            for dc, dr in doors:
                assert max(abs(sc - dc), abs(sr - dr)) >= 2, where + ": landing cell next to a door"
        marks_used |= {ch for ch in "".join(room.things) if ch.isdigit()}
        if i == 0:
            marks_used.add("P")
    last = rooms[-1].things
    assert cells(last, "X") or cells(last, "W"), "module %d ends in neither an exit nor the goal" % module.number
    declared = {p.mark for p in module.popups} | {"P"}
    assert marks_used == declared, "module %d: hint marks %s, table %s" % (module.number, sorted(marks_used),
                                                                             sorted(declared))
    # The inventory window's camera must see nothing of the level.
    ix, iy = INVENTORY_CAMERA[0], INVENTORY_CAMERA[1]
    for room, (x, y) in zip(rooms, room_centres(rooms)):
        w, h = len(room.map[0]), len(room.map)
        clear = x + w / 2 < ix - 8 or x - w / 2 > ix + 8 or y + h / 2 < iy - 3 or y - h / 2 > iy + 3
        assert clear, "%s lies in the inventory window's view" % room.name


def trigger_box(room_map, box):
    (x, y), size = box_centre(room_map, box)
    return (x, y), collider(size, trigger=True)


def audio(filename):
    return {"componentName": "AudioComponent", "enabled": True, "filename": filename}


def build_room(scene, module, index, centre, centres, things_factory):
    room = module.rooms[index]
    root_name = "Module%d" % module.number
    sheet = load_sheet(module.sheet)
    children = []
    lx, ly = landing_point()
    for box in boxes(room.things, "D"):
        nxt = module.rooms[index + 1]
        ec, er = cells(nxt.things, "e")[0]
        ex, ey = cell_centre(nxt.map, ec, er)
        ncx, ncy = centres[index + 1]
        pos, box_collider = trigger_box(room.map, box)
        children.append(scene.entity("DoorTo" + nxt.name, pos=(pos[0], pos[1], 0.0), components=[
            box_collider,
            {"componentName": "NextLevelColliderComponent", "enabled": True, "moduleName": root_name,
             "newPlayerPosition": {"x": lx + ex, "y": ly + ey, "z": PLAYER_Z},
             "newGridPosition": {"x": lx - ncx, "y": ly - ncy, "z": 0.0},
             "audioClip": DOOR_SOUND, "isWin": False},
            audio(DOOR_SOUND)]))
    for box in boxes(room.things, "X"):
        pos, box_collider = trigger_box(room.map, box)
        children.append(scene.entity("ModuleExit", pos=(pos[0], pos[1], 0.0), components=[
            box_collider,
            {"componentName": "NextModuleColliderComponent", "enabled": True, "currentModuleName": root_name,
             "nextModuleName": "Module%d" % (module.number + 1), "audioClip": DOOR_SOUND}]))
    for popup in module.popups:
        # A hint marked "P" shows at the spawn point, before the first step.
        for box in boxes(room.things, popup.mark):
            pos, box_collider = trigger_box(room.map, box)
            children.append(scene.entity(popup.name + "Trigger", pos=(pos[0], pos[1], 0.0), components=[
                box_collider,
                {"componentName": "PopUpColliderComponent", "enabled": True, "timeType": 0, "triggerType": 0,
                 "delayInTime": 0.0, "windowReferenceID": Ref(popup.name)},
                audio(HINT_SOUND)]))
    for c, r in cells(room.things, "W"):
        x, y = cell_centre(room.map, c, r)
        # Touching the caged core wins: a trigger a little inside its picture.
        children.append(scene.entity("Goal", pos=(x, y, 0.1), components=[
            sprite("Goal_Core"), collider(GOAL_SIZE, trigger=True),
            {"componentName": "WinWindowComponent", "enabled": True}]))
    for mark, kind in PLACE_MARKS.items():
        for c, r in cells(room.things, mark):
            x, y = cell_centre(room.map, c, r)
            _places.append((module.number, room.name, kind, (centre[0] + x, centre[1] + y)))
            if mark == "b":
                children.append(battery_pickup(scene, (x, y)))
            elif things_factory:
                children.extend(things_factory(mark, scene, (x, y), module, room, (c, r)))
    for c, r in cells(room.things, "G"):
        x, y = cell_centre(room.map, c, r)
        children.extend(things_factory("G", scene, (x, y), module, room, (c, r)))
    return scene.entity(room.name, pos=(centre[0], centre[1], 0.0),
                        components=[tilemap_renderer(room.map, sheet), tilemap_collider(room.map, sheet)],
                        children=children)


def spawn_position(module):
    first = module.rooms[0]
    c, r = cells(first.things, "P")[0]
    x, y = cell_centre(first.map, c, r)
    cx, cy = room_centres(module.rooms)[0]
    return (cx + x, cy + y, PLAYER_Z)


def popups(scene, module, first_index):
    children = []
    for i, p in enumerate(module.popups):
        at = ((first_index + i) * HINT_SPACING, HINT_ROW_Y)
        children.append(scene.entity(p.name.replace("Hint", "HintCamera"), key=p.name + ".camera",
                                     pos=(at[0], at[1], 1.0), components=[camera(HINT_ORTHO)]))
        children.append(scene.entity(p.name, key=p.name, components=[
            window(p.name, Ref(p.name + ".camera"), (HINT_PIXELS[0], HINT_PIXELS[1]), HINT_SCALE, HINT_ORTHO,
                   HINT_START, False, True, True),
            {"componentName": "PopupWindowComponent", "enabled": True, "windowInArray": i, "buttonInArray": 0,
             "module": module.number}]))
        children.append(scene.entity(p.name + "Picture", pos=(at[0], at[1], 0.0), components=[sprite(p.picture)]))
    return scene.entity("Module%dPopups" % module.number, components=[
        {"componentName": MANAGERS[module.number], "enabled": True}], children=children)


def build_module(scene, module, first_popup_index, things_factory=None):
    """The module's root entity (active for module 1 only)."""
    sheet = load_sheet(module.sheet)
    check_module(module, sheet)
    centres = room_centres(module.rooms)
    root = "Module%d" % module.number
    spawn = scene.entity(root + "Spawn", key=root + ".spawn", pos=spawn_position(module))
    rooms = [build_room(scene, module, i, centres[i], centres, things_factory) for i in range(len(module.rooms))]
    return scene.entity(root, key=root, active=module.number == 1, components=[
        {"componentName": root + "ManagerComponent", "enabled": True,
         "playerSpawnPositionReferenceID": Ref(root + ".spawn")}],
        children=[spawn] + rooms + [popups(scene, module, first_popup_index)])
