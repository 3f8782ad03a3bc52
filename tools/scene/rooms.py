"""Modules made of rooms: the generic part of the level (level.py holds the
tables).

A module is its root entity "Module<n>" with the module manager, a spawn
point, its rooms and its pop-up manager with the hint windows. A room is a
tile map with its collider (tilemap.py) and the things placed on it from a
second text map of the same size, one character per cell:

    P  the player's spawn point (first room only)
    e  where the player lands on entering the room (every later room)
    D  a door to the next room (a level collider), marked with a pulsing arrow
    X  the module's exit to the next module (a module collider), marked
       with a pulsing pad; every landing cell `e` shows where he came in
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
from where the player enters it, a landing cell is not next to a door, every
room fits whole into the game window's view at its start place, no door,
exit or landing cell lies under the touch counter in the view's corner, and
wherever a door has moved the module, no room lies in the view of a window
whose camera stays put (the tool windows, the menus, the hints).
"""
from collections import namedtuple

from batteries import battery_pickup
from scene import Ref, camera, collider, sprite, window
from tilemap import cell_centre, load_sheet, solid_cells, tilemap_collider, tilemap_renderer
from texts import words
from words import HINTS, hint_lines
from windows import GAME_TEXELS, HINT_START, HINT_TEXELS, WINDOWS, moving_camera_centre, tool_scale

# A room: its map, its things, and its centre's offset from the landing point
# in the module (None: east of the previous room, ROOM_GAP units apart).
Room = namedtuple("Room", "name map things offset")
# A hint: its mark in the things maps, the window's name, the picture, and
# when it shows: "touch" (walking onto a cell of its mark) or "lost" (the
# first time the hunter is out of the game window's view; no mark).
Popup = namedtuple("Popup", "mark name picture when", defaults=("touch",))
# The pop-up trigger's triggerType for each.
POPUP_TRIGGER_TYPES = {"touch": 0, "lost": 1}
Module = namedtuple("Module", "number sheet rooms popups")

# Rooms lie far apart, so the rooms a door has moved aside stay clear of
# every fixed camera's view.
ROOM_GAP = 30.0
PLAYER_Z = 0.2          # the player's depth; spawn points and landing places keep it
DOOR_SOUND = "RoomWhoosh"
HINT_SOUND = "PopupChime"
GOAL_SIZE = (1.5, 1.5)   # the trigger inside the 2 x 2 unit picture of the core
HINT_WORDS = {name: (title, lines) for name, title, lines in HINTS}
MANAGERS = {1: "TutorialWindowResourcesComponent", 2: "Mod2WindowResourcesComponent",
            3: "Mod3WindowResourcesComponent"}

# Hint windows: a picture of 208 x 72 texels at the game's texel size, small
# and above the game window (windows.py lays them out).
HINT_PIXELS = HINT_TEXELS
HINT_SCALE = tool_scale(HINT_PIXELS[1])
HINT_ORTHO = HINT_PIXELS[1] / 32
# The game window's view in units (16 texels a unit), centred on the landing point.
VIEW = (GAME_TEXELS[0] / 16, GAME_TEXELS[1] / 16)
# The touch counter in the view's top-right corner: its centre from the
# view's centre and its size (Touches_Panel.png, 72 x 12 texels).
TOUCHES_SIZE = (4.5, 0.75)
TOUCHES_AT = (VIEW[0] / 2 - TOUCHES_SIZE[0] / 2 - 0.25, VIEW[1] / 2 - TOUCHES_SIZE[1] / 2 - 0.125)
MARKER_Z = 0.05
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
    declared = {p.mark for p in module.popups if p.mark} | {"P"}
    assert marks_used == declared, "module %d: hint marks %s, table %s" % (module.number, sorted(marks_used),
                                                                             sorted(declared))
    check_views(module)


def fixed_views(hints=64):
    """(name, left, right, bottom, top) of what every camera that stays put
    sees: the static windows' cameras and the hint cameras' row."""
    views = []
    for w in WINDOWS:
        if w.static:
            half_h = w.ortho
            half_w = w.ortho * w.ratio[0] / w.ratio[1]
            x, y = w.camera_at[0], w.camera_at[1]
            views.append((w.name, x - half_w, x + half_w, y - half_h, y + half_h))
    half_w, half_h = HINT_ORTHO * HINT_PIXELS[0] / HINT_PIXELS[1], HINT_ORTHO
    views.append(("the hints", -half_w, hints * HINT_SPACING + half_w, HINT_ROW_Y - half_h, HINT_ROW_Y + half_h))
    return views


