#!/usr/bin/python3
"""Writes fuzz/scene.dict: the scene's keys and component names, taken from
the readers in src/ and from the shipped scene, plus JSON punctuation."""
import glob
import json
import os
import re

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
keys, names = set(), set()
for path in glob.glob(os.path.join(root, 'src/**/*.[ch]*'), recursive=True):
    text = open(path, encoding='utf-8').read()
    keys.update(re.findall(r'(?:Read\w*|HasKey|Find)\(\s*\w+\s*,\s*"([^"\\]+)"', text))
    keys.update(re.findall(r'\.(?:at|find)\("([^"\\]+)"\)', text))
    names.update(re.findall(r'\bAdd<\w+>\(\s*"([^"]+)"', text))


def walk(value):
    if isinstance(value, dict):
        for key, inner in value.items():
            keys.add(key)
            walk(inner)
    elif isinstance(value, list):
        for inner in value:
            walk(inner)


walk(json.load(open(os.path.join(root, 'Assets/PrototypeScene.json'), encoding='utf-8')))
keys = {k for k in keys if re.fullmatch(r'[A-Za-z_][A-Za-z0-9_ ]*', k)}
lines = ['# Scene keys and component names (fuzz/make_scene_dict.py writes this file).']
lines += ['"\\"%s\\":"' % k for k in sorted(keys)]
lines += ['"\\"%s\\""' % n for n in sorted(names)]
lines += ['"true"', '"false"', '"null"', '"1e309"', '"-1"', '"4294967296"', '"[]"', '"{}"', '"[{"', '"}]"']
open(os.path.join(root, 'fuzz/scene.dict'), 'w').write('\n'.join(lines) + '\n')
