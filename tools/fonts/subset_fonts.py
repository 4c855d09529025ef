#!/usr/bin/env python3
"""Cuts fonts down to the characters the game can show.

The characters are those of the game's own texts: every content file (scenes, templates,
their localised lines) and every game and engine source (texts made in code), plus the
printable ASCII and Latin-1 ranges and the common punctuation, so that numbers, scores and
names typed into content later still draw.

usage: subset_fonts.py --root SOURCE_DIR SOURCE:INDEX:OUTPUT...
SOURCE is a font file or collection, INDEX the face in a collection (0 for a single font).
"""

import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_FOLDERS = {"content": (".json",), "game": (".cpp", ".h"), "engine": (".cpp",)}
ALWAYS = [(0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x2030, 0x205E), (0x3000, 0x303F),
          (0xFF01, 0xFF5E), (0x30FB, 0x30FC)]


def game_characters(root):
    chars = set()
    for folder, endings in TEXT_FOLDERS.items():
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(endings):
                    continue
                with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                    chars.update(f.read())
    for first, last in ALWAYS:
        chars.update(chr(c) for c in range(first, last + 1))
    return {c for c in chars if c.isprintable() or c == " "}


def subset_one(source, index, output, text):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.font_number = index
    font = subset.load_font(source, options, lazy=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    temporary = output + ".part"
    subset.save_font(font, temporary, options)
    os.replace(temporary, output)  # never a half-written font where the game looks
    kept = len(TTFont(output)["cmap"].getBestCmap())
    print(f"subset_fonts: {os.path.basename(output)}: {kept} characters, "
          f"{os.path.getsize(source)} -> {os.path.getsize(output)} bytes")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("fonts", nargs="+")
    args = parser.parse_args()
    text = "".join(sorted(game_characters(args.root)))
    for spec in args.fonts:
        source, index, output = spec.split(":", 2)
        if not os.path.isfile(source):
            sys.exit(f"subset_fonts: {source}: no such font (scripts/setup installs it)")
        subset_one(source, int(index), output, text)


if __name__ == "__main__":
    main()
