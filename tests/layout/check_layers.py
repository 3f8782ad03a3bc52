#!/usr/bin/python3
"""Fails when a folder of src/ includes a folder above it, or when the
build's table of layer libraries lets a layer use one above it.

The folders are layers, lowest first. A file may include its own folder and
any folder below it; an include upwards is what lets two folders end up in a
cycle, so it is refused here, naming the file and the line. The build makes
each folder a library that sees only the layers its row in GLOOM_LAYERS
(CMakeLists.txt) names; those rows must name lower layers only, and every
folder must have one.
"""
import os
import re
import sys

LAYERS = [
    "base",      # log, frame clock and flags, data folder, settings, change marks
    "platform",  # the window library's seam, input, the gamepad
    "ecs",       # entities, components, the registry, scenes
    "resources", # the assets loaded by name
    "render",    # the GPU layer, cameras, sprites, tile maps, text, effects
    "display",   # the main window, desktop capture, the main render target
    "audio",     # the audio engine, sounds, audio components
    "physics",   # colliders, bodies, buttons, cursor passes
    "windows",   # the fake desktop windows, their manager and actions
    "intro",     # the intro console and screen, the scene load
    "game",      # modules, ghosts and their haze, tools, batteries, pop-ups, the crack
    "menus",     # menu managers and the menu keys
    "app",       # start-up, the frame loop, the entry point
]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')
TABLE = re.compile(r'set\(GLOOM_LAYERS\s*(.*?)\)', re.S)
ROW = re.compile(r'"([a-z]+):([a-z ]*)"')


def check_build_table(cmake_path, rank):
    """Problems in the build's layer table, one line each."""
    try:
        text = open(cmake_path).read()
    except OSError as error:
        return ["cannot read %s: %s" % (cmake_path, error)]
    table = TABLE.search(text)
    if not table:
        return ["%s has no GLOOM_LAYERS table" % cmake_path]
    problems = []
    rows = ROW.findall(table.group(1))
    named = [layer for layer, _ in rows]
    if named != LAYERS:
        problems.append("%s: GLOOM_LAYERS lists %s, the layers are %s" % (cmake_path, named, LAYERS))
    for layer, uses in rows:
        for used in uses.split():
            if used not in rank or layer not in rank or rank[used] >= rank[layer]:
                problems.append("%s: layer %s uses %s, which is not below it" % (cmake_path, layer, used))
    return problems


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
    problems += check_build_table(os.path.join(os.path.dirname(os.path.abspath(root)), "CMakeLists.txt"), rank)
    for p in problems:
        print(p)
    print("%d folders in layers, %d upward includes" % (len(LAYERS), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "src"))
