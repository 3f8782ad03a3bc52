#!/usr/bin/python3
"""The committed Assets/PrototypeScene.json is the one tools/scene/build_scene.py
writes: builds it into a temporary folder and compares the two byte for byte.
A stale scene names the first entity (depth first, in file order) that
differs, so whoever edited the JSON by hand or forgot to regenerate knows
where to look.

    check_scene_generated.py SOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile


def entity_label(entity, path):
    name = entity.get("EntityName", "New Entity")
    return "%s (ReferenceID %s, at %s)" % (json.dumps(name), entity.get("ReferenceID"), path)


def first_difference(committed, generated, path="Entities"):
    """The first entity of two lists that differs, as a sentence; None when
    the lists are equal."""
    for index in range(max(len(committed), len(generated))):
        where = "%s[%d]" % (path, index)
        if index >= len(committed):
            return "the generated scene has an entity the committed one lacks: " + entity_label(generated[index], where)
        if index >= len(generated):
            return "the committed scene has an entity the generated one lacks: " + entity_label(committed[index], where)
        a, b = committed[index], generated[index]
        if a == b:
            continue
        own_a = {k: v for k, v in a.items() if k != "Children"}
        own_b = {k: v for k, v in b.items() if k != "Children"}
        if own_a != own_b:
            keys = sorted(k for k in set(own_a) | set(own_b) if own_a.get(k) != own_b.get(k))
            return "entity %s differs in %s" % (entity_label(a, where), ", ".join(keys))
        deeper = first_difference(a.get("Children", []), b.get("Children", []), where + ".Children")
        if deeper:
            return deeper
    return None


def describe(committed_text, generated_text):
    try:
        committed = json.loads(committed_text)
    except ValueError as error:
        return "the committed scene is not JSON (%s)" % error
    generated = json.loads(generated_text)
    if not isinstance(committed, dict):
        return "the committed scene is not a JSON object"
    entities = first_difference(committed.get("Entities", []), generated.get("Entities", []))
    if entities:
        return entities
    others = sorted(k for k in set(committed) | set(generated) if k != "Entities" and committed.get(k) != generated.get(k))
    if others:
        return "the scene's %s differ" % ", ".join(others)
    return "the same entities, written differently (indentation, key order or line ends)"


def main():
    source = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    committed_path = os.path.join(source, "Assets", "PrototypeScene.json")
    with tempfile.TemporaryDirectory() as folder:
        generated_path = os.path.join(folder, "PrototypeScene.json")
        built = subprocess.run([sys.executable, os.path.join(source, "tools", "scene", "build_scene.py"),
                                "--output", generated_path])
        if built.returncode != 0:
            print("tools/scene/build_scene.py failed (status %d): the scene cannot be checked" % built.returncode)
            return 1
        with open(generated_path, "rb") as f:
            generated = f.read()
    with open(committed_path, "rb") as f:
        committed = f.read()
    if committed == generated:
        print("Assets/PrototypeScene.json is the generated scene")
        return 0
    print("Assets/PrototypeScene.json is stale: " + describe(committed.decode("utf-8", "replace"),
                                                              generated.decode("ascii")))
    print("regenerate it with /usr/bin/python3 tools/scene/build_scene.py and commit it")
    return 1


if __name__ == "__main__":
    sys.exit(main())
