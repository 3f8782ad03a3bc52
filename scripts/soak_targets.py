#!/usr/bin/python3
"""Screen places for the soak's random input, from the scene file.

Prints one line per target, "kind name x0 y0 x1 y1" (pixels, origin top
left) for windows, and "kind name x y hw hh" (centre and half-size of the
collider) for buttons and batteries in windows whose camera stands still:
    window <name> x0 y0 x1 y1
    button <entity> x y hw hh
A window's centre is its start position, its half-height windowScale (as a
fraction of the screen), its width from windowRatio; its camera shows
orthographicSize world units above and below the centre.
Usage: soak_targets.py SCENE WIDTH HEIGHT
"""
import json
import sys


def main():
    scene = json.load(open(sys.argv[1]))
    width, height = int(sys.argv[2]), int(sys.argv[3])
    by_id = {}
    positions = {}
    found = []

    def walk(entities, parent_pos):
        for e in entities:
            p = e.get("Transform", {}).get("position", {})
            pos = (parent_pos[0] + p.get("x", 0.0), parent_pos[1] + p.get("y", 0.0))
            by_id[e.get("ReferenceID")] = e
            positions[id(e)] = pos
            found.append(e)
            walk(e.get("Children", []), pos)

    walk(scene.get("Entities", []), (0.0, 0.0))

    windows = []
    for e in found:
        for c in e.get("Components", []):
            if c.get("componentName") != "WindowComponent":
                continue
            ratio = c.get("windowRatio", {"x": 1, "y": 1})
            scale = c.get("windowScale", 0.5)
            start = c.get("windowStartPosition", {"x": 0, "y": 0})
            half_h = scale * height / 2
            half_w = ratio["x"] / ratio["y"] * scale * height / 2
            cx = (start["x"] + 1) / 2 * width
            cy = (1 - start["y"]) / 2 * height
            rect = (cx - half_w, cy - half_h, cx + half_w, cy + half_h)
            print("window %s %d %d %d %d" % ((c["windowName"],) + tuple(int(v) for v in rect)))
            camera = by_id.get(c.get("cameraEntityID"))
            if camera is not None and c.get("isCameraStatic"):
                windows.append((c["windowName"], rect, positions[id(camera)], c.get("orthographicSize", 5.0)))

    clickable = ("ButtonComponent", "BatteryComponent", "BatterySlot", "EMPButtonComponent")
    for e in found:
        names = [c.get("componentName", "") for c in e.get("Components", [])]
        if not any(n in clickable for n in names):
            continue
        wx, wy = positions[id(e)]
        for name, (x0, y0, x1, y1), (camx, camy), ortho in windows:
            px_per_unit = (y1 - y0) / (2 * ortho)
            x = (x0 + x1) / 2 + (wx - camx) * px_per_unit
            y = (y0 + y1) / 2 - (wy - camy) * px_per_unit
            if x0 <= x <= x1 and y0 <= y <= y1:
                size = {"x": 1.0, "y": 1.0}
                for c in e.get("Components", []):
                    size = c.get("size", size)
                print("button %s %d %d %d %d" % (e["EntityName"].replace(" ", "_"), x, y,
                                                 size["x"] * px_per_unit / 2 + 1, size["y"] * px_per_unit / 2 + 1))
                break


if __name__ == "__main__":
    main()
