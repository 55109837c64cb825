#!/usr/bin/env python3
"""Runs the page module's link (CMake's linker launcher) and records it: the
command with its response files spelled out, in the folder it ran in, for the
download that relinks the page; and the files and archive members that the
link took (wasm-ld's --trace), for the page's third-party notices.
usage: record_link.py COMMAND.txt TRACE.txt LINK_COMMAND..."""
import os
import shlex
import subprocess
import sys


def spelled_out(arguments):
    """The arguments with each @response-file replaced by what it holds."""
    out = []
    for argument in arguments:
        if argument.startswith("@") and os.path.isfile(argument[1:]):
            with open(argument[1:], encoding="utf-8") as f:
                out += shlex.split(f.read())
        else:
            out.append(argument)
    return out


def main():
    command_file, trace_file, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    link = subprocess.run(command + ["-Wl,--trace"], stdout=subprocess.PIPE, text=True)
    if link.returncode != 0:
        sys.stdout.write(link.stdout)
        sys.exit(link.returncode)
    with open(trace_file, "w", encoding="utf-8") as f:
        f.write(link.stdout)
    with open(command_file, "w", encoding="utf-8") as f:
        f.write(os.getcwd() + "\n" + shlex.join(spelled_out(command)) + "\n")


main()
