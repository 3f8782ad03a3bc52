"""The level: three modules of rooms, each room a text map (one character
per 16 px tile, one unit) with a second map of the things on it; rooms.py
turns the tables below into entities and checks them.

Module 1, the boot sector (tutorial): the sector and a corridor; hints teach
walking, dragging windows, hidden ghosts, and Space once the hunter is out
of the game window's view. Module 2, the memory banks: three halls of memory
sticks; the detector opens with its hint at once, the G-Zapper in the first
hall opens the EMP unit and the inventory, and batteries lie only beyond
it, with hints for loading and firing. Module 3, the kernel core: tight
red-hot corridors to the core, where the goal stands. The hunter is a root
entity of its own, made on module 1's spawn point.
"""
import os
import sys

from ghosts import TOOLS, check_ghost_room, level_things
from rooms import TOUCHES_AT, Module, Popup, Room, build_module, spawn_position
from scene import collider, sprite

sys.path.append(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art"))
from module1 import BOOT_CORRIDOR, BOOT_SECTOR  # noqa: E402  the maps the room pictures are drawn from

# The hunter's box: his feet and legs (10 x 8 texels of his 16 x 16), so his
# head and shoulders may overlap the wall faces above and beside him, and a
# player who lines him up with a one-tile corridor by eye, half a tile out,
# is still within what the walk's corner sliding takes round the edge.
HUNTER_BOX_SIZE = (0.625, 0.5)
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
        TOOLS,
    ]


# --- module 1, the boot sector (its maps are the room pictures', module1.py) --

BOOT_SECTOR_THINGS = [
    "....................",
    "....................",
    "...P................",
    "....................",
    "....................",
    "......22............",
    "...........44......D",
    "...........44......D",
    "....................",
    "....................",
    "............G.......",
    "....................",
]
BOOT_CORRIDOR_THINGS = [
    "....................",
    "....................",
    ".e................X.",
    "....................",
    "....................",
    "....................",
]

MODULE1 = Module(1, "BootSector_Tiles", [
    Room("Room_BootSector", BOOT_SECTOR, BOOT_SECTOR_THINGS, (0.0, 0.0)),
    Room("Room_BootCorridor", BOOT_CORRIDOR, BOOT_CORRIDOR_THINGS, None),
], [
    Popup("P", "Hint_Walk", "Hint_Walk"),
    Popup("2", "Hint_Drag", "Hint_Drag"),
    # Shows the first time the hunter is out of the game window's view.
    Popup(None, "Hint_Space", "Hint_Space", "lost"),
    Popup("4", "Hint_Ghosts", "Hint_Ghosts"),
])

# --- module 2, the memory banks (MemoryBanks_Tiles.json names the characters) -

BANK_HALL = [
    "####################",
    "#,..~~~~~~~~~~~~..,#",
    "#.S................#",
    "#...[:]..[:]..[:]..#",
    "#..................#",
    "#...[:]..[:]..[:]...",
    "#...................",
    "#...[:]..[:]..[:]..#",
    "#..0...........1...#",
    "#.U.U.U.*..*.U.U.U.#",
    "#,.......vv.......,#",
    "####################",
]
BANK_HALL_THINGS = [
    "....................",
    "....................",
    "..P..............g..",
    "....................",
    "....................",
    "............2......D",
    "...........2T2.....D",
    "............2.......",
    "....................",
    "....................",
    "....................",
    "....................",
]
BANK_AISLES = [
    "####################",
    "#.[:]..[:]..[:]..,.#",
    "#..................#",
    "#.....[:]....[:]...#",
    "#.>......~~~~......#",
    "#..,..[:]....[:]...#",
    "#..................#",
    "#.[:]..[:]..[:]....#",
    "#.............0..1.#",
    "#.U.u.U.u.U.......,#",
    "#..........vv.......",
    "####################",
]
BANK_AISLES_THINGS = [
    "....................",
    "....................",
    "....................",
    "....................",
    ".e..................",
    "....................",
    "..........b.........",
    "....................",
    "....b.......3.......",
    "............3.......",
    "...................D",
    "....................",
]
BANK_VAULT = [
    "####################",
    "#..................#",
    "#.>..[:]..[:]..[:].#",
    "#..................#",
    "#.~~~~~~~~~~~~~~~..#",
    "#.....U.U.U.U......#",
    "#..[:]..[:]..[:]...#",
    "#..................#",
    "#.1.0.1.0.....*..E.#",
    "#..........,.......#",
    "#..,...vv..........#",
    "####################",
]
BANK_VAULT_THINGS = [
    "....................",
    "....................",
    ".e..4...............",
    "....4...............",
    "..........b.........",
    "..........g.........",
    "....................",
    "......b.........b...",
    ".................X..",
    "..............g.....",
    "....................",
    "....................",
]

