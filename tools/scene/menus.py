"""Menu pages: each menu window's camera looks at a page of sprites around
its own camera position. Pictures are drawn by tools/art/menus.py at the
game's pixel scale (a page is 320 x 240 texels, 20 x 15 units).

A page row: picture, offset from the page centre in units, depth (larger is
nearer). Buttons join with the button component.
"""
from scene import sprite
from windows import camera_position

MAIN_MENU = [
    # picture, (x, y) from the page centre, z
    ("MenuBackground", (0.0, 0.0), 0.0),
    ("Title_Gloomcatcher", (0.0, 4.5), 0.1),
]


def page(scene, name, window_name, rows):
    cx, cy, _ = camera_position(window_name)
    children = [scene.entity(picture, pos=(x, y, z), components=[sprite(picture)]) for picture, (x, y), z in rows]
    return scene.entity(name, pos=(cx, cy, 0.0), children=children)


def add_menus(scene):
    scene.add_root(page(scene, "MainMenu", "MainMenuWindow", MAIN_MENU))
