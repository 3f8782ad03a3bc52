"""The game windows, one row each, in stacking order: the first row is the
front-most window. The game finds every window by its name (the tool
pick-ups open "EMFWindow", "EMPWindow" and "InventoryWindow" by name), so
rows may move; the names must be unique (build_scene checks it).

Each window gets a camera entity of its own, declared before the window's
entity so the camera is complete when the window is made. A static camera
stays where its row puts it (menus look at their own corner of the world,
far from the level); a moving camera follows its window, so the level stays
fixed against the desktop while the window is dragged over it.

Sizes: `scale` is the window's fraction of the screen height, `ratio` its
pixel aspect. `ortho` is the window component's orthographicSize; a moving
camera shows scale x ortho world units above and below its centre, so with
ortho 11.25 the whole screen is 22.5 units high: 48 px per unit (3 screen
pixels per texel) at 1080 lines, 32 px per unit (2 per texel) at 720.
A menu of 320 x 240 texels at scale 2/3 is shown at exactly 3x on 1080
lines and 2x on 720.
"""
from collections import namedtuple

from scene import Ref, camera, window

# `cracked`: the window whose component drives the screen crack from the
# hunter's hits (only the first such window gets the effect).
Window = namedtuple("Window", "name ratio scale ortho start static closeable open_at_load camera_at cracked",
                    defaults=(False,))

MENU_SCALE = 0.6667    # 720 of 1080 lines, 480 of 720
GAME_ORTHO = 11.25     # half the screen height in world units (see above)


def tool_scale(texels_high):
    """The scale that shows a picture this many texels high at the game's
    texel size (360 texels over the screen height); a hair over, so the
    window's pixel height rounds down to whole texels."""
    return round(texels_high / 360 + 0.000005, 5)


# --- the desktop's layout ----------------------------------------------------
# The game lays its windows out at run time for the screen it has
# (src/windows/ScreenLayout.cpp, the same rules and sizes as here, with the
# texel a whole number of pixels); the places below are that layout on the
# 16:9 screen, written as each window's start for builds without it.
# Laid out on a 16:9 screen of 640 x 360 texels (2 screen pixels a texel at
# 720 lines, 3 at 1080), with the window manager's frame around each window's
# content (the rectangle its hit test uses; it is also the drawn frame with
# its shadow and clear margin). The game window fills the bottom left and
# shows a whole room (20 x 12 tiles) with a quarter tile to spare; the tool
# windows stand in a column on its right, the hints above it, so nothing a
# module opens covers the game window's start place.
SCREEN_TEXELS = (640, 360)
LEFT_UV, BOTTOM_UV, RIGHT_UV, TOP_UV = 0.03125, 0.03906, 0.963125, 0.921875
BORDER_SIZE = 0.86
MARGIN = 2  # texels between a frame and the screen's edge or another frame

GAME_TEXELS = (328, 200)
EMP_TEXELS = (256, 128)
EMF_TEXELS = (160, 96)
INVENTORY_TEXELS = (240, 64)
HINT_TEXELS = (208, 72)


def frame_texels(size):
    """The frame around content of `size` texels: (left, right, bottom, top)
    in texels of the 16:9 screen."""
    cx, cy = size[0] / SCREEN_TEXELS[0], size[1] / SCREEN_TEXELS[1]
    half_w, half_h = SCREEN_TEXELS[0] / 2, SCREEN_TEXELS[1] / 2
    return (LEFT_UV * (cx / 2 + BORDER_SIZE) * half_w, (1 - RIGHT_UV) * (cx / 2 + BORDER_SIZE) * half_w,
            BOTTOM_UV * (cy / 2 + BORDER_SIZE) * half_h, (1 - TOP_UV) * (cy / 2 + BORDER_SIZE) * half_h)


def normalised(left, top, size):
    """Centre of content whose top-left texel is (left, top), in normalised
    screen coordinates (x right, y up)."""
    w, h = SCREEN_TEXELS
    return ((left + size[0] / 2) / (w / 2) - 1, 1 - (top + size[1] / 2) / (h / 2))


def frame_rect(size, centre):
    """(left, right, bottom, top) of the frame in texels from the screen's
    bottom-left corner."""
    w, h = SCREEN_TEXELS
    x, y = (centre[0] + 1) * w / 2, (centre[1] + 1) * h / 2
    fl, fr, fb, ft = frame_texels(size)
    return (x - size[0] / 2 - fl, x + size[0] / 2 + fr, y - size[1] / 2 - fb, y + size[1] / 2 + ft)


