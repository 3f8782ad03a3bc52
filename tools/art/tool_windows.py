#!/usr/bin/python3
"""Pictures of the tool windows and of the tool pick-ups in the level.

All at pixelsPerUnit 16 unless noted. Offsets are in world units from the
panel's centre (+x right, +y up), for placing the separate light sprites.

EMF_Panel.png 160 x 96 (10 x 6 units): the detector's face with three lamp
  sockets at (-3, 1), (0, 1), (3, 1) for green, yellow, red, each labelled
  below in its lamp's colour: "CLEAR", "NEAR", "ZAP" (red: the ghost is in
  zapping range); a speaker grille below them. EMF_Light_Red.png, EMF_Light_Yellow.png,
  EMF_Light_Green.png 32 x 32 (2 x 2 units): the lit lamps, drawn over the
  sockets; the detector shows one at a time.
EMP_Panel.png 256 x 128 (16 x 8 units): the EMP unit. Put it centred on the
  EMP window's camera: the battery code draws the slot's battery at
  (camera + (5.75, -3)), about 1.28 units square, which is the battery
  socket's centre on this panel. The zap button's recess is at (-4, 0), the
  ready lamp's socket at (1.5, 2.5).
EMP_ZapButton.png 64 x 64 (4 x 4 units): the big zap button, for the
  recess. EMP_ReadyLight.png 32 x 32 (2 x 2 units): the lit ready lamp.
Inventory_Panel.png 240 x 64 (15 x 4 units): four battery places 3.75 units
  apart, as the inventory code spaces its battery pictures (x of battery n
  = (n - 1) x 3.75 - 34.9, y = -2.5): centre the panel at (-29.275, -2.5).
Pickup_EMF.png, Pickup_GZapper.png 16 x 16: the tool pick-ups in the level.
Goal_Core.png 32 x 32: the goal at the end of module 3, a caged kernel core.
"""
from PIL import Image, ImageDraw

from pixart import PAL, draw_text, draw_text_centred, from_map, rgba, save_png, scaled

UNIT = 16


def bevel_panel(w, h, face="navy"):
    """A device face: ink outline with cut corners, light top-left bevel,
    dark bottom-right, screws in the corners."""
    img = Image.new("RGBA", (w, h), rgba("clear"))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), fill=rgba(face), outline=rgba("ink"))
    d.line((1, 1, w - 2, 1), fill=rgba("steel_hi"))
    d.line((1, 1, 1, h - 2), fill=rgba("steel_hi"))
    d.line((2, h - 2, w - 2, h - 2), fill=rgba("steel_lo"))
    d.line((w - 2, 2, w - 2, h - 2), fill=rgba("steel_lo"))
    for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        img.putpixel((x, y), rgba("clear"))
    for x, y in ((4, 4), (w - 6, 4), (4, h - 6), (w - 6, h - 6)):
        d.rectangle((x, y, x + 1, y + 1), fill=rgba("slate"))
        img.putpixel((x, y), rgba("steel"))
    return img


def at(panel, ux, uy):
    """Texel centre of a point given in units from the panel's centre."""
    return panel.width // 2 + round(ux * UNIT), panel.height // 2 - round(uy * UNIT)


def socket(img, cx, cy, r):
    d = ImageDraw.Draw(img)
    d.ellipse((cx - r - 1, cy - r - 1, cx + r, cy + r), fill=rgba("ink"))
    d.ellipse((cx - r, cy - r, cx + r - 1, cy + r - 1), fill=(20, 24, 40, 255))
    d.arc((cx - r - 1, cy - r - 1, cx + r, cy + r), 200, 340, fill=rgba("steel_lo"))
    d.arc((cx - r - 1, cy - r - 1, cx + r, cy + r), 20, 160, fill=rgba("steel_hi"))


def lamp(colour, dark, light, size=32):
    """A lit round lamp with a glow ring, a bright core and a glint."""
    img = Image.new("RGBA", (size, size), rgba("clear"))
    d = ImageDraw.Draw(img)
    c = size // 2
    glow = rgba(colour)[:3] + (90,)
    d.ellipse((1, 1, size - 2, size - 2), fill=glow)
    d.ellipse((5, 5, size - 6, size - 6), fill=rgba("ink"))
    d.ellipse((6, 6, size - 7, size - 7), fill=rgba(dark))
    d.ellipse((8, 8, size - 9, size - 9), fill=rgba(colour))
    d.ellipse((11, 11, c + 2, c + 2), fill=rgba(light))
    d.rectangle((11, 11, 12, 12), fill=rgba("white"))
    return img


YELLOW = (250, 214, 40)
EMF_LAMPS = ((-3, "CLEAR", "green"), (0, "NEAR", YELLOW), (3, "ZAP", "red"))


