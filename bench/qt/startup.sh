#!/usr/bin/env bash
# Start-up time and resident memory of the calculator against a bare Qt
# Widgets window with one label, both started on an Xvfb display, several
# times in turn (bench/compare_startup.sh); prints the medians and the ratios.
# usage: bench/qt/startup.sh [RUNS]   (after the build: ./run.sh or ./test.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
runs=${1:-15}
app=${ZHONGBIAOFEI:-build/zhongbiaofei}
[ -x "$app" ] || { echo "build the calculator first ($app)" >&2; exit 1; }

work=build-bench-startup
mkdir -p "$work"
# The reference window, built by this script.
c++ -O2 -std=c++20 -fPIC bench/qt/bare_window.cpp -o "$work/bare_window" $(pkg-config --cflags --libs Qt6Widgets)

source scripts/xvfb.sh
trap stop_xvfb EXIT
start_xvfb "$work"
export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="$PWD/$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
bench/compare_startup.sh "$work" "$runs" "$app" "$work/bare_window"
