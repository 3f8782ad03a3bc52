"""Menu pages: each menu window's camera looks at a page of sprites around
its own camera position. Pictures are drawn by tools/art/menus.py at the
game's pixel scale (a page is 320 x 240 texels, 20 x 15 units).

A page row: picture, offset from the page centre in units, depth (larger is
nearer). A button row adds an entity name and a key other entities refer to
it by (the menu components wire their actions through it); a button is its
picture, a box collider of the picture's size and the button component.
"""
from scene import PIXELS_PER_UNIT, button, collider, sprite
from windows import camera_position

BUTTON_PIXELS = (96, 20)  # every Button_*.png
BUTTON_SIZE = (BUTTON_PIXELS[0] / PIXELS_PER_UNIT, BUTTON_PIXELS[1] / PIXELS_PER_UNIT)
BUTTON_Z = 0.2

MAIN_MENU = [
    # picture, (x, y) from the page centre, z
    ("MenuBackground", (0.0, 0.0), 0.0),
    ("Title_Gloomcatcher", (0.0, 4.5), 0.1),
]

# Under the title, one button height and a gap apart.
MAIN_MENU_BUTTONS = [
    # entity name, key, picture, (x, y) from the page centre
    ("StartButton", "MainMenu.Start", "Button_Start", (0.0, 1.25)),
    ("OptionsButton", "MainMenu.Options", "Button_Options", (0.0, -0.5)),
    ("CreditsButton", "MainMenu.Credits", "Button_Credits", (0.0, -2.25)),
    ("HowToPlayButton", "MainMenu.HowToPlay", "Button_HowToPlay", (0.0, -4.0)),
    ("QuitButton", "MainMenu.Quit", "Button_Quit", (0.0, -5.75)),
]


def menu_button(scene, name, key, picture, pos):
    x, y = pos
    return scene.entity(name, key=key, pos=(x, y, BUTTON_Z),
                        components=[sprite(picture), collider(BUTTON_SIZE), button()])


def page(scene, name, window_name, rows, buttons=()):
    cx, cy, _ = camera_position(window_name)
    children = [scene.entity(picture, pos=(x, y, z), components=[sprite(picture)]) for picture, (x, y), z in rows]
    children += [menu_button(scene, *row) for row in buttons]
    return scene.entity(name, pos=(cx, cy, 0.0), children=children)


def add_menus(scene):
    scene.add_root(page(scene, "MainMenu", "MainMenuWindow", MAIN_MENU, MAIN_MENU_BUTTONS))