def emf_panel():
    img = bevel_panel(160, 96)
    # High enough that a lit lamp's glow stays clear of it.
    draw_text_centred(img, 80, 4, "EMF", 14, "amber", bold=True, shadow="ink")
    for ux, label, colour in EMF_LAMPS:
        cx, cy = at(img, ux, 1)
        socket(img, cx, cy, 10)
        draw_text_centred(img, cx, cy + 14, label, 12, colour, shadow="ink")
    d = ImageDraw.Draw(img)
    # A speaker grille: the beeps come from here.
    for i in range(7):
        x = 52 + i * 8
        d.line((x, 66, x, 84), fill=rgba("ink"))
        d.line((x + 1, 66, x + 1, 84), fill=rgba("slate"))
    return img


def emp_panel():
    img = bevel_panel(256, 128)
    draw_text(img, (10, 5), "G-ZAPPER", 14, "amber", bold=True, shadow="ink")
    d = ImageDraw.Draw(img)
    lx, ly = at(img, 1.5, 2.5)
    sx, sy = at(img, 5.75, -3)
    bx, by = at(img, -4, 0)
    # Circuit traces from the battery bay to the ready lamp and on to the
    # button (the charge's path), routed clear of the labels and drawn first
    # so the parts sit on top.
    for pts in (((sx, sy - 14), (sx, ly + 16), (lx, ly + 16), (lx, ly + 11)),
                ((lx - 12, ly), (bx + 54, ly), (bx + 54, by), (bx + 39, by))):
        d.line(pts, fill=rgba("green_dk"))
        d.line([(x + 1, y + 1) for x, y in pts], fill=rgba("ink"))
    # The zap button's recess.
    d.rectangle((bx - 36, by - 36, bx + 35, by + 35), fill=rgba("ink"))
    d.rectangle((bx - 35, by - 35, bx + 34, by + 34), fill=(20, 24, 40, 255))
    for i in range(-35, 35, 6):                 # hazard stripes round it
        d.line((bx + i, by + 38, bx + i + 4, by + 38), fill=rgba("amber"))
        d.line((bx + i, by - 38, bx + i + 4, by - 38), fill=rgba("amber"))
    # The ready lamp socket and its label.
    socket(img, lx, ly, 10)
    draw_text(img, (lx + 14, ly - 6), "READY", 12, "steel_hi", shadow="ink")
    # The battery socket: a cell-shaped bay with contacts, just larger than
    # the battery the slot code draws there (about 13 x 18 texels of its
    # 20.5 x 20.5 picture are the cell), low enough to clear the panel edge.
    d.rectangle((sx - 9, sy - 13, sx + 8, sy + 12), fill=rgba("ink"))
    d.rectangle((sx - 8, sy - 12, sx + 7, sy + 11), fill=(14, 18, 32, 255))
    d.rectangle((sx - 2, sy - 12, sx + 1, sy - 11), fill=rgba("amber_dk"))
    d.rectangle((sx - 2, sy + 10, sx + 1, sy + 11), fill=rgba("steel"))
    draw_text(img, (sx - 56, sy - 6), "BATTERY", 12, "steel_hi", shadow="ink")
    return img


ZAP = [
    "......oooooo......",
    "....oorrrrrroo....",
    "...orrRRRRrrrro...",
    "..orRRRRRrrrrrro..",
    ".orRRRRrrrrrrrrro.",
    ".orRRrrrrrrrrrrro.",
    "orRRrrrrryyrrrrrro",
    "orRrrrrryyrrrrrrro",
    "orrrrrryyyyyrrrrro",
    "orrrrrrrryyrrrrrro",
    "orrrrrrryyrrrrrrdo",
    "orrrrrrryrrrrrrrdo",
    ".orrrrrrrrrrrrrdo.",
    ".orrrrrrrrrrrrddo.",
    "..orrrrrrrrrrddo..",
    "...odrrrrrrdddo...",
    "....ooddddddoo....",
    "......oooooo......",
]


def zap_button():
    base = from_map(ZAP, {"o": "ink", "r": "red", "R": "red_hi", "d": "red_dk", "y": "amber_hi"})
    img = Image.new("RGBA", (64, 64), rgba("clear"))
    big = scaled(base, 3)                    # 54 x 54, the bolt stays chunky
    img.alpha_composite(big, (5, 5))
    return img


def inventory_panel():
    img = bevel_panel(240, 64)
    d = ImageDraw.Draw(img)
    for n in range(4):
        cx = 120 + round(((n - 1.5) * 3.75) * UNIT)
        cy = 32
        d.rectangle((cx - 22, cy - 22, cx + 21, cy + 21), fill=rgba("ink"))
        d.rectangle((cx - 21, cy - 21, cx + 20, cy + 20), fill=(14, 18, 32, 255))
        d.line((cx - 21, cy + 20, cx + 20, cy + 20), fill=rgba("slate"))
        d.line((cx + 20, cy - 21, cx + 20, cy + 20), fill=rgba("slate"))
        draw_text(img, (cx - 19, cy - 20), str(n + 1), 12, "slate")
    return img


