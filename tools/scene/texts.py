"""Words the game draws as text at run time (the TextComponent, the engine's
distance-field text, in the same Terminus the pictures use), placed the way
tools/art's draw_text places them, so they look as words drawn into a
picture do: a line box's top-left in texels, a one-texel ink shadow down and
right, bold as a second copy one texel right (the text draws both). Words in braces name bound
keys (BoundKeysTextComponent)."""
import os
import sys

from scene import PIXELS_PER_UNIT

sys.path.append(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art"))
from pixart import PAL, font  # noqa: E402  the pictures' font and colours

# The font is rasterised with a 128-pixel em; a text's world units per font
# pixel are 0.0008 x fontSize (src/render/text).
FONT_EM = 128
FONT_UNITS_PER_SIZE = 0.0008
TEXT_Z = 0.3


def font_size(px):
    """The fontSize that makes the em `px` texels high."""
    return px / PIXELS_PER_UNIT / FONT_EM / FONT_UNITS_PER_SIZE


def colour(name):
    r, g, b, a = PAL[name]
    return {"x": r / 255, "y": g / 255, "z": b / 255, "w": a / 255}


def text_component(words, px, colour_name, alignment=-1, shadow=None, bold=False):
    texel = 1 / PIXELS_PER_UNIT
    return {"componentName": "TextComponent", "enabled": True, "text": words, "fontSize": font_size(px),
            "color": colour(colour_name), "alignment": alignment,
            "shadowColor": colour(shadow) if shadow else {"x": 0.0, "y": 0.0, "z": 0.0, "w": 0.0},
            "shadowOffset": {"x": texel if shadow else 0.0, "y": -texel if shadow else 0.0},
            "boldOffset": texel if bold else 0.0, "drawnLast": True}


def origin_row(top, px):
    """The text's origin sits half an em above its baseline; the baseline is
    the line box's top plus the font's ascent."""
    ascent = font(px).getmetrics()[0]
    return top + ascent - px / 2


def words(scene, name, page_size, top_left, text, px, colour_name, bold=False, shadow="ink",
          alignment=-1, z=TEXT_Z, leader=None, max_width=None):
    """An entity with the text (and its shadow and bold copy, which the text
    draws itself). `top_left` is in texels from the page's top-left; with
    alignment 0 its x is the centre, with 1 the right end. `leader`: show
    that many characters less the words' length as dots instead of the
    words (the dots between a key and what it does). `max_width` (texels):
    words naming bound keys that come out wider are drawn smaller to fit."""
    x, top = top_left
    w, h = page_size
    at = ((x - w / 2) / PIXELS_PER_UNIT, (h / 2 - origin_row(top, px)) / PIXELS_PER_UNIT, z)
    components = []
    if "{" in text or leader is not None:
        components.append({"componentName": "BoundKeysTextComponent", "enabled": True, "text": text,
                           "leaderTo": int(leader or 0)})
        if max_width is not None and leader is None:
            components[-1]["maxWidth"] = max_width / PIXELS_PER_UNIT
    components.append(text_component(text, px, colour_name, alignment, shadow, bold))
    return scene.entity(name, pos=at, components=components)


__all__ = ["words", "font_size", "text_component"]
