"""The menu windows and their pages.

Every menu window has a static camera that looks at a page of its own, far
from the level and from the other pages, so a window never shows another
menu's buttons. Cursor events reach a collider whether or not its entity is
active, so buttons that hide with their page must not share a place either.

Pages are laid out in texels from their top-left corner, like the pictures
of tools/art/menus.py (a texel is 1/16 unit); a row gives a picture's
centre. Pages 240 texels high fill MENU_SCALE of the screen height; the
dialogs are 112 texels high (the options dialog a whole page) and shown at
the same texel size, so every menu has one pixel scale (3 screen pixels a
texel at 1080 lines, 2 at 720). The dialogs open centred over the main menu
and hide whole every button they overlap: 112 rows (64..176) cover
Continue, Start, Options and Credits (rows 70..174 of the menu page) and end
above Quit; the options dialog's 240 rows cover all five.

The menus open centred, in front. The pause menu is a narrow panel left of
the centre: it stays in the front layer while the game is paused, and the
windows it opens come up in the layer below it, so they must not hide
behind it.

A button is its picture, a box collider of the picture's size and the button
component; the page's menu component wires its action through the key.
"""
from scene import PIXELS_PER_UNIT, Ref, button, collider, sprite
from texts import words
from words import how_to_play_lines
from windows import MENU_SCALE, WINDOWS, Window, add_windows, camera_key, camera_position

# 112 of 240 page rows, rounded up a hair so that the window's pixel height
# (the screen height x scale, rounded down) is a whole number of texels.
DIALOG_SCALE = 0.31112
PAGE = (320, 240)
PANEL = (112, 240)
DIALOG = (224, 112)
# The options dialog: a row a choice (sound, volume, desktop, frame rate,
# flashes), then the row of the Controls page's button.
OPTIONS_DIALOG = (224, 240)
OPTIONS_ROWS = [58 + 28 * i for i in range(5)]
OPTIONS_FREE_ROW = 58 + 28 * 5

MENU_WINDOWS = [
    # name, ratio, scale, ortho, start, static, closeable, open at load, camera at
    Window("PauseMenuWindow", (7, 15), MENU_SCALE, 7.5, (-0.77, 0.0), True, False, False, (50.0, 100.0, 1.0)),
    Window("OptionMenuWindow", (14, 15), MENU_SCALE, 7.5, (0.0, 0.0), True, False, False, (100.0, 100.0, 1.0)),
    Window("CreditsMenuWindow", (4, 3), MENU_SCALE, 7.5, (0.0, 0.0), True, False, False, (150.0, 100.0, 1.0)),
    Window("HowToPlayMenuWindow", (4, 3), MENU_SCALE, 7.5, (0.0, 0.0), True, False, False, (200.0, 100.0, 1.0)),
    Window("QuitConfirmMenuWindow", (2, 1), DIALOG_SCALE, 3.5, (0.0, 0.0), True, False, False, (250.0, 100.0, 1.0)),
    # The end screens: no close button, only their own Restart and Quit.
    Window("WinScreenWindow", (4, 3), MENU_SCALE, 7.5, (0.0, 0.0), True, False, False, (300.0, 100.0, 1.0)),
    Window("LoseScreenWindow", (4, 3), MENU_SCALE, 7.5, (0.0, 0.0), True, False, False, (350.0, 100.0, 1.0)),
    Window("ControlsMenuWindow", (4, 3), MENU_SCALE, 7.5, (0.0, 0.0), True, False, False, (400.0, 100.0, 1.0)),
]

BUTTON_PIXELS = (96, 20)  # every Button_*.png
BUTTON_SIZE = (BUTTON_PIXELS[0] / PIXELS_PER_UNIT, BUTTON_PIXELS[1] / PIXELS_PER_UNIT)
BUTTON_Z = 0.2
BACKGROUND_PIXELS = (320, 240)  # MenuBackground.png


def units(page_size, centre):
    """A texel centre from the page's top-left -> offset in units from its centre (y up)."""
    w, h = page_size
    return ((centre[0] - w / 2) / PIXELS_PER_UNIT, (h / 2 - centre[1]) / PIXELS_PER_UNIT)