EMF_TOOL = [
    "................",
    "....oooooooo....",
    "...osSSSSSSso...",
    "...osrryyggso...",
    "...osrryyggso...",
    "...osssssssso...",
    "...osnnnnnnso...",
    "...osnGnnnnso...",
    "...osnnGnGnso...",
    "...osnnnnGnso...",
    "...osssssssso...",
    "....osssssso....",
    ".....ossssoo....",
    ".....ollllo.....",
    "......oooo......",
    "................",
]
GZAPPER_TOOL = [
    "................",
    "................",
    "...........oo...",
    "..........oyyo..",
    "..oooooooooyyo..",
    ".osSSSSSSSSsyo..",
    ".osrrrrrrsssso..",
    ".osrRRrrrsssoo..",
    ".oossssssssso...",
    "..ooooosllso....",
    "......osllso....",
    "......osllso....",
    "......osllso....",
    "......oooooo....",
    "................",
    "................",
]
TOOL_KEY = {"o": "ink", "s": "steel", "S": "steel_hi", "l": "steel_lo", "r": "red", "R": "red_hi",
            "y": "amber_hi", "g": "green", "G": "green_hi", "n": "night"}


def pickup(rows):
    """A tool lying on a faint green glow ring, so it reads as a pick-up."""
    img = Image.new("RGBA", (16, 16), rgba("clear"))
    d = ImageDraw.Draw(img)
    d.ellipse((1, 10, 14, 15), fill=rgba("green_dk")[:3] + (160,))
    img.alpha_composite(from_map(rows, TOOL_KEY))
    return img


CORE = [
    "................................",
    "..oooooooooooooooooooooooooooo..",
    "..oSssssssssssssssssssssssssso..",
    "..os.o...o...o....o...o...o.so..",
    "..os.o...o...o....o...o...o.so..",
    "..os.o...o.oooooooo.o...o...so..",
    "..os.o...ooRRRRRRRRoo...o...so..",
    "..os.o..oRRrrrrrrrrRRo..o...so..",
    "..os.o.oRrrraaaaaarrrRo.o...so..",
    "..os.o.oRrraaAAAAaarrRo.o...so..",
    "..os.ooRrraAAwwwwAAarrRoo...so..",
    "..os.ooRraAAwwwwwwAAarRoo...so..",
    "..os.ooRraAwwwwwwwwAarRoo...so..",
    "..os.ooRraAwwwwwwwwAarRoo...so..",
    "..os.ooRraAAwwwwwwAAarRoo...so..",
    "..os.ooRrraAAwwwwAAarrRoo...so..",
    "..os.o.oRrraAAAAAAarrRo.o...so..",
    "..os.o.oRrrraaaaaarrrRo.o...so..",
    "..os.o..oRRrrrrrrrrRRo..o...so..",
    "..os.o...ooRRRRRRRRoo...o...so..",
    "..os.o...o.oooooooo.o...o...so..",
    "..os.o...o...o....o...o...o.so..",
    "..os.o...o...o....o...o...o.so..",
    "..oSssssssssssssssssssssssssso..",
    "..oooooooooooooooooooooooooooo..",
    "...llllllllllllllllllllllllll...",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
]


def goal_core():
    img = from_map(CORE, {"o": "ink", "s": "steel", "S": "steel_hi", "l": (0, 0, 0, 110),
                          "R": "red_dk", "r": "red", "a": "amber", "A": "amber_hi", "w": "white"})
    return img


def main():
    save_png(emf_panel(), "EMF_Panel.png")
    save_png(lamp("red", "red_dk", "red_hi"), "EMF_Light_Red.png")
    save_png(lamp(YELLOW, (140, 110, 10), (255, 244, 160)), "EMF_Light_Yellow.png")
    save_png(lamp("green", "green_dk", "green_hi"), "EMF_Light_Green.png")
    save_png(emp_panel(), "EMP_Panel.png")
    save_png(zap_button(), "EMP_ZapButton.png")
    save_png(lamp("green", "green_dk", "green_hi"), "EMP_ReadyLight.png")
    save_png(inventory_panel(), "Inventory_Panel.png")
    save_png(pickup(EMF_TOOL), "Pickup_EMF.png")
    save_png(pickup(GZAPPER_TOOL), "Pickup_GZapper.png")
    save_png(goal_core(), "Goal_Core.png")


if __name__ == "__main__":
    main()