MODULE2 = Module(2, "MemoryBanks_Tiles", [
    Room("Room_BankHall", BANK_HALL, BANK_HALL_THINGS, (0.0, 0.0)),
    Room("Room_BankAisles", BANK_AISLES, BANK_AISLES_THINGS, None),
    Room("Room_BankVault", BANK_VAULT, BANK_VAULT_THINGS, None),
], [
    # The detector opens with the module: its hint at once.
    Popup("P", "Hint_EMF", "Hint_EMF"),
    # Round the G-Zapper, which opens the EMP unit and the inventory.
    Popup("2", "Hint_Inventory", "Hint_Inventory"),
    Popup("3", "Hint_Battery", "Hint_Battery"),
    Popup("4", "Hint_Zap", "Hint_Zap"),
])

# --- module 3, the kernel core (KernelCore_Tiles.json): tighter corridors ----

CORE_GATE = [
    "####################",
    "#.S..zzzz..........#",
    "#....#######.#####.#",
    "#.~~~#     #.#   #.#",
    "#..!.#     #.#   #..",
    "#..!.#######.#####.#",
    "#..!.........,.....#",
    "#.####.#####.####..#",
    "#......F....H......#",
    "####################",
]
CORE_GATE_THINGS = [
    "....................",
    "..P.b.3.............",
    "....................",
    "....................",
    "...................D",
    "....................",
    "......1........b....",
    "....................",
    "...b......g.........",
    "....................",
]
CORE_MAZE = [
    "####################",
    "#.>.#......#.....*.#",
    "#...#.####.#.####..#",
    "#.#.#.#  #.#.#  #..#",
    "#.#...#  #...#  #.##",
    "#.#####  #####  #..#",
    "#.......~~~~~......#",
    "###.####.###.###.#.#",
    "#.....H.....x....#..",
    "####################",
]
CORE_MAZE_THINGS = [
    "....................",
    ".e......b...........",
    "....................",
    "....................",
    "...........g........",
    "....................",
    "..........b.........",
    "....................",
    "......g............D",
    "....................",
]
KERNEL_CORE = [
    "####################",
    "#.>....zzzz........#",
    "#..##########..###.#",
    "#..#:::::::.#..#...#",
    "#..#:.ab...:#....~~#",
    "#..#:.cd...:#..#...#",
    "#..#:::::::.#..#.H.#",
    "#...........F..#...#",
    "#..!~~~~~~~~~~~+...#",
    "####################",
]
KERNEL_CORE_THINGS = [
    "....................",
    ".e..................",
    "..2.................",
    "....................",
    ".........W..........",
    "..............g.....",
    "....................",
    ".....g.....b........",
    "..................b.",
    "....................",
]

MODULE3 = Module(3, "KernelCore_Tiles", [
    Room("Room_CoreGate", CORE_GATE, CORE_GATE_THINGS, (0.0, 0.0)),
    Room("Room_CoreMaze", CORE_MAZE, CORE_MAZE_THINGS, None),
    Room("Room_KernelCore", KERNEL_CORE, KERNEL_CORE_THINGS, None),
], [
    Popup("P", "Hint_Core", "Hint_Core"),
    Popup("1", "Hint_Heat", "Hint_Heat"),
    Popup("2", "Hint_Zap3", "Hint_Zap"),
    Popup("3", "Hint_Battery3", "Hint_Battery"),
])

MODULES = [MODULE1, MODULE2, MODULE3]


# The touch counter's six sockets on Touches_Panel.png, from its centre (units).
TOUCH_SOCKETS_X = [-1.0 + 0.5625 * n for n in range(6)]
HUD_Z = -0.1  # from the camera (z 1): in front of everything in the level


def touch_counter(scene):
    """The plate in the game window's top-right corner that counts ghost
    touches; a child of the game window's camera, so it keeps to the view."""
    pips = []
    for n, x in enumerate(TOUCH_SOCKETS_X):
        pip = sprite("Touch_Pip")
        pip["enabled"] = False  # lit by the counter, one per touch
        pips.append(scene.entity("TouchPip%d" % (n + 1), pos=(x, 0.0, 0.01), components=[pip]))
    return scene.entity("TouchCounter", pos=(TOUCHES_AT[0], TOUCHES_AT[1], HUD_Z), components=[
        sprite("Touches_Panel"), {"componentName": "TouchCounterComponent", "enabled": True}], children=pips)


def check_batteries_after_zapper(module):
    """In a module where the G-Zapper is found (and with it the inventory),
    no battery lies before the zapper's room: a battery picked up then would
    go into a window the player cannot see."""
    rooms = [i for i, room in enumerate(module.rooms) if any("T" in line for line in room.things)]
    if not rooms:
        return
    for i, room in enumerate(module.rooms[:rooms[0] + 1]):
        assert not any("b" in line for line in room.things), \
            "module %d, %s: a battery before the G-Zapper's room is taken" % (module.number, room.name)


def add_level(scene):
    """The three modules (module 1 active), then the player on module 1's
    spawn point, a root of its own so that it goes from module to module."""
    first_hint = 0
    for module in MODULES:
        check_batteries_after_zapper(module)
        for room in module.rooms:
            check_ghost_room(module, room)
        scene.add_root(build_module(scene, module, first_hint, level_things))
        first_hint += len(module.popups)
    scene.add_root(scene.entity("PlayerCharacter", pos=spawn_position(MODULE1), components=hunter_components()))
