#!/usr/bin/python3
"""Writes the sprite animation clips into Assets/Animations/.

A clip is a JSON object: "FrameCount" and "KeyFrames", each key frame a
"FrameIndex" and a "Texture" (a picture in Assets/, named with its extension).
The frames are single-frame pictures drawn by tools/art/module1.py and
tools/art/markers.py.
The scene names a clip by its path from the game's folder, for example
"AnimationClip": "Assets/Animations/Hunter_Walk.json".

Run from the repository root:  /usr/bin/python3 tools/anim/make_clips.py
The output is the same bytes on every run.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "Assets")
OUT = os.path.join(ASSETS, "Animations")

# Clip name -> the pictures of its frames, in playing order.
CLIPS = {
    "Hunter_Walk": ["Hunter_Walk_%d.png" % i for i in range(4)],
    "Ghost_Float": ["Ghost_Float_%d.png" % i for i in range(2)],
    # Way-out markers (tools/art/markers.py): dim and bright frames, a pulse.
    "Marker_Door": ["Marker_Door_%d.png" % i for i in range(2)],
    "Marker_Exit": ["Marker_Exit_%d.png" % i for i in range(2)],
}


def clip_json(frames):
    clip = {
        "FrameCount": len(frames),
        "KeyFrames": [{"FrameIndex": i, "Texture": name} for i, name in enumerate(frames)],
    }
    return json.dumps(clip, indent=2) + "\n"


def main():
    missing = [name for frames in CLIPS.values() for name in frames
               if not os.path.isfile(os.path.join(ASSETS, name))]
    if missing:
        sys.exit("missing frame pictures (run tools/art/build_all.sh): " + ", ".join(missing))
    os.makedirs(OUT, exist_ok=True)
    for clip, frames in CLIPS.items():
        path = os.path.join(OUT, clip + ".json")
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(clip_json(frames))
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
