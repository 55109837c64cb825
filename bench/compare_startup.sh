#!/usr/bin/env bash
# Starts a program and a reference window in turn, RUNS times each, on the
# display of the caller (bench/startup_probe.cpp, which only listens to the X
# server) and prints the medians and the ratios of the start-up to a mapped
# window, the resident memory once shown and its peak. A WRAPPER (wine)
# starts both alike.
# usage: bench/compare_startup.sh WORK_DIR RUNS PROGRAM REFERENCE [WRAPPER...]
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: $0 WORK_DIR RUNS PROGRAM REFERENCE [WRAPPER...]" >&2; exit 64; }
work=$1 runs=$2 program=$3 reference=$4
shift 4
cd "$(dirname "$0")/.."
c++ -O2 -std=c++20 bench/startup_probe.cpp -o "$work/startup_probe" -lX11

: >"$work/program.txt"
: >"$work/reference.txt"
"$work/startup_probe" 500 "$@" "$program" >/dev/null # warms the caches of both alike
"$work/startup_probe" 500 "$@" "$reference" >/dev/null
for _ in $(seq "$runs"); do
    "$work/startup_probe" 500 "$@" "$program" >>"$work/program.txt"
    "$work/startup_probe" 500 "$@" "$reference" >>"$work/reference.txt"
done

median() { cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
compare() {
    local what=$1 column=$2 unit=$3 a b
    a=$(median "$work/program.txt" "$column")
    b=$(median "$work/reference.txt" "$column")
    echo "$what: $(basename "$program") $a $unit, $(basename "$reference") $b $unit, ratio $(awk "BEGIN { printf \"%.2f\", $a / $b }")"
}
echo "runs: $runs each in turn, medians"
compare "start-up to window mapped" 1 ms
compare "resident memory once shown" 2 KiB
compare "peak resident memory" 3 KiB
