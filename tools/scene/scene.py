"""The scene's building blocks: entities, components and reference IDs.

Entities are plain dicts in the scene file's own format. Every entity gets a
unique ReferenceID when it is made; other entities are named by a `Ref` to a
key given at creation, resolved when the file is written, so an entity can
refer to one declared later. Nothing here knows about menus or levels.
"""


class Ref:
    """A reference to the entity made with this key, resolved on writing."""

    def __init__(self, key):
        self.key = key


class Scene:
    def __init__(self, name):
        self.name = name
        self.roots = []
        self._next_id = 1
        self._ids = {}        # key -> ReferenceID
        self._used = set()

    def new_id(self, key=None):
        rid = self._next_id
        self._next_id += 1
        if key is not None:
            if key in self._ids:
                raise ValueError("entity key %r is used twice" % key)
            self._ids[key] = rid
        self._used.add(rid)
        return rid

    def entity(self, name, key=None, pos=(0, 0, 0), scale=(1, 1, 1), rotation=0.0,
               components=(), children=(), active=True, world_space=True):
        """An entity object; `key` lets others refer to it with Ref(key)."""
        e = {
            "ReferenceID": self.new_id(key),
            "EntityName": name,
            "ActiveSelf": active,
            "ParentActiveInHierarachy": True,
            "IsWorldSpace": world_space,
            "Transform": {
                "position": vec3(pos),
                "rotation": float(rotation),
                "scale": vec3(scale),
            },
            "Components": list(components),
            "Children": list(children),
        }
        return e

    def add_root(self, entity):
        self.roots.append(entity)
        return entity

    def resolve(self, value):
        if isinstance(value, Ref):
            if value.key not in self._ids:
                raise KeyError("reference to unknown entity key %r" % value.key)
            return self._ids[value.key]
        if isinstance(value, dict):
            return {k: self.resolve(v) for k, v in value.items()}
        if isinstance(value, list):
            return [self.resolve(v) for v in value]
        return value

    def document(self):
        doc = {"SceneName": self.name, "Entities": self.resolve(self.roots)}
        check_unique_ids(doc["Entities"])
        return doc


def check_unique_ids(entities):
    seen = set()

    def walk(e):
        rid = e["ReferenceID"]
        if rid in seen:
            raise ValueError("ReferenceID %d is used twice" % rid)
        seen.add(rid)
        for child in e["Children"]:
            walk(child)

    for e in entities:
        walk(e)


def vec2(v):
    return {"x": float(v[0]), "y": float(v[1])}


def vec3(v):
    return {"x": float(v[0]), "y": float(v[1]), "z": float(v[2])}


# --- components ---------------------------------------------------------------

PIXELS_PER_UNIT = 16  # the game's one pixel scale: 16 px tiles are one unit


def sprite(filename, pixels_per_unit=PIXELS_PER_UNIT, alpha=None, uv_min=None, uv_max=None, color=None):
    c = {"componentName": "SpriteComponent", "enabled": True, "filename": filename}
    if uv_min is not None:
        c["min"] = vec2(uv_min)
    if uv_max is not None:
        c["max"] = vec2(uv_max)
    if color is not None:
        c["color"] = vec3(color)
    if alpha is not None:
        c["alpha"] = float(alpha)
    c["pixelsPerUnit"] = float(pixels_per_unit)
    return c


def camera(orthographic_size=None):
    c = {"componentName": "CameraComponent", "enabled": True}
    if orthographic_size is not None:
        c["orthographicSize"] = float(orthographic_size)
    return c


SCREEN_TEXELS_HIGH = 360  # texels over the height of a 16:9 screen (windows.py)


def window_texels(ratio, scale):
    """The content's size in texels that `ratio` and `scale` give on the 16:9
    screen, or None when that is not whole texels."""
    high = scale * SCREEN_TEXELS_HIGH
    wide = high * ratio[0] / ratio[1]
    if abs(high - round(high)) > 0.05 or abs(wide - round(wide)) > 0.05:
        return None
    return (round(wide), round(high))


def window(name, camera_ref, ratio, scale, orthographic_size, start, open_at_load,
           static_camera, closeable, draggable=True, cracked=False, layout_place=None):
    """`layout_place`: the place of the game's screen layout the window starts
    at on any screen shape (src/windows/ScreenLayout.h); `start` is where it
    stands on the 16:9 screen, read by builds that have no layout."""
    c = {
        "componentName": "WindowComponent",
        "enabled": True,
        "windowName": name,
        "isEnabled": open_at_load,
        "isCameraStatic": static_camera,
        "isDraggable": draggable,
        "isCloseable": closeable,
        "windowRatio": vec2(ratio),
        "windowScale": float(scale),
        "orthographicSize": float(orthographic_size),
        "cameraEntityID": camera_ref,
        "windowStartPosition": vec2(start),
        "isCrackedWindow": cracked,
    }
    texels = window_texels(ratio, scale)
    if texels:
        c["windowTexels"] = vec2(texels)
    if layout_place:
        c["layoutPlace"] = layout_place
    return c


def collider(size, center=None, trigger=False):
    """A box collider ("ColliderComponent"); size and center in the entity's units."""
    c = {"componentName": "ColliderComponent", "enabled": True, "isTrigger": trigger}
    if center is not None:
        c["center"] = vec2(center)
    c["size"] = vec2(size)
    return c


def button():
    """Hover and click sounds; the click action is wired by a menu component."""
    return {"componentName": "ButtonComponent", "enabled": True}
