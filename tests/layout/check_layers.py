#!/usr/bin/python3
"""Fails when a folder of src/ includes a folder above it.

The folders are layers, lowest first. A file may include its own folder and
any folder below it; an include upwards is what lets two folders end up in a
cycle, so it is refused here, naming the file and the line.
"""
import os
import re
import sys

LAYERS = [
    "base",      # log, frame clock and flags, data folder, the input/clock seam
    "ecs",       # entities, components, the registry, scenes
    "render",    # the GPU layer, cameras, sprites, tile maps, text, effects
    "display",   # the main window, desktop capture, the main render target
    "audio",     # the audio engine, sounds, audio components
    "physics",   # input state, colliders, bodies, buttons, movement
    "windows",   # the fake desktop windows, their manager and actions
    "intro",     # the intro console and screen, the scene load
    "game",      # modules, ghosts, tools, batteries, pop-ups, end screens
    "menus",     # menu managers and the menu keys
    "app",       # start-up, the frame loop, the entry point
]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')


def main(root):
    rank = {name: i for i, name in enumerate(LAYERS)}
    problems = []
    for folder in sorted(os.listdir(root)):
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        if folder not in rank:
            problems.append("src/%s is in no layer: add it to LAYERS in %s" % (folder, __file__))
            continue
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".cc", ".inl")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        m = INCLUDE.match(line)
                        if not m or m.group(1) not in rank or m.group(1) == folder:
                            continue
                        if rank[m.group(1)] > rank[folder]:
                            problems.append("%s:%d: %s includes %s, a layer above it" %
                                            (os.path.relpath(path, os.path.dirname(root)), number, folder,
                                             m.group(1)))
    for p in problems:
        print(p)
    print("%d folders in layers, %d upward includes" % (len(LAYERS), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "src"))
