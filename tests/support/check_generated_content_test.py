#!/usr/bin/env python3
"""Shows the generated-content check failing, naming the file, on a copy of the content
folder with one slip at a time: a hand edit, a lost file, a stale generated file.

    check_generated_content_test.py SOURCE_ROOT
"""
import os
import shutil
import subprocess
import sys
import tempfile


def hand_edit(content):
    with open(os.path.join(content, "templates", "hero.json"), "a", encoding="utf-8") as f:
        f.write(" ")


def lost_file(content):
    os.remove(os.path.join(content, "scenes", "11.Stage7.json"))


def stale_file(content):
    with open(os.path.join(content, "templates", "old_prop.json"), "w", encoding="utf-8") as f:
        f.write("// Made by tools/scenes/make_stages.py; edit the script, not this file.\n{}\n")


CASES = [
    (hand_edit, "content/templates/hero.json: differs from what "
                "tools/characters/make_characters.py writes"),
    (lost_file, "content/scenes/11.Stage7.json: missing; run tools/scenes/make_stages.py"),
    (stale_file, "content/templates/old_prop.json: says it is generated"),
]


def main():
    source_root = os.path.abspath(sys.argv[1])
    checker = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                           "check_generated_content.py")
    failures = 0
    for slip, expected in CASES:
        with tempfile.TemporaryDirectory(prefix="torvane-content-") as scratch:
            content = os.path.join(scratch, "content")
            shutil.copytree(os.path.join(source_root, "content"), content)
            slip(content)
            result = subprocess.run([sys.executable, checker, source_root, content],
                                    capture_output=True, text=True)
        lines = result.stdout.splitlines()
        if result.returncode == 0 or len(lines) != 1 or not lines[0].startswith(expected):
            print("%s: expected a failure saying '%s', got exit %d:\n%s" % (
                slip.__name__, expected, result.returncode, result.stdout + result.stderr))
            failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
