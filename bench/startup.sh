#!/usr/bin/env bash
# Start-up time and resident memory of the calculator against a bare Qt
# Widgets window with one label, both started on an Xvfb display, several
# times in turn; prints the medians and the ratios.
# usage: bench/startup.sh [RUNS]   (after the build: ./run.sh or ./test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
app=${ZHONGBIAOFEI:-build/zhongbiaofei}
[ -x "$app" ] || { echo "build the calculator first ($app)" >&2; exit 1; }

work=build-bench-startup
mkdir -p "$work"
# The reference window and the probe, built by this script.
c++ -O2 -std=c++20 -fPIC bench/bare_window.cpp -o "$work/bare_window" $(pkg-config --cflags --libs Qt6Widgets)
c++ -O2 -std=c++20 bench/startup_probe.cpp -o "$work/startup_probe" -lX11

source scripts/xvfb.sh
trap stop_xvfb EXIT
start_xvfb "$work"
export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="$PWD/$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

: >"$work/app.txt"
: >"$work/bare.txt"
for _ in $(seq "$runs"); do
    "$work/startup_probe" 500 "$app" >>"$work/app.txt"
    "$work/startup_probe" 500 "$work/bare_window" >>"$work/bare.txt"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
app_ms=$(cut -d' ' -f1 "$work/app.txt" | median)
bare_ms=$(cut -d' ' -f1 "$work/bare.txt" | median)
app_kib=$(cut -d' ' -f2 "$work/app.txt" | median)
bare_kib=$(cut -d' ' -f2 "$work/bare.txt" | median)
echo "runs: $runs each, medians"
echo "start-up to window mapped: zhongbiaofei ${app_ms} ms, bare window ${bare_ms} ms, ratio $(awk "BEGIN { printf \"%.2f\", $app_ms / $bare_ms }")"
echo "resident memory once shown: zhongbiaofei ${app_kib} KiB, bare window ${bare_kib} KiB, ratio $(awk "BEGIN { printf \"%.2f\", $app_kib / $bare_kib }")"
