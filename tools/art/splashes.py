#!/usr/bin/python3
"""The intro's splash pictures and its loading throbber.

The intro draws each splash centred, 0.5 projection units wide with its own
aspect, which is about a seventh of the screen width (about 270 pixels on a
1920 x 1080 screen, 180 on 1280 x 720). So the splashes are drawn on a small
grid (128 texels wide) with big, simple shapes and Terminus 16 bold text, and
stored 4x with nearest filtering so they stay crisp however they are sampled.

Assets/Quillmere_WHITE.jpg   the studio's splash: a quill and the white
                             wordmark QUILLMERE on the dark intro colour.
                             JPEG, fixed quality 95, 4:4:4, no EXIF.
Assets/FMOD Logo White.png   the sound credit for the libraries the game
                             really uses: "Sound by OpenAL Soft + libsndfile"
                             with a speaker, our own drawing (no vendor logo;
                             the file keeps the name the intro loads).
Assets/TeamLogoWip.png       the team's emblem: a ghost caught in a hoop
                             with quill feathers, "the Quillmere team".
Assets/Throbber.png          a ring of eight lights fading behind a bright
                             one; the intro spins the picture.

The PNGs have a one-texel ink outline round every shape, so the white
credit also reads over a bright desktop. Transparent pixels of the PNGs carry the dark intro colour in their RGB, so
a drawing path that ignores alpha still shows a dark card, not garbage.
"""
from PIL import Image, ImageDraw

from pixart import (PAL, draw_text, draw_text_centred, fill_clear_rgb,
                    from_map, outlined, rgba, save_jpg, save_png, scaled,
                    text_width)

K = 4   # storage scale

QUILL = [
    "..........ow",
    ".........owc",
    "........owwo",
    ".......owwwo",
    "......owwcwo",
    ".....owwcwo.",
    ".....owcwwo.",
    "....owcwwo..",
    "....owcwwo..",
    "...owcwwo...",
    "...owcwwo...",
    "..owcwwo....",
    "..owcwo.....",
    "..ocwwo.....",
    ".ocwwo......",
    ".ocwo.......",
    ".owo........",
    ".oo.........",
    "oo..........",
    "o...........",
]
QUILL_KEY = {"o": (150, 160, 180, 255), "w": "white", "c": (200, 208, 224, 255)}


def studio():
    w, h = 128, 48
    img = Image.new("RGBA", (w, h), rgba("night"))
    quill = from_map(QUILL, QUILL_KEY)
    img.alpha_composite(quill, (10, 12))
    # The wordmark: letter-spaced bold capitals.
    x = 30
    for ch in "QUILLMERE":
        x += draw_text(img, (x, 14), ch, 16, "white", bold=True) + 2
    d = ImageDraw.Draw(img)
    d.line((30, 33, x - 3, 33), fill=rgba("white"))
    # An ink drop at the end of the line, from the quill.
    d.rectangle((x - 1, 32, x, 34), fill=rgba("white"))
    return img


SPEAKER = [
    "......oo....",
    ".....owo....",
    "....owwo..c.",
    "oooowwwo...c",
    "owwwwwwo.c.c",
    "owwwwwwo.c.c",
    "owwwwwwo.c.c",
    "owwwwwwo.c.c",
    "oooowwwo...c",
    "....owwo..c.",
    ".....owo....",
    "......oo....",
]


def sound_credit():
    w, h = 128, 64
    img = Image.new("RGBA", (w, h), rgba("clear"))
    spk = from_map(SPEAKER, {"o": (180, 190, 210, 255), "w": "white", "c": "white"})
    img.alpha_composite(scaled(spk, 1), (8, 26))
    draw_text(img, (26, 2), "Sound by", 12, "white")
    draw_text(img, (26, 16), "OpenAL Soft", 16, "white", bold=True)
    draw_text(img, (26, 34), "+ libsndfile", 16, "white", bold=True)
    d = ImageDraw.Draw(img)
    d.line((26, 54, 26 + text_width("+ libsndfile", 16, True), 54), fill=(180, 190, 210, 255))
    return outlined(img)


GHOST = [
    "....oooo....",
    "..ooccccoo..",
    ".occwwwwcco.",
    ".ocwwwwwwco.",
    "ocweewweewco",
    "ocwwwwwwwwco",
    "ocwwwmmwwwco",
    "ocwwwwwwwwco",
    "ocwcwwwcwwco",
    "occoccoccoco",
    ".oo.oo.oo.o.",
]
GHOST_KEY = {"o": "ink", "c": "cyan", "w": "ghost", "e": "night", "m": "cyan_dk"}
FEATHER = [
    ".o.",
    "oao",
    "oao",
    "oAo",
    "oao",
    ".o.",
    ".b.",
]


def team_logo():
    w, h = 128, 96
    img = Image.new("RGBA", (w, h), rgba("clear"))
    d = ImageDraw.Draw(img)
    cx, cy, r = 64, 30, 24
    # The web inside the hoop: eight spokes and two rings, in cyan.
    web = rgba("cyan_dk")
    for i in range(8):
        import math
        a = i * math.pi / 4
        d.line((cx, cy, cx + round(math.cos(a) * r), cy + round(math.sin(a) * r)), fill=web)
    for rr in (9, 17):
        d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), outline=web)
    # The hoop: amber with an ink ring on each side.
    d.ellipse((cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2), outline=rgba("ink"))
    d.ellipse((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), outline=rgba("amber"))
    d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=rgba("amber_hi"))
    d.ellipse((cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1), outline=rgba("ink"))
    # The caught ghost.
    ghost = scaled(from_map(GHOST, GHOST_KEY), 2)
    img.alpha_composite(ghost, (cx - ghost.width // 2, cy - ghost.height // 2))
    # Three quill feathers hanging from the hoop on amber strings.
    feather = scaled(from_map(FEATHER, {"o": "ink", "a": "ghost", "A": "cyan", "b": "amber"}), 2)
    for fx, top, length in ((cx - 14, cy + r - 5, 5), (cx, cy + r + 2, 3), (cx + 14, cy + r - 5, 5)):
        for y in range(top, top + length):
            img.putpixel((fx, y), rgba("amber"))
        img.alpha_composite(feather, (fx - 3, top + length))
    draw_text_centred(img, cx, 80, "the Quillmere team", 12, "white")
    return outlined(img)


def throbber():
    """Eight lights in a ring of a 16 x 16 grid: one ghost white, then cyan,
    fading to deep blue behind it."""
    img = Image.new("RGBA", (16, 16), rgba("clear"))
    spots = [(7, 1), (11, 3), (13, 7), (11, 11), (7, 13), (3, 11), (1, 7), (3, 3)]
    shades = ["ghost", "cyan", (54, 176, 214, 255), "cyan_dk", (20, 86, 120, 255),
              (18, 60, 92, 255), (16, 44, 72, 255), (14, 34, 58, 255)]
    for (x, y), c in zip(spots, shades):
        for dx in (0, 1):
            for dy in (0, 1):
                img.putpixel((x + dx, y + dy), rgba(c))
    return img


def main():
    save_jpg(scaled(studio(), K), "Quillmere_WHITE.jpg")
    save_png(fill_clear_rgb(scaled(sound_credit(), K)), "FMOD Logo White.png")
    save_png(fill_clear_rgb(scaled(team_logo(), K)), "TeamLogoWip.png")
    save_png(fill_clear_rgb(scaled(throbber(), K)), "Throbber.png")


if __name__ == "__main__":
    main()
