#!/usr/bin/python3
"""Writes Assets/PrototypeScene.json from the compact descriptions beside it:
windows.py (the game windows and their cameras), menus.py (menu pages),
level.py (rooms as text maps). The output is the same on every run.

    /usr/bin/python3 tools/scene/build_scene.py [--output PATH]

--output writes the scene there instead (the test that the committed scene
is the generated one builds it into a temporary folder).
"""
import argparse
import json
import os

from batteries import add_tool_window_contents
from ghosts import add_detector_windows
from level import add_level, touch_counter
from menus import add_menus
from scene import Scene
from windows import add_windows

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUTPUT = os.path.join(REPO, "Assets", "PrototypeScene.json")


def build():
    scene = Scene("PrototypeScene")
    # Cameras and windows first: a window takes its camera as it is read.
    add_windows(scene, camera_children={"GameWindow": [touch_counter(scene)]})
    add_menus(scene)
    add_level(scene)
    add_tool_window_contents(scene)
    add_detector_windows(scene)
    return scene.document()


def main():
    parser = argparse.ArgumentParser(description="Writes the scene file.")
    parser.add_argument("--output", default=OUTPUT, help="where to write it (default: %(default)s)")
    args = parser.parse_args()
    text = json.dumps(build(), indent=1) + "\n"
    with open(args.output, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main()
