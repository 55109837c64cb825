#!/usr/bin/env bash
# Runs the same random requests through two builds of the fee library (two
# extended backends, or two processors) and fails where their output differs.
# usage: compare_backends.sh SEED COUNT REPLAY_A [ARG...] -- REPLAY_B [ARG...]
# (a replay is a program with its arguments, such as an emulator and a program;
# the seed and the count are appended to each)
set -euo pipefail
seed=$1
count=$2
shift 2
a=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    a+=("$1")
    shift
done
[ $# -gt 1 ] || { echo "usage: $0 SEED COUNT REPLAY_A [ARG...] -- REPLAY_B [ARG...]" >&2; exit 64; }
shift
b=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${a[@]}" "$seed" "$count" >"$work/a"
"${b[@]}" "$seed" "$count" >"$work/b"
if ! cmp -s "$work/a" "$work/b"; then
    diff "$work/a" "$work/b" | sed -n 1,20p
    echo "FAIL: the two builds differ" >&2
    exit 1
fi
echo "$count calculations agree on both builds"
