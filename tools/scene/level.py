"""The level: three modules of rooms, each room a text map (one character
per 16 px tile, one unit) with a second map of the things on it; rooms.py
turns the tables below into entities and checks them.

Module 1, the boot sector (tutorial): the sector and the corridor east of
it, joined where the sector's east wall opens (rows 6 and 7) onto the
corridor's west end (its rows 2 and 3); hints teach walking, dragging
windows, hidden ghosts and Space. Module 2, the memory banks: three halls of
memory sticks; the detector opens, hints explain it, the inventory, loading
a battery and firing. Module 3, the kernel core: tight red-hot corridors to
the core, where the goal stands. The hunter is a root entity of its own,
made on module 1's spawn point.
"""
import os
import sys

from ghosts import TOOLS, level_things
from rooms import Module, Popup, Room, build_module, spawn_position
from scene import collider, sprite

sys.path.append(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art"))
from module1 import BOOT_CORRIDOR, BOOT_SECTOR  # noqa: E402  the maps the room pictures are drawn from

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
    "........................",
    "........................",
    "....e33...............X.",
    "......3.................",
    "........................",
    "........................",
]

MODULE1 = Module(1, "BootSector_Tiles", [
    Room("Room_BootSector", BOOT_SECTOR, BOOT_SECTOR_THINGS, (0.0, 0.0)),
    # The corridor's west end meets the sector's east doorway: sector rows 6-7
    # open east onto corridor rows 2-3, one unit lower.
    Room("Room_BootCorridor", BOOT_CORRIDOR, BOOT_CORRIDOR_THINGS,
         (len(BOOT_SECTOR[0]) / 2 + len(BOOT_CORRIDOR[0]) / 2, -1.0)),
], [
    Popup("P", "Hint_Walk", "Hint_Walk"),
    Popup("2", "Hint_Drag", "Hint_Drag"),
    Popup("3", "Hint_Space", "Hint_Space"),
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
    "..P.................",
    "....................",
    "........g...........",
    ".......1...........D",
    ".......1...........D",
    "....................",
    "..b.................",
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
    ".e..2...............",
    "....2...............",
    "..........T.........",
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
    Popup("P", "Hint_Bank", "Hint_Bank"),
    Popup("1", "Hint_EMF", "Hint_EMF"),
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
    ".....g..............",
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


def add_level(scene):
    """The three modules (module 1 active), then the player on module 1's
    spawn point, a root of its own so that it goes from module to module."""
    first_hint = 0
    for module in MODULES:
        scene.add_root(build_module(scene, module, first_hint, level_things))
        first_hint += len(module.popups)
    scene.add_root(scene.entity("PlayerCharacter", pos=spawn_position(MODULE1), components=hunter_components()))
