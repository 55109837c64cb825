#!/usr/bin/env bash
# Runs the same random requests through two builds of the fee library (two
# extended backends, or two processors) and fails where their output differs.
# usage: compare_backends.sh REPLAY_A REPLAY_B SEED COUNT
# (a REPLAY may be a command with arguments, such as an emulator and a program)
set -euo pipefail
a=$($1 "$3" "$4" | md5sum)
b=$($2 "$3" "$4" | md5sum)
if [ "$a" != "$b" ]; then
    diff <($1 "$3" "$4") <($2 "$3" "$4") | head -n 20
    echo "FAIL: the two builds differ" >&2
    exit 1
fi
echo "$4 calculations agree on both builds"
