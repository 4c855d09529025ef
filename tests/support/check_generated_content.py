#!/usr/bin/env python3
"""Fails when the content the generators write is not what the content folder holds.

    check_generated_content.py SOURCE_ROOT [CONTENT_DIR]

Runs every generator into a scratch folder and compares file by file with CONTENT_DIR (the
source tree's content/ by default). A generated file that differs, that the content folder
lacks, or a file that says it is generated but no generator writes any more, is named with
the generator to run; a hand edit to a generated file would otherwise vanish at the next run.
"""
import filecmp
import os
import subprocess
import sys
import tempfile

GENERATORS = ["tools/scenes/make_stages.py", "tools/characters/make_characters.py"]
GENERATED_MARK = "// Made by tools/"


def generate(source_root, scratch):
    """Runs each generator into scratch; returns {relative path: generator}."""
    written = {}
    for generator in GENERATORS:
        before = set(files_under(scratch))
        result = subprocess.run([sys.executable, os.path.join(source_root, generator), scratch],
                                capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit("%s failed (exit %d):\n%s" % (generator, result.returncode, result.stderr))
        for path in set(files_under(scratch)) - before:
            written[path] = generator
    return written


def files_under(folder):
    for parent, _, names in os.walk(folder):
        for name in names:
            yield os.path.relpath(os.path.join(parent, name), folder).replace(os.sep, "/")


def claims_generated(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.readline().startswith(GENERATED_MARK)


def problems(written, scratch, content):
    for path, generator in sorted(written.items()):
        kept = os.path.join(content, path)
        if not os.path.isfile(kept):
            yield "content/%s: missing; run %s" % (path, generator)
        elif not filecmp.cmp(os.path.join(scratch, path), kept, shallow=False):
            yield "content/%s: differs from what %s writes; edit the script and run it" % (
                path, generator)
    for path in sorted(set(files_under(content)) - set(written)):
        if claims_generated(os.path.join(content, path)):
            yield "content/%s: says it is generated, but no generator writes it" % path


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    source_root = os.path.abspath(sys.argv[1])
    content = os.path.abspath(sys.argv[2]) if len(sys.argv) == 3 else os.path.join(
        source_root, "content")
    with tempfile.TemporaryDirectory(prefix="torvane-generated-") as scratch:
        written = generate(source_root, scratch)
        found = list(problems(written, scratch, content))
    if not written:
        sys.exit("the generators wrote nothing")
    for line in found:
        print(line)
    if found:
        sys.exit(1)
    print("%d generated files match the content folder" % len(written))


if __name__ == "__main__":
    main()