def background(scene, page_size):
    """The circuit board behind a page: MenuBackground, or its middle for a
    smaller page (the window frame gives the edge)."""
    if tuple(page_size) == BACKGROUND_PIXELS:
        return scene.entity("MenuBackground", pos=(0.0, 0.0, 0.0), components=[sprite("MenuBackground")])
    u0 = (BACKGROUND_PIXELS[0] - page_size[0]) / 2 / BACKGROUND_PIXELS[0]
    v0 = (BACKGROUND_PIXELS[1] - page_size[1]) / 2 / BACKGROUND_PIXELS[1]
    return scene.entity("MenuBackground", pos=(0.0, 0.0, 0.0),
                        components=[sprite("MenuBackground", uv_min=(u0, v0), uv_max=(1 - u0, 1 - v0))])


def picture(scene, name, page_size, centre, z=0.1, picture_name=None, key=None, children=(), active=True):
    x, y = units(page_size, centre)
    return scene.entity(name, key=key, pos=(x, y, z), components=[sprite(picture_name or name)],
                        children=children, active=active)


def menu_button(scene, key, label, page_size, centre):
    x, y = units(page_size, centre)
    return scene.entity(label + "Button", key=key, pos=(x, y, BUTTON_Z),
                        components=[sprite("Button_" + label), collider(BUTTON_SIZE), button()])


def menu_component(component_name, **references):
    c = {"componentName": component_name, "enabled": True}
    c.update(references)
    return c


def page(scene, name, window_name, children, components=()):
    cx, cy, _ = camera_position(window_name, WINDOWS + MENU_WINDOWS)
    return scene.entity(name, pos=(cx, cy, 0.0), components=list(components), children=children)


# --- the pages ----------------------------------------------------------------

def main_menu(scene):
    # The title, then the buttons one button height and a gap apart. Continue
    # stands between them, shown only while there is progress to continue;
    # the title sits a little high to make room for it.
    rows = [108 + 28 * i for i in range(4)]
    continue_button = menu_button(scene, "MainMenu.Continue", "Continue", PAGE, (160, 80))
    continue_button["ActiveSelf"] = False
    children = [
        background(scene, PAGE),
        picture(scene, "Title_Gloomcatcher", PAGE, (160, 36)),
        menu_button(scene, "MainMenu.Start", "Start", PAGE, (160, rows[0])),
        menu_button(scene, "MainMenu.Options", "Options", PAGE, (160, rows[1])),
        menu_button(scene, "MainMenu.Credits", "Credits", PAGE, (160, rows[2])),
        menu_button(scene, "MainMenu.Quit", "Quit", PAGE, (160, rows[3])),
        # Last, so the page's first pictures stay the ones they were.
        continue_button,
    ]
    return page(scene, "MainMenu", "MainMenuWindow", children, [menu_component(
        "MainMenuManagerComponent",
        startButtonID=Ref("MainMenu.Start"), optionsButtonID=Ref("MainMenu.Options"),
        creditsButtonID=Ref("MainMenu.Credits"), quitButtonID=Ref("MainMenu.Quit"),
        continueButtonID=Ref("MainMenu.Continue"))])


def pause_menu(scene):
    labels = ["Resume", "Options", "HowToPlay", "Credits", "MainMenu", "Quit"]
    children = [background(scene, PANEL), picture(scene, "Heading_Paused", PANEL, (56, 22))]
    for i, label in enumerate(labels):
        children.append(menu_button(scene, "PauseMenu." + label, label, PANEL, (56, 60 + 30 * i)))
    return page(scene, "PauseMenu", "PauseMenuWindow", children, [menu_component(
        "PauseManagerComponent",
        resumeButtonID=Ref("PauseMenu.Resume"), optionsButtonID=Ref("PauseMenu.Options"),
        howToPlayButtonID=Ref("PauseMenu.HowToPlay"), creditsButtonID=Ref("PauseMenu.Credits"),
        quitButtonID=Ref("PauseMenu.Quit"), mainMenuButtonID=Ref("PauseMenu.MainMenu"))])


