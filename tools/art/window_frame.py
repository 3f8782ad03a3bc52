#!/usr/bin/python3
"""The fake desktop window's nine-slice frame and its close button.

Assets/WindowDecor_v2.png (256 x 128)
  The window manager maps this picture onto a 4 x 4 vertex grid whose inner
  ring sits on the window's content edge. The inner ring's texture
  coordinates are fixed in the engine:
      leftUV 0.03125   -> column 8 of 256      (left band: columns 0..7)
      rightUV 0.963125 -> column 246.56 of 256 (right band: 246.56..255)
      bottomUV 0.03906 -> 5 rows from the bottom (bottom band: rows 123..127)
      topUV 0.921875   -> 10 rows from the top   (title band: rows 0..9)
  (rows counted from the picture's top; the loader flips images, so v = 0 is
  the bottom row). The middle of every band is stretched along the window
  edge, so the bands only vary across their thickness; the centre is fully
  transparent because the window's own image is drawn underneath.

  256 x 128 keeps the texels roughly square on a 16:9 screen: the band
  thicknesses on screen come from the same fractions on both axes.

  The frame reads over any wallpaper: a near-black outline against bright
  desktops, a light bevel line against dark ones, and a translucent drop
  shadow on the right and bottom. The left band is only partly drawn (its
  outer five columns are clear) so the sides look as thin as the bottom.

Assets/Close.png, Close_Over.png, Close_Click.png (16 x 16)
  The title-bar close button in its normal, hovered and pressed states.
"""
from pixart import PAL, from_map, rgba, save_png
from PIL import Image

W, H = 256, 128
TITLE_ROWS = 10           # rows 0..9
FIRST_COL = 5             # outermost drawn column on the left
LAST_COL = 249            # outermost drawn column on the right
BOTTOM_ROW = 125          # outermost drawn row at the bottom
SHADOW = 2                # drop shadow width (right) and height (bottom)


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (255,)


def title_colour(x, y):
    """Title bar fill: a gradient in eight clean steps from circuit green on
    the left to deep navy on the right (no dithering: the middle of the band
    is stretched, which would smear a pattern), a lit top row and darker
    grooves, as on old title bars."""
    left, right = (28, 118, 84), (24, 36, 82)
    t = min(max((x - 8) / (245 - 8), 0.0), 1.0)
    c = lerp(left, right, min(int(t * 8), 7) / 7)
    if y == 2:
        c = tuple(min(255, int(v * 1.3) + 10) for v in c[:3]) + (255,)
    elif y in (4, 6):
        c = tuple(int(v * 0.7) for v in c[:3]) + (255,)
    return c


def build_frame():
    img = Image.new("RGBA", (W, H), PAL["clear"])
    px = img.load()
    ink, hi, body, lo = (PAL[k] for k in ("ink", "steel_hi", "steel", "steel_lo"))
    shadow = PAL["shadow"]

    # Drop shadow first: right of the right edge and below the bottom edge,
    # offset by two texels.
    for y in range(SHADOW, BOTTOM_ROW + SHADOW + 1):
        for x in range(LAST_COL + 1, LAST_COL + 1 + SHADOW):
            px[x, y] = shadow
    for x in range(FIRST_COL + SHADOW, LAST_COL + SHADOW + 1):
        for y in range(BOTTOM_ROW + 1, BOTTOM_ROW + 1 + SHADOW):
            px[x, y] = shadow

    # Title band, rows 0..9.
    for x in range(FIRST_COL, LAST_COL + 1):
        px[x, 0] = ink
        px[x, 1] = hi
        for y in range(2, 8):
            px[x, y] = title_colour(x, y)
        px[x, 8] = lo
        px[x, 9] = ink
    for y in range(0, TITLE_ROWS):
        px[FIRST_COL, y] = ink
        px[LAST_COL, y] = ink
    for y in range(1, 9):
        px[FIRST_COL + 1, y] = hi
        px[LAST_COL - 1, y] = lo
    px[LAST_COL - 1, 1] = hi

    # Sides, rows 10..122: outline, body, inner dark line.
    for y in range(TITLE_ROWS, BOTTOM_ROW + 1):
        px[FIRST_COL, y] = ink
        px[FIRST_COL + 1, y] = hi
        px[FIRST_COL + 2, y] = ink
        px[246, y] = ink          # inner line; the band starts inside it
        px[247, y] = body
        px[248, y] = lo
        px[LAST_COL, y] = ink

    # Bottom band: inner line, body, outline.
    for x in range(FIRST_COL, LAST_COL + 1):
        px[x, 123] = ink
        px[x, 124] = body
        px[x, BOTTOM_ROW] = ink
    px[FIRST_COL, 123] = ink
    px[FIRST_COL + 1, 123] = hi
    px[FIRST_COL + 1, 124] = hi
    px[FIRST_COL + 2, 124] = body
    px[247, 123] = body
    px[248, 123] = lo
    px[248, 124] = lo
    px[LAST_COL, 123] = ink
    px[LAST_COL, 124] = ink
    return img


# Close button. o outline, h highlight, b body, s shadow, x cross, d cross shadow.
CLOSE_MAP = [
    "oooooooooooooooo",
    "ohhhhhhhhhhhhhbo",
    "ohbbbbbbbbbbbbso",
    "ohbbbbbbbbbbbbso",
    "ohbbxxbbbbxxbbso",
    "ohbbxxxbbxxxdbso",
    "ohbbbxxxxxxdbbso",
    "ohbbbbxxxxdbbbso",
    "ohbbbbxxxxbbbbso",
    "ohbbbxxxxxxbbbso",
    "ohbbxxxdbxxxbbso",
    "ohbbxxdbbbxxdbso",
    "ohbbbdbbbbbdbbso",
    "ohbbbbbbbbbbbbso",
    "obssssssssssssso",
    "oooooooooooooooo",
]


def build_close(state):
    if state == "normal":
        key = {"o": "ink", "h": "steel_hi", "b": "steel", "s": "steel_lo",
               "x": "ghost", "d": "ink"}
        return from_map(CLOSE_MAP, key)
    if state == "over":
        key = {"o": "ink", "h": "red_hi", "b": "red", "s": "red_dk",
               "x": "white", "d": "red_dk"}
        return from_map(CLOSE_MAP, key)
    # Pressed: the bevel turns inside out and the cross sinks one texel.
    key = {"o": "ink", "h": "red_dk", "b": (176, 26, 38), "s": "red",
           "x": "ghost", "d": "red_dk"}
    flat = from_map(CLOSE_MAP, key)
    out = flat.copy()
    inner = flat.crop((2, 2, 13, 13))
    body = rgba((176, 26, 38))
    out.paste(Image.new("RGBA", (11, 11), body), (2, 2))
    out.paste(inner.crop((0, 0, 10, 10)), (3, 3))
    # Inverted bevel: dark top/left, light bottom/right.
    px = out.load()
    for i in range(1, 15):
        px[i, 1] = PAL["red_dk"]
        px[1, i] = PAL["red_dk"]
        px[i, 14] = PAL["red"]
        px[14, i] = PAL["red"]
    return out


def main():
    save_png(build_frame(), "WindowDecor_v2.png")
    save_png(build_close("normal"), "Close.png")
    save_png(build_close("over"), "Close_Over.png")
    save_png(build_close("click"), "Close_Click.png")


if __name__ == "__main__":
    main()
