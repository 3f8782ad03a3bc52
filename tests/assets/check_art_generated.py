#!/usr/bin/python3
"""The committed pictures are the ones tools/art draws: runs every drawing
script of tools/art/build_all.sh (not the contact sheets) on a copy of
tools/ into an empty Assets/ folder beside it, and compares each picture it
writes, and the tile indices it writes beside the scripts, byte for byte with
the committed ones. Names every file that differs.

    check_art_generated.py SOURCE_DIR
"""
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile


def drawing_scripts(build_all):
    """The scripts of build_all.sh's loop, in its order."""
    with open(build_all) as f:
        text = f.read()
    loop = re.search(r"for script in ([^;]+);", text)
    return loop.group(1).split() if loop else []


def main():
    source = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    scripts = drawing_scripts(os.path.join(source, "tools", "art", "build_all.sh"))
    if not scripts:
        print("tools/art/build_all.sh names no drawing scripts")
        return 1
    with tempfile.TemporaryDirectory() as root:
        # The scripts write to the Assets/ folder beside their tools/ folder.
        shutil.copytree(os.path.join(source, "tools"), os.path.join(root, "tools"),
                        ignore=shutil.ignore_patterns("preview", "__pycache__"))
        os.mkdir(os.path.join(root, "Assets"))
        art = os.path.join(root, "tools", "art")
        before = {name: os.path.getmtime(os.path.join(art, name)) for name in os.listdir(art)}
        for script in scripts:
            run = subprocess.run([sys.executable, script], cwd=art, stdout=subprocess.DEVNULL)
            if run.returncode != 0:
                print("tools/art/%s failed (status %d)" % (script, run.returncode))
                return 1
        stale = []
        drawn = sorted(os.listdir(os.path.join(root, "Assets")))
        for name in drawn:
            committed = os.path.join(source, "Assets", name)
            if not os.path.exists(committed):
                stale.append("Assets/%s is drawn but not committed" % name)
            elif not filecmp.cmp(os.path.join(root, "Assets", name), committed, shallow=False):
                stale.append("Assets/%s differs from what tools/art draws" % name)
        for name in sorted(os.listdir(art)):
            path = os.path.join(art, name)
            rewritten = name not in before or os.path.getmtime(path) != before[name]
            if rewritten and os.path.isfile(path) and not name.endswith(".pyc"):
                committed = os.path.join(source, "tools", "art", name)
                if not os.path.exists(committed):
                    stale.append("tools/art/%s is written but not committed" % name)
                elif not filecmp.cmp(path, committed, shallow=False):
                    stale.append("tools/art/%s differs from what the scripts write" % name)
    if stale:
        print("\n".join(stale))
        print("regenerate with tools/art/build_all.sh and commit the pictures")
        return 1
    print("the %d pictures of tools/art are the committed ones" % len(drawn))
    return 0


if __name__ == "__main__":
    sys.exit(main())