SLIDER_TRACK_PIXELS = (144, 20)  # Slider_Track.png
SLIDER_KNOB_PIXELS = (10, 20)    # Slider_Knob.png


def volume_slider(scene, key, page_size, row):
    """The label, then the track with its knob: the track's collider reaches
    half a knob past each end, so a click anywhere the knob can stand hits it;
    the knob's centre travels between the end ticks."""
    track_centre = (212 - SLIDER_TRACK_PIXELS[0] // 2, row)
    x, y = units(page_size, track_centre)
    half_travel = (SLIDER_TRACK_PIXELS[0] - SLIDER_KNOB_PIXELS[0]) / 2 / PIXELS_PER_UNIT
    knob = scene.entity("VolumeKnob", key=key + "Knob", pos=(half_travel, 0.0, 0.05),
                        components=[sprite("Slider_Knob")])
    track = scene.entity("VolumeSlider", key=key, pos=(x, y, BUTTON_Z),
                         components=[sprite("Slider_Track"),
                                     collider((SLIDER_TRACK_PIXELS[0] / PIXELS_PER_UNIT, BUTTON_SIZE[1])),
                                     button(),
                                     {"componentName": "SliderComponent", "enabled": True,
                                      "knobID": Ref(key + "Knob"), "halfTravel": half_travel, "step": 0.05}],
                         children=[knob])
    label = picture(scene, "VolumeLabel", page_size, (40, row), picture_name="Label_Volume")
    return [label, track]


def option_menu(scene):
    sound, volume, desktop, frames, flashes = OPTIONS_ROWS
    children = [
        background(scene, OPTIONS_DIALOG),
        picture(scene, "Heading_Options", OPTIONS_DIALOG, (112, 24)),
        menu_button(scene, "OptionMenu.On", "SoundOn", OPTIONS_DIALOG, (60, sound)),
        menu_button(scene, "OptionMenu.Off", "SoundOff", OPTIONS_DIALOG, (164, sound)),
        *volume_slider(scene, "OptionMenu.Volume", OPTIONS_DIALOG, volume),
        menu_button(scene, "OptionMenu.MyDesktop", "MyDesktop", OPTIONS_DIALOG, (60, desktop)),
        menu_button(scene, "OptionMenu.DrawnDesktop", "DrawnDesktop", OPTIONS_DIALOG, (164, desktop)),
        menu_button(scene, "OptionMenu.VsyncOn", "VsyncOn", OPTIONS_DIALOG, (60, frames)),
        menu_button(scene, "OptionMenu.VsyncOff", "VsyncOff", OPTIONS_DIALOG, (164, frames)),
        menu_button(scene, "OptionMenu.FlashesOn", "FlashesOn", OPTIONS_DIALOG, (60, flashes)),
        menu_button(scene, "OptionMenu.FlashesOff", "FlashesOff", OPTIONS_DIALOG, (164, flashes)),
        # Controls opens its own page (ControlsMenuComponent wires it).
        menu_button(scene, "OptionMenu.Controls", "Controls", OPTIONS_DIALOG, (112, OPTIONS_FREE_ROW)),
    ]
    return page(scene, "OptionMenu", "OptionMenuWindow", children, [menu_component(
        "OptionMenuComponent", onButtonID=Ref("OptionMenu.On"), offButtonID=Ref("OptionMenu.Off"),
        myDesktopButtonID=Ref("OptionMenu.MyDesktop"), drawnDesktopButtonID=Ref("OptionMenu.DrawnDesktop"),
        vsyncOnButtonID=Ref("OptionMenu.VsyncOn"), vsyncOffButtonID=Ref("OptionMenu.VsyncOff"),
        volumeSliderID=Ref("OptionMenu.Volume"), flashesOnButtonID=Ref("OptionMenu.FlashesOn"),
        flashesOffButtonID=Ref("OptionMenu.FlashesOff"))])


def credits_menu(scene):
    # Each page carries the button that leaves it, so the button hides with
    # its page: Next at the bottom right of the people page, Back at the
    # bottom left of the copyright page, apart (see the top of this file).
    people = picture(scene, "CreditsPeopleImage", PAGE, (160, 120), z=0.0, picture_name="Credits_People",
                     key="CreditsMenu.People",
                     children=[menu_button(scene, "CreditsMenu.Next", "Next", PAGE, (260, 220))])
    copyright_page = picture(scene, "CreditsCopyrightImage", PAGE, (160, 120), z=0.0,
                             picture_name="Credits_Copyright", key="CreditsMenu.Copyright", active=False,
                             children=[menu_button(scene, "CreditsMenu.Back", "Back", PAGE, (60, 225))])
    return page(scene, "CreditsMenu", "CreditsMenuWindow", [people, copyright_page], [menu_component(
        "CreditMenuComponent",
        creditsPeopleNextButtonID=Ref("CreditsMenu.Next"), creditsCopyrightNextButtonID=Ref("CreditsMenu.Back"),
        creditsPeopleID=Ref("CreditsMenu.People"), creditsCopyrightID=Ref("CreditsMenu.Copyright"))])


def how_to_play_menu(scene):
    lines = []
    for i, (text, top_left, size, colour_name, kind) in enumerate(how_to_play_lines()):
        if kind == "centre":
            lines.append(words(scene, "HowToPlayLine%d" % i, PAGE, top_left, text, size, colour_name, alignment=0))
        elif kind == "text":
            lines.append(words(scene, "HowToPlayLine%d" % i, PAGE, top_left, text, size, colour_name))
        elif kind[0] == "key":
            lines.append(words(scene, "HowToPlayLine%d" % i, PAGE, top_left, text, size, colour_name,
                               max_width=kind[1]))
        else:
            # The dots end where the value begins: right-aligned, no shadow.
            lines.append(words(scene, "HowToPlayLine%d" % i, PAGE, top_left, text, size, colour_name,
                               shadow=None, alignment=1, leader=kind[1]))
    children = [picture(scene, "HowToPlay_Page", PAGE, (160, 120), z=0.0, children=lines)]
    return page(scene, "HowToPlayMenu", "HowToPlayMenuWindow", children, [menu_component("HowToPlayComponent")])


def quit_confirm_menu(scene):
    children = [
        background(scene, DIALOG),
        picture(scene, "QuitConfirm_Question", DIALOG, (112, 30)),
        menu_button(scene, "QuitConfirmMenu.Yes", "Yes", DIALOG, (60, 84)),
        menu_button(scene, "QuitConfirmMenu.No", "No", DIALOG, (164, 84)),
    ]
    return page(scene, "QuitConfirmMenu", "QuitConfirmMenuWindow", children, [menu_component(
        "QuitConfirmComponent", yesButtonID=Ref("QuitConfirmMenu.Yes"), noButtonID=Ref("QuitConfirmMenu.No"))])


def end_screen(scene, kind, jingle, extra=()):
    """A win or lose page: its picture leaves the bottom 40 rows to Restart
    and Quit; the page carries the screen's component and its jingle."""
    window_name = kind + "ScreenWindow"
    children = [
        picture(scene, kind + "Screen_Page", PAGE, (160, 120), z=0.0),
        menu_button(scene, kind + "Screen.Restart", "Restart", PAGE, (100, 220)),
        menu_button(scene, kind + "Screen.Quit", "Quit", PAGE, (220, 220)),
    ]
    components = [
        menu_component(kind + "ScreenComponent",
                       restartButtonID=Ref(kind + "Screen.Restart"), quitButtonID=Ref(kind + "Screen.Quit")),
        {"componentName": "AudioComponent", "enabled": True, "filename": jingle},
    ]
    return scene.entity(kind + "Screen", key=kind + "Screen.Page",
                        pos=page_position(window_name), components=components + list(extra), children=children)


def page_position(window_name):
    cx, cy, _ = camera_position(window_name, WINDOWS + MENU_WINDOWS)
    return (cx, cy, 0.0)


def win_screen(scene):
    return end_screen(scene, "Win", "WinJingle")


def lose_screen(scene):
    # What the lose window is made of, named for tools that read the scene.
    parts = {"componentName": "LoseWindowComponent",
             "loseCamera_ID": Ref(camera_key("LoseScreenWindow")), "restart_ID": Ref("LoseScreen.Restart"),
             "quit_ID": Ref("LoseScreen.Quit"), "menu_ID": Ref("LoseScreen.Page"), "enabled": True}
    return end_screen(scene, "Lose", "LoseJingle", [parts])


# The Controls page: a row an action (base/KeyBindings' order and setting
# names), its label, its key cell and its pad cell; Defaults below.
CONTROLS_ACTIONS = [("walkUp", "Walk up"), ("walkDown", "Walk down"), ("walkLeft", "Walk left"),
                    ("walkRight", "Walk right"), ("recentre", "Bring the window back"),
                    ("loadBattery", "Load a battery"), ("fire", "Fire"), ("pause", "Pause")]
CONTROLS_FIRST_ROW = 58   # a cell's centre row
CONTROLS_ROW_H = 18
CONTROLS_LABEL_X = 18
CONTROLS_KEY_X = 194      # cell centres
CONTROLS_PAD_X = 274
CONTROLS_CELLS = {"Key": ("Controls_KeyCell", 84), "Pad": ("Controls_PadCell", 72)}
CELL_H = 16


def binding_cell(scene, action, kind, centre_x, row):
    picture_name, width = CONTROLS_CELLS[kind]
    x, y = units(PAGE, (centre_x, row))
    # The cell's words are centred on it; the manager writes the bound key.
    label = words(scene, "Text", (width, CELL_H), (width / 2, 2), "", 12, "ghost", alignment=0)
    return scene.entity(action + kind + "Cell", pos=(x, y, BUTTON_Z),
                        components=[sprite(picture_name), collider((width / PIXELS_PER_UNIT, CELL_H / PIXELS_PER_UNIT)),
                                    button()],
                        children=[label])


def controls_menu(scene):
    children = [picture(scene, "Controls_Page", PAGE, (160, 120), z=0.0)]
    head = CONTROLS_FIRST_ROW - CONTROLS_ROW_H
    children.append(words(scene, "ActionHeading", PAGE, (CONTROLS_LABEL_X, head - 6), "Action", 12, "amber"))
    children.append(words(scene, "KeyHeading", PAGE, (CONTROLS_KEY_X, head - 6), "Key", 12, "amber", alignment=0))
    children.append(words(scene, "PadHeading", PAGE, (CONTROLS_PAD_X, head - 6), "Pad", 12, "amber", alignment=0))
    for i, (action, label) in enumerate(CONTROLS_ACTIONS):
        row = CONTROLS_FIRST_ROW + CONTROLS_ROW_H * i
        children.append(words(scene, action + "Label", PAGE, (CONTROLS_LABEL_X, row - 6), label, 12, "ghost"))
        children.append(binding_cell(scene, action, "Key", CONTROLS_KEY_X, row))
        children.append(binding_cell(scene, action, "Pad", CONTROLS_PAD_X, row))
    children.append(menu_button(scene, "ControlsMenu.Defaults", "Defaults", PAGE, (160, 222)))
    return page(scene, "ControlsMenu", "ControlsMenuWindow", children, [menu_component(
        "ControlsMenuComponent", openButtonID=Ref("OptionMenu.Controls"),
        defaultsButtonID=Ref("ControlsMenu.Defaults"))])


PAGES = [main_menu, pause_menu, option_menu, credits_menu, how_to_play_menu, quit_confirm_menu, win_screen,
         lose_screen, controls_menu]


def add_menus(scene):
    """The menu windows (behind the windows of windows.py), then their pages."""
    add_windows(scene, MENU_WINDOWS)
    for make in PAGES:
        scene.add_root(make(scene))
