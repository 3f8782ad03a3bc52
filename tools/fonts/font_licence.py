#!/usr/bin/python3
"""Writes Assets/Fonts/ThaleahFat_TTF-LICENSE.txt: the notice for the game font.

The game's font file is Terminus TTF from Debian's fonts-terminus package,
copied unmodified by the build under the game's own file name. The SIL Open
Font License asks for its copyright notice and licence text beside every copy:
the notice comes from the font's own name table, the licence text from the
package's copyright file. Run from the repository root; the output is the same
on every run.
"""
import glob
import struct
import sys

FONT_GLOB = "/usr/share/fonts/truetype/terminus/TerminusTTF-*.ttf"
COPYRIGHT_FILE = "/usr/share/doc/fonts-terminus/copyright"
OUTPUT = "Assets/Fonts/ThaleahFat_TTF-LICENSE.txt"


def name_table(path):
    """The Windows-platform (3, 1) strings of a TrueType name table, by name id."""
    data = open(path, "rb").read()
    num_tables = struct.unpack(">H", data[4:6])[0]
    for i in range(num_tables):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        if tag != b"name":
            continue
        _, count, storage = struct.unpack(">HHH", data[offset:offset + 6])
        names = {}
        for r in range(count):
            platform, encoding, _, name_id, length, where = struct.unpack(
                ">HHHHHH", data[offset + 6 + 12 * r:offset + 18 + 12 * r])
            if platform == 3 and encoding == 1:
                start = offset + storage + where
                names[name_id] = data[start:start + length].decode("utf-16-be")
        return names
    sys.exit("no name table in " + path)


def ofl_text(path):
    """The 'License: OFL-1.1' paragraph of a Debian copyright file, unindented."""
    lines = open(path, encoding="utf-8").read().split("\n")
    # The stand-alone paragraph is the one followed by indented text.
    start = next(i for i, line in enumerate(lines[:-1])
                 if line == "License: OFL-1.1" and lines[i + 1].startswith(" "))
    out = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        out.append("" if line == " ." else line[1:])
    return "\n".join(out).strip("\n") + "\n"


def main():
    fonts = sorted(glob.glob(FONT_GLOB))
    if not fonts:
        sys.exit("fonts-terminus is not installed (bash scripts/deps.sh)")
    names = name_table(fonts[0])
    text = (
        "Assets/Fonts/ThaleahFat_TTF.ttf\n"
        "===============================\n\n"
        "The game's text font is " + names[4] + ", version " + names[5].split()[-1]
        + ", an unmodified copy of the file\n"
        + fonts[0] + " from Debian's fonts-terminus package,\n"
        "shipped under the game's own file name. Font notice from the file:\n\n"
        + names[0] + "\n\n"
        "It is distributed under the SIL Open Font License, Version 1.1:\n\n"
        + ofl_text(COPYRIGHT_FILE))
    with open(OUTPUT, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
