"""The game windows, one row each, in stacking order: the first row is the
front-most window. The order is part of the game's contract: the tool
pick-ups address the EMP window as index 1 and the EMF window as index 2, so
those rows must stay there when they are added (build_scene checks it).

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
# The game window starts low and a little left of the centre. At that place
# it must lie wholly on the screen, title bar and frame included: its lower
# frame edge is at y = -0.5 - scale - 0.03906 x (scale / 2 + 0.86) (the window
# manager's frame rectangle), which stays above -1 up to scale 0.457. 0.45 of
# the screen height shows 10 x 18 units, more than half of a room.
GAME_START = (-0.05, -0.5)
GAME_SCALE = 0.45


def tool_scale(texels_high):
    """The scale that shows a picture this many texels high at the game's
    texel size (360 texels over the screen height); a hair over, so the
    window's pixel height rounds down to whole texels."""
    return round(texels_high / 360 + 0.000005, 5)


# Where the inventory code draws its four batteries: (n - 1) x 3.75 - 34.9, -2.5.
INVENTORY_CAMERA = (-29.275, -2.5, 1.0)

WINDOWS = [
    # Menus in front, centred. Their cameras look at their own pages.
    Window("MainMenuWindow", (4, 3), MENU_SCALE, 7.5, (0.0, 0.0), True, False, True, (0.0, 100.0, 1.0)),
    # The tool windows, closed until a module opens them; each exactly its
    # panel's size (tools/art/tool_windows.py) at the game's texel size. The
    # inventory's camera looks where the inventory code puts the batteries.
    Window("EMPWindow", (16, 9), tool_scale(144), 144 / 32, (-0.5, 0.5), True, False, False, (0.0, 200.0, 1.0)),
    Window("EMFWindow", (5, 3), tool_scale(96), 96 / 32, (0.7, 0.66), True, False, False, (50.0, 200.0, 1.0)),
    Window("InventoryWindow", (15, 4), tool_scale(64), 64 / 32, (0.62, 0.12), True, False, False,
           INVENTORY_CAMERA),
    # Further menus, pop-ups and end screens come after the game window.
    Window("GameWindow", (16, 9), GAME_SCALE, GAME_ORTHO, GAME_START, False, False, False, (0.0, 0.0, 1.0),
           cracked=True),
]

# Fixed places in the window list that other code relies on.
REQUIRED_INDEX = {"EMPWindow": 1, "EMFWindow": 2}


def camera_key(name):
    return name + ".camera"


def check_order(rows):
    names = [w.name for w in rows]
    assert len(set(names)) == len(names), "window names must be unique"
    for name, index in REQUIRED_INDEX.items():
        if name in names:
            assert names.index(name) == index, "%s must be window %d" % (name, index)


def add_windows(scene, rows=WINDOWS):
    """Camera entities first, then one entity per window, in list order."""
    check_order(rows)
    for w in rows:
        scene.add_root(scene.entity(w.name.replace("Window", "Camera"), key=camera_key(w.name),
                                    pos=w.camera_at, components=[camera(w.ortho if w.static else None)]))
    for w in rows:
        scene.add_root(scene.entity(w.name, key=w.name, components=[
            window(w.name, Ref(camera_key(w.name)), w.ratio, w.scale, w.ortho, w.start,
                   w.open_at_load, w.static, w.closeable, cracked=w.cracked)]))


def camera_position(name, rows=WINDOWS):
    return next(w.camera_at for w in rows if w.name == name)


def moving_camera_centre(name, screen_aspect=16 / 9, rows=WINDOWS):
    """Where a moving camera looks when its window is at its start position."""
    w = next(r for r in rows if r.name == name)
    f = 1 / screen_aspect
    return (w.start[0] * w.ortho / f, w.start[1] * w.ortho)
