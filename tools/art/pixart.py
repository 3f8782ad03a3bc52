"""Shared pieces for the picture scripts: the palette, character maps,
nearest-neighbour scaling, crisp pixel text and deterministic saving.

Every picture script imports this module; run them with /usr/bin/python3
(the interpreter that has PIL)."""
import glob
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "Assets")
PREVIEW = os.path.join(REPO, "tools", "art", "preview")

# The game's palette: deep blue-black backgrounds, circuit green and amber
# accents, ghost white with a cyan rim, warning red. Every picture draws from
# these names so the colours stay consistent.
PAL = {
    "clear": (0, 0, 0, 0),
    "ink": (4, 6, 14, 255),          # outlines, near black
    "night": (9, 12, 26, 255),       # deepest background
    "deep": (15, 20, 42, 255),       # panel background
    "navy": (24, 32, 62, 255),       # raised panel
    "slate": (40, 52, 92, 255),      # panel edges
    "steel": (70, 88, 138, 255),     # window frame body
    "steel_hi": (150, 176, 226, 255),  # frame highlight
    "steel_lo": (38, 46, 80, 255),   # frame shadow
    "green_dk": (18, 84, 58, 255),
    "green": (52, 196, 112, 255),    # circuit green
    "green_hi": (156, 255, 188, 255),
    "amber_dk": (150, 88, 14, 255),
    "amber": (255, 176, 46, 255),
    "amber_hi": (255, 226, 140, 255),
    "ghost": (236, 244, 255, 255),   # ghost white
    "cyan": (84, 232, 255, 255),     # spirit rim
    "cyan_dk": (22, 118, 158, 255),
    "red_dk": (110, 14, 26, 255),
    "red": (226, 38, 48, 255),       # warning red
    "red_hi": (255, 124, 112, 255),
    "white": (255, 255, 255, 255),
    "dust": (86, 82, 74, 255),       # boot-sector dust
    "dust_hi": (128, 122, 108, 255),
    "shadow": (0, 0, 0, 110),        # translucent drop shadow
}


def rgba(name_or_colour):
    if isinstance(name_or_colour, str):
        return PAL[name_or_colour]
    c = tuple(name_or_colour)
    return c if len(c) == 4 else c + (255,)


def from_map(rows, key):
    """A character map to an RGBA image. key maps each character to a palette
    name or a colour; '.' and ' ' are transparent unless the key says else."""
    w = max(len(r) for r in rows)
    img = Image.new("RGBA", (w, len(rows)), PAL["clear"])
    px = img.load()
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in key:
                px[x, y] = rgba(key[ch])
            elif ch not in ". ":
                raise ValueError("character %r has no colour (row %d)" % (ch, y))
    return img


def scaled(img, k):
    """Nearest-neighbour upscale by an integer factor."""
    return img.resize((img.width * k, img.height * k), Image.NEAREST)


def recolour(img, mapping):
    """Swap exact colours: mapping from palette name/colour to palette name/colour."""
    out = img.copy()
    px = out.load()
    table = {rgba(a): rgba(b) for a, b in mapping.items()}
    for y in range(out.height):
        for x in range(out.width):
            c = px[x, y]
            if c in table:
                px[x, y] = table[c]
    return out


# --- text -----------------------------------------------------------------

def font_path():
    """Terminus TTF from Debian's fonts-terminus; the bold face if installed."""
    files = sorted(glob.glob("/usr/share/fonts/truetype/terminus/*.ttf"))
    if not files:
        sys.exit("Terminus TTF not found: apt-get install fonts-terminus")
    bold = [f for f in files if "bold" in os.path.basename(f).lower()]
    return (bold or files)[0]


_FONTS = {}


def font(size):
    if size not in _FONTS:
        _FONTS[size] = ImageFont.truetype(font_path(), size)
    return _FONTS[size]


def text_mask(text, size, bold=False):
    """A 1-bit coverage mask ("L", 0 or 255) of the text, tightly cropped
    horizontally, with the font's full line height (ascent + descent) so
    labels of one size share a baseline. Bold doubles every stroke one pixel
    to the right, the classic bitmap-font bold."""
    f = font(size)
    ascent, descent = f.getmetrics()
    w = int(f.getlength(text)) + 4
    h = ascent + descent
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    d.fontmode = "1"
    d.text((0, 0), text, font=f, fill=255)
    m = m.point(lambda v: 255 if v >= 128 else 0)
    if bold:
        shifted = Image.new("L", (w, h), 0)
        shifted.paste(m, (1, 0))
        m = ImageChops.lighter(m, shifted)
    box = m.getbbox()
    if box is None:
        return Image.new("L", (1, h), 0)
    return m.crop((box[0], 0, box[2], h))


def text_width(text, size, bold=False):
    return text_mask(text, size, bold).width


def draw_text(img, xy, text, size, colour, bold=False, shadow=None, outline=None):
    """Stamp crisp text onto img with its top-left at xy. shadow draws a copy
    one pixel down and right; outline draws a one-pixel ring (8 neighbours)."""
    m = text_mask(text, size, bold)
    x, y = xy
    if outline is not None:
        layer = Image.new("RGBA", m.size, rgba(outline))
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if dx or dy:
                    img.paste(layer, (x + dx, y + dy), m)
    if shadow is not None:
        img.paste(Image.new("RGBA", m.size, rgba(shadow)), (x + 1, y + 1), m)
    img.paste(Image.new("RGBA", m.size, rgba(colour)), (x, y), m)
    return m.width


def draw_text_centred(img, cx, y, text, size, colour, **kw):
    w = text_width(text, size, kw.get("bold", False))
    draw_text(img, (cx - w // 2, y), text, size, colour, **kw)


def ink_rows(size):
    """Rows of the line box (from its top) that glyphs without descenders
    cover, for centring labels vertically: (first, last)."""
    m = text_mask("HMWETA", size)
    box = m.getbbox()
    return box[1], box[3] - 1


# --- saving -----------------------------------------------------------------

def save_png(img, name, folder=None):
    """Deterministic PNG: no metadata chunks, fixed compression."""
    path = os.path.join(folder or ASSETS, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, format="PNG", optimize=False, compress_level=9)
    return path


def save_jpg(img, name):
    """Deterministic JPEG: fixed quality and subsampling, no EXIF."""
    path = os.path.join(ASSETS, name)
    img.convert("RGB").save(path, format="JPEG", quality=92, subsampling=0,
                            optimize=False, progressive=False)
    return path


def fill_clear_rgb(img, colour="night"):
    """Give fully transparent pixels a dark colour instead of black-zero, so a
    drawing path that ignores alpha still shows a dark, on-palette backdrop."""
    out = img.copy()
    px = out.load()
    r, g, b, _ = rgba(colour)
    for y in range(out.height):
        for x in range(out.width):
            if px[x, y][3] == 0:
                px[x, y] = (r, g, b, 0)
    return out


def outlined(img, colour="ink"):
    """A one-texel ring (8 neighbours) of colour around every opaque texel,
    so a light drawing also reads over a bright background."""
    w, h = img.size
    src = img.load()
    out = Image.new("RGBA", (w, h), PAL["clear"])
    dst = out.load()
    c = rgba(colour)
    for y in range(h):
        for x in range(w):
            if src[x, y][3]:
                continue
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < w and 0 <= ny < h and src[nx, ny][3] >= 128:
                        dst[x, y] = c
    out.alpha_composite(img)
    return out
