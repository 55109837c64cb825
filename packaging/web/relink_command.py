#!/usr/bin/env python3
"""The page module's link as the relink download runs it: from the command
that web/record_link.py recorded, with the program's objects taken from
objects/ (copied there), MPFR from the download's own build (wasm-prefix/),
and the build's folders left out (a prefix map means nothing to a link).
Writes the command, to be run in the download's build/ folder.
usage: relink_command.py RECORDED_LINK.txt OBJECTS_DIR OUTPUT_COMMAND.txt"""
import os
import shlex
import shutil
import sys


def main():
    recorded, objects, output = sys.argv[1:4]
    with open(recorded, encoding="utf-8") as f:
        folder, command = f.read().splitlines()[:2]
    arguments = []
    for argument in shlex.split(command):
        path = os.path.join(folder, argument)
        if argument.startswith("-ffile-prefix-map="):
            continue
        if argument.endswith("/libmpfr.a"):
            arguments.append("wasm-prefix/lib/libmpfr.a")
        elif argument.endswith((".o", ".a")) and os.path.isfile(path):
            shutil.copyfile(path, os.path.join(objects, os.path.basename(argument)))
            arguments.append("../objects/" + os.path.basename(argument))
        else:
            arguments.append(argument)
    with open(output, "w", encoding="utf-8") as f:
        f.write(shlex.join(arguments) + "\n")


main()
