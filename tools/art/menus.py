#!/usr/bin/python3
"""Menu pictures: the title logo, the button pictures with their labels baked
in, menu backgrounds, headings, the credits pages, the how-to-play page and
the quit question.

Sizes are in texels of the game's one pixel scale (show them at
pixelsPerUnit 16 like the tiles): a menu page is 320 x 240 (20 x 15 units),
a button 96 x 20 (6 x 1.25 units). Labels and page texts use Terminus TTF at
its native sizes (12 body, 14 bold buttons, 16 bold headings), drawn without
anti-aliasing.

The UI buttons of the game have no hover or pressed picture: the button
component only plays its sounds and runs its action, so each button has one
picture.
"""
from PIL import Image, ImageDraw

from pixart import (PAL, draw_text, draw_text_centred, from_map, ink_rows,
                    rgba, save_png, text_mask, text_width)

PAGE_W, PAGE_H = 320, 240
BUTTON_W, BUTTON_H = 96, 20


# --- backgrounds ------------------------------------------------------------

def circuit_background(w, h, seed=7):
    """Deep navy with faint circuit traces: long runs with right-angle bends
    ending in pads. Low contrast so text and buttons stay readable on top.
    A fixed linear congruential generator keeps it the same on every run."""
    img = Image.new("RGBA", (w, h), rgba("deep"))
    px = img.load()
    state = [seed]

    def rnd(n):
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return (state[0] >> 8) % n

    # A faint 8-texel grid, like a board's copper pour.
    for y in range(h):
        for x in range(w):
            if x % 8 == 0 and y % 8 == 0:
                px[x, y] = (22, 30, 58, 255)
    trace = (19, 46, 50, 255)
    pad = (28, 74, 62, 255)
    amber_pad = (84, 60, 24, 255)
    for _ in range(w * h // 1400):
        x, y = rnd(w // 4) * 4, rnd(h // 4) * 4
        dx, dy = (1, 0) if rnd(2) else (0, 1)
        length = 12 + rnd(40)
        pts = [(x, y)]
        for i in range(length):
            if i == length // 2:            # one bend, 45 degrees
                dx, dy = (dx, 1) if dy == 0 else (1, dy)
            x, y = x + dx, y + dy
            if not (1 <= x < w - 1 and 1 <= y < h - 1):
                break
            px[x, y] = trace
            pts.append((x, y))
            if i > length // 2 and dx and dy:
                dx, dy = (1, 0) if rnd(2) else (0, 1)
        ex, ey = pts[-1]
        c = amber_pad if rnd(4) == 0 else pad
        for ox in (-1, 0, 1):
            for oy in (-1, 0, 1):
                if 0 <= ex + ox < w and 0 <= ey + oy < h:
                    px[ex + ox, ey + oy] = c
        if 1 <= ex < w - 1 and 1 <= ey < h - 1:
            px[ex, ey] = (8, 12, 24, 255)
    return img


def panel_edge(img):
    """A thin inset edge so the page reads as a panel inside the window."""
    d = ImageDraw.Draw(img)
    w, h = img.size
    d.rectangle((0, 0, w - 1, h - 1), outline=rgba("night"))
    d.line((1, 1, w - 2, 1), fill=rgba("slate"))
    d.line((1, 1, 1, h - 2), fill=rgba("slate"))
    d.line((2, h - 2, w - 2, h - 2), fill=rgba("navy"))
    d.line((w - 2, 2, w - 2, h - 2), fill=rgba("navy"))
    return img


def background(w, h, seed):
    return panel_edge(circuit_background(w, h, seed))


# --- buttons ----------------------------------------------------------------

ACCENTS = {
    "green": ("green_hi", "green", "green_dk"),
    "red": ("red_hi", "red", "red_dk"),
    "amber": ("amber_hi", "amber", "amber_dk"),
}


def button(label, accent="green"):
    """A raised key cap: ink outline with cut corners, an accent bevel (light
    top-left, dark bottom-right), a navy face that is a shade lighter at the
    top, a small status LED on the left and the label in ghost white."""
    hi, mid, lo = (rgba(ACCENTS[accent][i]) for i in range(3))
    w, h = BUTTON_W, BUTTON_H
    img = Image.new("RGBA", (w, h), rgba("clear"))
    px = img.load()
    face_top, face = (36, 48, 88, 255), rgba("navy")
    for y in range(h):
        for x in range(w):
            corner = (x in (0, w - 1)) and (y in (0, h - 1))
            if corner:
                continue
            if x in (0, w - 1) or y in (0, h - 1):
                px[x, y] = rgba("ink")
            elif y == 1 or x == 1:
                px[x, y] = hi
            elif y == h - 2 or x == w - 2:
                px[x, y] = lo
            else:
                px[x, y] = face_top if y < h // 2 else face
    # The LED: a 3 x 3 light in the accent colour with a lit centre.
    ly = h // 2 - 1
    for y in range(ly, ly + 3):
        for x in range(5, 8):
            px[x, y] = mid
    px[6, ly + 1] = hi
    # The label, centred in the space right of the LED, baseline shared by
    # every button so rows of buttons line up.
    size = 14
    top, bottom = ink_rows(size)
    y0 = (h - (bottom - top + 1)) // 2 - top
    lw = text_width(label, size, bold=True)
    x0 = 9 + (w - 9 - 3 - lw) // 2
    draw_text(img, (x0, y0), label, size, "ghost", bold=True, shadow="ink")
    return img


# The Controls page's cells: a key's name is at most 13 characters ("Right
# Control"), a pad button's 11 ("RightBumper"), 6 texels each.
CONTROLS_CELLS = [("Controls_KeyCell.png", 84), ("Controls_PadCell.png", 72)]

BUTTONS = [
    ("Button_Controls.png", "Controls", "green"),
    ("Button_Defaults.png", "Defaults", "amber"),
    ("Button_Start.png", "Start", "green"),
    ("Button_Options.png", "Options", "green"),
    ("Button_Credits.png", "Credits", "green"),
    ("Button_HowToPlay.png", "How to Play", "green"),
    ("Button_Quit.png", "Quit", "red"),
    ("Button_Resume.png", "Resume", "green"),
    ("Button_MainMenu.png", "Main Menu", "amber"),
    ("Button_SoundOn.png", "Sound On", "green"),
    ("Button_SoundOff.png", "Sound Off", "red"),
    ("Button_MyDesktop.png", "My Desktop", "green"),
    ("Button_DrawnDesktop.png", "Drawn Desk", "amber"),
    ("Button_VsyncOn.png", "VSync On", "green"),
    ("Button_VsyncOff.png", "VSync Off", "amber"),
    ("Button_Back.png", "Back", "amber"),
    ("Button_Next.png", "Next", "amber"),
    ("Button_Yes.png", "Yes", "red"),
    ("Button_No.png", "No", "green"),
    ("Button_Restart.png", "Restart", "amber"),
    ("Button_Continue.png", "Continue", "green"),
    ("Button_FlashesOn.png", "Flashes On", "green"),
    ("Button_FlashesOff.png", "Flashes Off", "amber"),
]


# --- the volume slider --------------------------------------------------------

SLIDER_TRACK_W, SLIDER_KNOB_W = 144, 10


def slider_label(text):
    """A row's name in bold ghost white, right-aligned beside its control."""
    img = Image.new("RGBA", (56, BUTTON_H), rgba("clear"))
    size = 14
    top, bottom = ink_rows(size)
    y0 = (BUTTON_H - (bottom - top + 1)) // 2 - top
    draw_text(img, (56 - 2 - text_width(text, size, bold=True), y0), text, size, "ghost", bold=True, shadow="ink")
    return img


def slider_track():
    """A sunken groove the knob slides in: ink rim, deep inside, a green
    trace along its floor and a tick at each end and in the middle."""
    w, h = SLIDER_TRACK_W, BUTTON_H
    img = Image.new("RGBA", (w, h), rgba("clear"))
    d = ImageDraw.Draw(img)
    top, bottom = h // 2 - 3, h // 2 + 2
    d.rectangle((1, top, w - 2, bottom), fill=rgba("ink"))
    d.rectangle((2, top + 1, w - 3, bottom - 1), fill=rgba("deep"))
    d.line((3, bottom - 1, w - 4, bottom - 1), fill=rgba("green_dk"))
    d.line((2, top + 1, w - 3, top + 1), fill=rgba("night"))
    half = SLIDER_KNOB_W // 2
    for x in (half, w // 2, w - 1 - half):
        d.line((x, 2, x, top - 2), fill=rgba("slate"))
        d.line((x, bottom + 2, x, h - 3), fill=rgba("slate"))
    return img


def slider_knob():
    """The knob: a small key cap standing in the groove, green bevel and a
    lit line down its face."""
    hi, mid, lo = (rgba(c) for c in ACCENTS["green"])
    w, h = SLIDER_KNOB_W, BUTTON_H
    img = Image.new("RGBA", (w, h), rgba("clear"))
    px = img.load()
    for y in range(h):
        for x in range(w):
            if (x in (0, w - 1)) and (y in (0, h - 1)):
                continue
            if x in (0, w - 1) or y in (0, h - 1):
                px[x, y] = rgba("ink")
            elif y == 1 or x == 1:
                px[x, y] = hi
            elif y == h - 2 or x == w - 2:
                px[x, y] = lo
            else:
                px[x, y] = rgba("navy")
    for y in range(4, h - 4):
        px[w // 2 - 1, y] = mid
        px[w // 2, y] = hi
    return img


# --- the logo ---------------------------------------------------------------

# Letters of the logo on a 1-texel grid, doubled before the 1-texel rim,
# highlight and drips are added.
LETTERS = {
    "G": [".######.", "########", "##....##", "##......", "##......", "##..####",
          "##..####", "##....##", "##....##", "########", ".######."],
    "L": ["##......", "##......", "##......", "##......", "##......", "##......",
          "##......", "##......", "##......", "########", "########"],
    "O": [".######.", "########", "##....##", "##....##", "##....##", "##....##",
          "##....##", "##....##", "##....##", "########", ".######."],
    "M": ["##......##", "###....###", "####..####", "##.####.##", "##..##..##",
          "##......##", "##......##", "##......##", "##......##", "##......##",
          "##......##"],
    "C": [".######.", "########", "##....##", "##......", "##......", "##......",
          "##......", "##......", "##....##", "########", ".######."],
    "A": [".######.", "########", "##....##", "##....##", "##....##", "########",
          "########", "##....##", "##....##", "##....##", "##....##"],
    "T": ["########", "########", "...##...", "...##...", "...##...", "...##...",
          "...##...", "...##...", "...##...", "...##...", "...##..."],
    "H": ["##....##", "##....##", "##....##", "##....##", "########", "########",
          "##....##", "##....##", "##....##", "##....##", "##....##"],
    "E": ["########", "########", "##......", "##......", "######..", "######..",
          "##......", "##......", "##......", "########", "########"],
    "R": ["#######.", "########", "##....##", "##....##", "##....##", "#######.",
          "######..", "##..##..", "##...##.", "##....##", "##....##"],
}

# Drips under the word: (letter index, column inside the doubled letter, length).
DRIPS = [(0, 5, 4), (2, 3, 6), (3, 11, 3), (6, 2, 5), (8, 12, 3), (10, 4, 7), (11, 13, 4)]


def logo_mask(word="GLOOMCATCHER"):
    gap = 2
    glyphs = [LETTERS[ch] for ch in word]
    widths = [len(g[0]) * 2 for g in glyphs]
    w = sum(widths) + gap * (len(glyphs) - 1)
    h = 22 + 9
    mask = Image.new("L", (w, h), 0)
    px = mask.load()
    x0 = 0
    starts = []
    for g, gw in zip(glyphs, widths):
        starts.append(x0)
        for y, row in enumerate(g):
            for x, ch in enumerate(row):
                if ch == "#":
                    for oy in (0, 1):
                        for ox in (0, 1):
                            px[x0 + 2 * x + ox, 2 * y + oy] = 255
        x0 += gw + gap
    for i, col, length in DRIPS:
        x = starts[i] + col
        for y in range(22, 22 + length):
            px[x, y] = 255
            if y < 22 + length - 2:
                px[x + 1, y] = 255
        px[x, 22 + length] = 255    # the drop at the end
        px[x + 1, 22 + length - 1] = 255
    return mask, starts


def ring(mask):
    """Texels next to the mask (8 neighbours) that are not in it."""
    w, h = mask.size
    src = mask.load()
    out = Image.new("L", (w, h), 0)
    dst = out.load()
    for y in range(h):
        for x in range(w):
            if src[x, y]:
                continue
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < w and 0 <= ny < h and src[nx, ny]:
                        dst[x, y] = 255
    return out


def grow(mask, pad):
    out = Image.new("L", (mask.width + 2 * pad, mask.height + 2 * pad), 0)
    out.paste(mask, (pad, pad))
    return out


def title_logo():
    """The word GLOOMCATCHER in ghost white fading to cyan, a cyan rim, an
    ink outline and a drop shadow, with drips; the two O of GLOOM look
    sideways like a pair of ghost eyes. Below it a small amber subtitle."""
    word, starts = logo_mask()
    pad = 4
    fill = grow(word, pad)
    rim = ring(fill)
    both = fill.copy()
    both.paste(255, mask=rim)
    outline = ring(both)
    w, h = fill.size
    img = Image.new("RGBA", (256, 64), rgba("clear"))
    ox = (256 - w) // 2
    oy = 2
    layer = Image.new("RGBA", (w, h), rgba("clear"))
    lp = layer.load()
    fp, rp, op = fill.load(), rim.load(), outline.load()
    ghost, cyan = rgba("ghost"), rgba("cyan")
    for y in range(h):
        t = max(0.0, min(1.0, (y - pad - 6) / 18.0))
        c = tuple(int(ghost[i] + (cyan[i] - ghost[i]) * t) for i in range(3)) + (255,)
        for x in range(w):
            if fp[x, y]:
                lp[x, y] = c
            elif rp[x, y]:
                lp[x, y] = rgba("cyan_dk")
            elif op[x, y]:
                lp[x, y] = rgba("ink")
    # A lit top edge on every stroke.
    for y in range(1, h):
        for x in range(w):
            if fp[x, y] and not fp[x, y - 1]:
                lp[x, y] = rgba("white")
    # The two O of GLOOM are a pair of ghost eyes looking sideways: white
    # eyeballs filling the holes, dark pupils to the right with a glint.
    for i in (2, 3):
        x0 = pad + starts[i]
        for y in range(pad + 4, pad + 18):
            for x in range(x0 + 4, x0 + 12):
                lp[x, y] = rgba("ghost")
        for y in range(pad + 7, pad + 14):
            for x in range(x0 + 8, x0 + 12):
                lp[x, y] = rgba("night")
        lp[x0 + 9, pad + 8] = rgba("cyan")
    # Drop shadow: the whole shape, two texels down and right, in deep violet.
    silhouette = both.copy()
    silhouette.paste(255, mask=outline)
    img.paste(Image.new("RGBA", (w, h), (30, 10, 54, 255)), (ox + 2, oy + 2), silhouette)
    img.alpha_composite(layer, (ox, oy))
    draw_text_centred(img, 128, 48, "a ghost in the machine", 12, "amber", shadow="ink")
    return img


def small_ghost():
    """The mascot at 16 x 16, for pages (the same ghost as the sprite)."""
    from module1 import ghost_frames
    return ghost_frames()[0]


# --- text pages -------------------------------------------------------------

def heading(text, w=None):
    """A heading in bold amber with a green trace underline, on clear."""
    size = 16
    tw = text_width(text, size, bold=True)
    w = w or (tw + 17) // 2 * 2     # even, so a centred sprite lands on whole texels
    img = Image.new("RGBA", (w, 24), rgba("clear"))
    x = (w - tw) // 2
    draw_text(img, (x, 0), text, size, "amber", bold=True, shadow="ink")
    d = ImageDraw.Draw(img)
    d.line((x - 4, 21, x + tw + 3, 21), fill=rgba("green"))
    d.line((x - 4, 22, x + tw + 3, 22), fill=rgba("ink"))
    for px_ in (x - 6, x + tw + 5):
        d.rectangle((px_ - 1, 20, px_ + 1, 22), fill=rgba("amber"))
    return img


def leader_lines(img, rows, x, y, name_cols, total_cols, line_h=13,
                 name_colour="amber", value_colour="ghost"):
    """Two columns joined by dotted leaders, in Terminus 12 (6 texels a
    character): 'name ....... value'."""
    for name, value in rows:
        if name is None:
            draw_text(img, (x + 12, y), value, 12, "cyan", shadow="ink")
            y += line_h
            continue
        dots = max(2, total_cols - len(name) - len(value) - 2)
        draw_text(img, (x, y), name, 12, name_colour, shadow="ink")
        draw_text(img, (x + 6 * (len(name) + 1), y), "." * dots, 12, "slate")
        draw_text(img, (x + 6 * (len(name) + 2 + dots), y), value, 12, value_colour, shadow="ink")
        y += line_h
    return y


def reading_panel(img, box):
    """A calm dark screen inset into the circuit board, for page text."""
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=(11, 14, 30, 255), outline=rgba("ink"))
    d.line((x0 + 1, y1, x1, y1), fill=rgba("slate"))
    d.line((x1, y0 + 1, x1, y1), fill=rgba("slate"))


def page(title, seed, panel_bottom):
    """A page: circuit board, heading on top, a reading panel from below the
    heading down to panel_bottom; the strip under it is left for buttons."""
    img = background(PAGE_W, PAGE_H, seed)
    reading_panel(img, (8, 30, PAGE_W - 9, panel_bottom))
    h = heading(title, PAGE_W)
    img.alpha_composite(h, (0, 4))
    return img


def credits_people():
    img = page("Credits", 11, 200)
    logo = title_logo().crop((0, 0, 256, 38))
    img.alpha_composite(logo, ((PAGE_W - 256) // 2, 34))
    draw_text_centred(img, PAGE_W // 2, 74, "A Quillmere game", 12, "ghost", shadow="ink")
    rows = [("Design", "the Quillmere team"),
            ("Programming", "the Quillmere team"),
            ("Art", "the Quillmere team"),
            ("Sound", "the Quillmere team"),
            ("Ghost wrangling", "the Quillmere team")]
    total = 44
    x = (PAGE_W - total * 6) // 2
    y = leader_lines(img, rows, x, 94, 16, total, line_h=14)
    draw_text_centred(img, PAGE_W // 2, y + 10, "Thanks for playing!", 12, "green", shadow="ink")
    g = small_ghost()
    img.alpha_composite(g, (PAGE_W // 2 + 66, y + 6))
    return img


LIBRARIES = [
    ("GLFW", "zlib License"),
    ("GLEW", "Modified BSD / MIT"),
    ("FreeType", "FreeType License (FTL)"),
    ("nlohmann/json", "MIT"),
    ("stb_image", "Public domain / MIT"),
    ("GLM", "MIT"),
    ("Dear ImGui", "MIT"),
    ("OpenAL Soft", "LGPL-2.0+"),
    ("libsndfile", "LGPL-2.1+"),
    ("mpg123", "LGPL-2.1"),
    ("Terminus TTF font", "SIL OFL 1.1"),
    (None, "(c) Dimitar Zhekov, Tilman Blumenbach"),
]


def credits_copyright():
    img = page("Made With", 13, 210)
    total = 48
    x = (PAGE_W - total * 6) // 2
    y = leader_lines(img, LIBRARIES, x, 36, 18, total, line_h=13)
    draw_text_centred(img, PAGE_W // 2, y + 3, "Each (c) its authors, used under its licence.", 12,
                      "steel_hi", shadow="ink")
    return img


def how_to_play():
    """The page and its reading panel; the game writes the words over it
    (words.py), so they name the keys the player has bound."""
    return page("How to Play", 17, PAGE_H - 9)


def controls_page():
    """The Controls page: heading and panel; the game writes the actions and
    their keys (src/menus/ControlsManagerComponent)."""
    return page("Controls", 23, 204)


def binding_cell(w, h=16):
    """A key or pad cell of the Controls page: a dark inset with a bevel; the
    game writes the bound key's name over it."""
    img = Image.new("RGBA", (w, h), rgba("clear"))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), fill=(11, 14, 30, 255), outline=rgba("ink"))
    d.line((1, 1, w - 2, 1), fill=rgba("slate"))
    d.line((1, h - 2, w - 2, h - 2), fill=rgba("steel_lo"))
    return img


def quit_question():
    """The quit confirmation's question, on clear, with a worried ghost."""
    img = Image.new("RGBA", (192, 48), rgba("clear"))
    draw_text_centred(img, 96, 4, "Quit Gloomcatcher?", 16, "ghost", bold=True, shadow="ink")
    draw_text_centred(img, 96 + 10, 28, "The ghost will wait.", 12, "cyan", shadow="ink")
    img.alpha_composite(small_ghost(), (18, 26))
    return img


def main():
    save_png(title_logo(), "Title_Gloomcatcher.png")
    save_png(background(PAGE_W, PAGE_H, 3), "MenuBackground.png")
    save_png(background(192, 112, 5), "DialogBackground.png")
    for name, label, accent in BUTTONS:
        save_png(button(label, accent), name)
    for name, text in (("Heading_Paused.png", "Paused"), ("Heading_Options.png", "Options"),
                       ("Heading_Sound.png", "Sound")):
        save_png(heading(text), name)
    save_png(slider_label("Volume"), "Label_Volume.png")
    save_png(slider_track(), "Slider_Track.png")
    save_png(slider_knob(), "Slider_Knob.png")
    save_png(credits_people(), "Credits_People.png")
    save_png(credits_copyright(), "Credits_Copyright.png")
    save_png(how_to_play(), "HowToPlay_Page.png")
    save_png(controls_page(), "Controls_Page.png")
    for name, w in CONTROLS_CELLS:
        save_png(binding_cell(w), name)
    save_png(quit_question(), "QuitConfirm_Question.png")


if __name__ == "__main__":
    main()
