"""The words players read on the hints and the how-to-play page, and where
they stand. The pictures (screens.py, menus.py) are drawn without them; the
scene (tools/scene/texts.py) puts them on as text the game draws at run
time, so the words in braces can name the keys the player has bound:
{walk} is the four walk keys ("WASD"), {recentre}, {loadBattery}, {fire},
{pause} and the other action names one key each (src/game/BoundKeyWords).

Places are in texels from the picture's top-left, as draw_text takes them:
the top-left of the line box of Terminus at the given size."""

# The keys as bound by default, for checking that lines fit.
DEFAULT_KEYS = {"walk": "WASD", "walkUp": "W", "walkDown": "S", "walkLeft": "A", "walkRight": "D",
                "recentre": "Space", "loadBattery": "R", "fire": "F", "pause": "Escape"}


def with_default_keys(text):
    for word, key in DEFAULT_KEYS.items():
        text = text.replace("{" + word + "}", key)
    return text


# --- hints: 208 x 72, a title and up to three lines ---------------------------

HINT_TITLE_AT = (28, 8)       # bold amber, Terminus 14
HINT_TITLE_SIZE = 14
HINT_MARGIN = 10              # left edge of the body lines; the right keeps the same
HINT_FIRST_LINE = 26
HINT_LINE_H = 13
HINT_LINE_SIZE = 12

HINTS = [
    ("Hint_Walk", "Walk", ["{walk} or the arrow keys walk.", "Glowing arrows show the",
                           "way to the next room."]),
    ("Hint_Space", "Lost the hunter?", ["Press {recentre} to bring the", "game window back to it."]),
    ("Hint_Drag", "Windows", ["Drag any window by its", "title bar to move it."]),
    ("Hint_Ghosts", "Careful", ["Ghosts hide until you are", "close. The red pips count",
                                "touches: six and you lose."]),
    ("Hint_EMF", "EMF detector", ["Green: clear. Yellow: a ghost", "is near. Red: in zap range.",
                                  "The lamps flash with beeps."]),
    ("Hint_Inventory", "G-Zapper", ["Batteries you pick up wait", "in the inventory. They stay",
                                    "behind when you move on."]),
    ("Hint_Battery", "Load up", ["Drag a battery into the", "G-Zapper's slot, or press {loadBattery}."]),
    ("Hint_Zap", "Zap!", ["{fire} or the zap button stuns the", "nearest ghost in red range.",
                          "Each shot uses a battery."]),
    ("Hint_Core", "Kernel core", ["All tools online, inventory", "empty. Collect batteries,",
                                  "stun ghosts, reach the core."]),
    ("Hint_Heat", "Running hot", ["Tight corridors ahead. Six", "ghost touches and the",
                                  "screen shatters."]),
]


def hint_lines(title, lines):
    """(text, top-left, size, colour, bold) of each line of a hint."""
    out = [(title, HINT_TITLE_AT, HINT_TITLE_SIZE, "amber", True)]
    for i, line in enumerate(lines):
        out.append((line, (HINT_MARGIN, HINT_FIRST_LINE + HINT_LINE_H * i), HINT_LINE_SIZE, "ghost", False))
    return out


# --- the how-to-play page: 320 x 240 -----------------------------------------

HOW_TO_PLAY_GOAL = [
    "A ghost is loose inside your computer.",
    "Find the way through the three modules",
    "of the machine. Ghosts are invisible:",
    "only the EMF detector gives them away.",
]
HOW_TO_PLAY_KEYS = [
    ("{walk} / Arrows", "walk"),
    ("{recentre}", "bring the window to the hunter"),
    ("Drag title bar", "move a window"),
    ("{fire}", "fire the zapper"),
    ("{loadBattery}", "load a battery"),
    ("{pause}", "pause"),
    ("F1 / F2", "minimise / quit"),
]
HOW_TO_PLAY_WARNING = "Six ghost contacts and you lose!"
PAGE_W = 320
LEADER_COLUMNS = 48           # name, dots and value fill 48 characters of 6 texels


def how_to_play_lines():
    """(text, top-left, size, colour, kind) of every line of the page; kind is
    "text", "centre" (the x is the centre), ("key", texels) for a key's name
    no wider than that, or ("leader", columns) for the dots between a key and
    what it does, whose count follows the key's name."""
    out = []
    y = 36
    for line in HOW_TO_PLAY_GOAL:
        out.append((line, (16, y), 12, "ghost", "text"))
        y += 13
    y += 8
    x = (PAGE_W - LEADER_COLUMNS * 6) // 2
    for name, value in HOW_TO_PLAY_KEYS:
        room = LEADER_COLUMNS - len(value) - 2
        # A long key name shrinks to leave its two dots room.
        out.append((name, (x, y), 12, "amber", ("key", 6 * (room - 2))))
        # The dots end one character before the value, which ends the row.
        out.append((name, (x + 6 * (LEADER_COLUMNS - len(value) - 1), y), 12, "slate", ("leader", room)))
        out.append((value, (x + 6 * (LEADER_COLUMNS - len(value)), y), 12, "ghost", "text"))
        y += 13
    y += 8
    out.append((HOW_TO_PLAY_WARNING, (PAGE_W // 2, y), 12, "red_hi", "centre"))
    return out