def check_views(module):
    """Every room fits the game window's view; the counter covers no way in
    or out; and after every door, no room lies in a fixed camera's view."""
    rooms = module.rooms
    centres = room_centres(rooms)
    lx, ly = landing_point()
    for room in rooms:
        w, h = len(room.map[0]), len(room.map)
        assert w <= VIEW[0] and h <= VIEW[1], "%s (%d x %d) does not fit the game window's view" % (room.name, w, h)
        tl, tr = TOUCHES_AT[0] - TOUCHES_SIZE[0] / 2, TOUCHES_AT[0] + TOUCHES_SIZE[0] / 2
        tb, tt = TOUCHES_AT[1] - TOUCHES_SIZE[1] / 2, TOUCHES_AT[1] + TOUCHES_SIZE[1] / 2
        for c, r in cells(room.things, "DXe"):
            x, y = cell_centre(room.map, c, r)
            under = tl - 0.5 < x < tr + 0.5 and tb - 0.5 < y < tt + 0.5
            assert not under, "%s: %r at (%d, %d) lies under the touch counter" % (room.name, room.things[r][c], c, r)
    for shown, (sx, sy) in enumerate(centres):
        # The module moved so that room `shown` lies at the landing point.
        for room, (x, y) in zip(rooms, centres):
            x, y = x - sx + lx, y - sy + ly
            w, h = len(room.map[0]), len(room.map)
            for name, vl, vr, vb, vt in fixed_views():
                clear = x + w / 2 <= vl or x - w / 2 >= vr or y + h / 2 <= vb or y - h / 2 >= vt
                assert clear, "module %d: with %s shown, %s lies in the view of %s" % (
                    module.number, rooms[shown].name, room.name, name)


def trigger_box(room_map, box):
    (x, y), size = box_centre(room_map, box)
    return (x, y), collider(size, trigger=True)


def pulse(clip):
    """A marker's two frames, alternating from the start."""
    return {"componentName": "AnimationComponent", "enabled": True, "AnimationClip": "Assets/Animations/%s.json" % clip,
            "playOnStart": True, "frameSeconds": 0.5}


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
        if not popup.mark:
            continue
        # A hint marked "P" shows at the spawn point, before the first step.
        for box in boxes(room.things, popup.mark):
            pos, box_collider = trigger_box(room.map, box)
            children.append(scene.entity(popup.name + "Trigger", pos=(pos[0], pos[1], 0.0), components=[
                box_collider,
                {"componentName": "PopUpColliderComponent", "enabled": True, "timeType": 0, "triggerType": 0,
                 "delayInTime": 0.0, "windowReferenceID": Ref(popup.name)},
                audio(HINT_SOUND)]))
    for mark, name, picture, clip in (("D", "DoorMarker", "Marker_Door_0", "Marker_Door"),
                                      ("X", "ExitMarker", "Marker_Exit_0", "Marker_Exit"),
                                      ("e", "EntryMarker", "Marker_Entry", None)):
        for c, r in cells(room.things, mark):
            x, y = cell_centre(room.map, c, r)
            components = [sprite(picture)]
            if clip:
                components.append(pulse(clip))
            children.append(scene.entity(name, pos=(x, y, MARKER_Z), components=components))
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


def hint_words(scene, name, picture):
    """The hint's title and lines over its picture (tools/art/words.py)."""
    title, lines = HINT_WORDS[picture]
    # Lines keep the left margin on the right too, however long a bound key's name.
    return [words(scene, "%sLine%d" % (name, i), HINT_PIXELS, top_left, text, size, colour_name, bold=bold,
                  max_width=HINT_PIXELS[0] - 2 * top_left[0])
            for i, (text, top_left, size, colour_name, bold) in enumerate(hint_lines(title, lines))]


def popups(scene, module, first_index):
    children = []
    for i, p in enumerate(module.popups):
        at = ((first_index + i) * HINT_SPACING, HINT_ROW_Y)
        children.append(scene.entity(p.name.replace("Hint", "HintCamera"), key=p.name + ".camera",
                                     pos=(at[0], at[1], 1.0), components=[camera(HINT_ORTHO)]))
        children.append(scene.entity(p.name, key=p.name, components=[
            window(p.name, Ref(p.name + ".camera"), (HINT_PIXELS[0], HINT_PIXELS[1]), HINT_SCALE, HINT_ORTHO,
                   HINT_START, False, True, True, layout_place="Hint"),
            {"componentName": "PopupWindowComponent", "enabled": True, "windowInArray": i, "buttonInArray": 0,
             "module": module.number}]))
        children.append(scene.entity(p.name + "Picture", pos=(at[0], at[1], 0.0), components=[sprite(p.picture)],
                                     children=hint_words(scene, p.name, p.picture)))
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
    # Hints that watch instead of waiting to be walked on: no collider.
    watches = [scene.entity(p.name + "Watch", components=[
        {"componentName": "PopUpColliderComponent", "enabled": True, "timeType": 0,
         "triggerType": POPUP_TRIGGER_TYPES[p.when], "delayInTime": 0.0, "windowReferenceID": Ref(p.name)},
        audio(HINT_SOUND)]) for p in module.popups if p.when != "touch"]
    return scene.entity(root, key=root, active=module.number == 1, components=[
        {"componentName": root + "ManagerComponent", "enabled": True,
         "playerSpawnPositionReferenceID": Ref(root + ".spawn")}],
        children=[spawn] + rooms + watches + [popups(scene, module, first_popup_index)])
