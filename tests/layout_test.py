#!/usr/bin/env python3
"""The shape of the tree: no front end names a file in another front end's
folder, nothing under fee/, lots/ (the batch of lots) or common/ names a
front end, the build, the page
and the benchmarks name nothing under tests/, and every script configures the
project's builds through a CMake preset, not a `cmake -S . -B ...` line of its
own. Fails with each offending line.
usage: layout_test.py SOURCE_DIR"""
import os
import re
import sys

FRONT_ENDS = ("qt", "windows", "web", "cli")
SHARED = ("fee", "lots", "common")
# The build, the page and the benchmarks: what ships or measures, never tests.
NOT_TESTS = SHARED + FRONT_ENDS + ("bench", "cmake")
SKIPPED_DIRS = {"node_modules", "__pycache__"}


def files_under(root, folder):
    for directory, subdirectories, names in os.walk(os.path.join(root, folder)):
        subdirectories[:] = [d for d in subdirectories if d not in SKIPPED_DIRS]
        for name in names:
            path = os.path.join(directory, name)
            try:
                with open(path, encoding="utf-8") as f:
                    yield os.path.relpath(path, root), f.read().splitlines()
            except UnicodeDecodeError:
                continue  # an icon, a binary


def folder_path(folder):
    """A path that starts with the folder, as a file's name in it (not the end
    of a longer path such as common/windows/ or build-web/wasm/)."""
    return re.compile(r"(?<![\w/.@$-])%s/[\w.-]" % re.escape(folder))


def main():
    root = sys.argv[1]
    faults = []

    def check(folders, forbidden, why):
        for folder in folders:
            for path, lines in files_under(root, folder):
                for number, line in enumerate(lines, 1):
                    for other in forbidden(folder):
                        if folder_path(other).search(line):
                            faults.append("%s:%d: %s %s/: %s" % (path, number, why, other, line.strip()))

    check(FRONT_ENDS, lambda own: [f for f in FRONT_ENDS if f != own], "names another front end's folder")
    check(SHARED, lambda own: FRONT_ENDS, "points up to the front end")
    check(NOT_TESTS, lambda own: ["tests"], "reaches into")
    top = os.path.join(root, "CMakeLists.txt")
    with open(top, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if folder_path("tests").search(line):
                faults.append("CMakeLists.txt:%d: reaches into tests/: %s" % (number, line.strip()))

    own_configure = re.compile(r"\bcmake\s+(-G\s+\S+\s+)?-S\s+\.(\s|$)")
    for directory, subdirectories, names in os.walk(root):
        subdirectories[:] = [d for d in subdirectories
                             if d not in SKIPPED_DIRS and not d.startswith((".", "build", "dist"))]
        for name in names:
            if name.endswith(".sh"):
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        if own_configure.search(line):
                            faults.append("%s:%d: configures without a preset: %s"
                                          % (os.path.relpath(path, root), number, line.strip()))

    for fault in faults:
        print(fault)
    if faults:
        sys.exit("FAIL: %d lines break the tree's layers" % len(faults))
    print("the tree's layers hold")


main()