def layout():
    """Start centres of the game, tool and hint windows, all content edges on
    whole texels."""
    import math
    w, h = SCREEN_TEXELS
    gl, gr, gb, gt = frame_texels(GAME_TEXELS)
    game_left = math.ceil(MARGIN + gl)
    game_top = h - math.ceil(MARGIN + gb) - GAME_TEXELS[1]
    places = {"GameWindow": normalised(game_left, game_top, GAME_TEXELS)}
    # The tool column, right of the game window's frame, top to bottom.
    column_left = game_left + GAME_TEXELS[0] + gr + MARGIN
    column_mid = (column_left + w - MARGIN) / 2
    top = 0.0
    for name, size in (("EMPWindow", EMP_TEXELS), ("EMFWindow", EMF_TEXELS), ("InventoryWindow", INVENTORY_TEXELS)):
        fl, fr, fb, ft = frame_texels(size)
        left = math.floor(column_mid - size[0] / 2)
        if name == "EMPWindow":
            left = math.floor(w - MARGIN - fr - size[0])
        content_top = math.ceil(top + MARGIN + ft)
        places[name] = normalised(left, content_top, size)
        top = content_top + size[1] + fb
    # Hints above the game window, flush with its left edge.
    fl, fr, fb, ft = frame_texels(HINT_TEXELS)
    hint_top = math.floor(game_top - gt - MARGIN - fb) - HINT_TEXELS[1]
    places["Hint"] = normalised(game_left, hint_top, HINT_TEXELS)
    return places


PLACES = layout()
GAME_START = PLACES["GameWindow"]
GAME_SCALE = tool_scale(GAME_TEXELS[1])
HINT_START = PLACES["Hint"]


def check_layout():
    """On the 16:9 screen every window's frame lies inside the screen, and no
    tool window or hint overlaps the game window or another tool window."""
    sizes = {"GameWindow": GAME_TEXELS, "EMPWindow": EMP_TEXELS, "EMFWindow": EMF_TEXELS,
             "InventoryWindow": INVENTORY_TEXELS, "Hint": HINT_TEXELS}
    rects = {n: frame_rect(sizes[n], PLACES[n]) for n in sizes}
    w, h = SCREEN_TEXELS
    for name, (l, r, b, t) in rects.items():
        assert l >= 0 and b >= 0 and r <= w and t <= h, "%s leaves the screen: %s" % (name, (l, r, b, t))
    names = sorted(rects)
    for i, a in enumerate(names):
        for other in names[i + 1:]:
            (al, ar, ab, at), (bl, br, bb, bt) = rects[a], rects[other]
            apart = ar <= bl or br <= al or at <= bb or bt <= ab
            assert apart, "%s overlaps %s" % (a, other)


check_layout()

# Where the inventory code draws its four batteries: (n - 1) x 3.75 - 34.9, -2.5.
INVENTORY_CAMERA = (-29.275, -2.5, 1.0)

WINDOWS = [
    # Menus in front, centred. Their cameras look at their own pages.
    Window("MainMenuWindow", (4, 3), MENU_SCALE, 7.5, (0.0, 0.0), True, False, True, (0.0, 100.0, 1.0)),
    # The tool windows, closed until a module opens them; each exactly its
    # panel's size (tools/art/tool_windows.py) at the game's texel size. The
    # inventory's camera looks where the inventory code puts the batteries.
    Window("EMPWindow", (2, 1), tool_scale(EMP_TEXELS[1]), EMP_TEXELS[1] / 32, PLACES["EMPWindow"], True, False, False,
           (0.0, 200.0, 1.0)),
    Window("EMFWindow", (5, 3), tool_scale(EMF_TEXELS[1]), EMF_TEXELS[1] / 32, PLACES["EMFWindow"], True, False, False,
           (50.0, 200.0, 1.0)),
    Window("InventoryWindow", (15, 4), tool_scale(INVENTORY_TEXELS[1]), INVENTORY_TEXELS[1] / 32,
           PLACES["InventoryWindow"], True, False, False, INVENTORY_CAMERA),
    # Further menus, pop-ups and end screens come after the game window. Its
    # camera is placed where it looks with the window at its start place on a
    # 16:9 screen: on any other shape the game keeps that point under the
    # window's start place.
    Window("GameWindow", (41, 25), GAME_SCALE, GAME_ORTHO, GAME_START, False, False, False,
           (GAME_START[0] * GAME_ORTHO * 16 / 9, GAME_START[1] * GAME_ORTHO, 1.0), cracked=True),
]

def camera_key(name):
    return name + ".camera"


def check_names(rows):
    """The game finds windows by name: two rows of one name would hide one."""
    names = [w.name for w in rows]
    assert len(set(names)) == len(names), "window names must be unique"


def add_windows(scene, rows=WINDOWS, camera_children=None):
    """Camera entities first, then one entity per window, in list order.
    `camera_children`: window name -> entities that ride with its camera."""
    check_names(rows)
    camera_children = camera_children or {}
    for w in rows:
        scene.add_root(scene.entity(w.name.replace("Window", "Camera"), key=camera_key(w.name),
                                    pos=w.camera_at, components=[camera(w.ortho if w.static else None)],
                                    children=camera_children.get(w.name, [])))
    for w in rows:
        scene.add_root(scene.entity(w.name, key=w.name, components=[
            window(w.name, Ref(camera_key(w.name)), w.ratio, w.scale, w.ortho, w.start,
                   w.open_at_load, w.static, w.closeable, cracked=w.cracked,
                   layout_place=w.name if w.name in PLACES else None)]))


def camera_position(name, rows=WINDOWS):
    return next(w.camera_at for w in rows if w.name == name)


def moving_camera_centre(name, screen_aspect=16 / 9, rows=WINDOWS):
    """Where a moving camera looks when its window is at its start position."""
    w = next(r for r in rows if r.name == name)
    f = 1 / screen_aspect
    return (w.start[0] * w.ortho / f, w.start[1] * w.ortho)
