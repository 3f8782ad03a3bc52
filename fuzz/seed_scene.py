#!/usr/bin/python3
"""Writes scene fuzz seeds from the shipped scene into a folder: every small
entity (with its children) as a scene of its own, a few of each kind of
component mix, so the fuzzer starts from every component's real data."""
import json
import os
import sys

scene_path, out = sys.argv[1], sys.argv[2]
limit = int(sys.argv[3]) if len(sys.argv) > 3 else 8192
os.makedirs(out, exist_ok=True)
scene = json.load(open(scene_path, encoding='utf-8'))
seen = {}


def visit(entity):
    text = json.dumps({'SceneName': 'Seed', 'Entities': [entity]}, separators=(',', ':'))
    mix = tuple(sorted(c.get('componentName', '') for c in entity.get('Components', []) if isinstance(c, dict)))
    if len(text) <= limit and seen.get(mix, 0) < 3:
        seen[mix] = seen.get(mix, 0) + 1
        with open(os.path.join(out, 'shipped-%03d.json' % sum(seen.values())), 'w', encoding='utf-8') as f:
            f.write(text)
    for child in entity.get('Children', []):
        visit(child)


for root in scene.get('Entities', []):
    visit(root)
print(sum(seen.values()), 'seeds from', scene_path)
