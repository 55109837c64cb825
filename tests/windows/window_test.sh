#!/usr/bin/env bash
# Runs the window test of the Windows build under wine on an X server of its
# own (Xvfb), in wine's virtual desktop "shell", which draws captions and a
# task bar and holds both the program and its driver. The wineserver is
# stopped before and after: wine's desktop process belongs to the display
# that its server was started with.
# usage: window_test.sh WINE_RUN WINDOW_TEST.exe PROGRAM.exe SCENARIOS.tsv ZHONGBIAOFEI_CALC.exe [GoogleTest options]
set -euo pipefail
wine_run=$1
test_program=$2
shift 2
source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$(mktemp -d)
cleanup() {
    "$wine_run" --stop
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"

# explorer.exe passes on the driver's output but not its exit code: the
# verdict is read from GoogleTest's report.
report=$work/report.xml
"$wine_run" --stop
"$wine_run" explorer /desktop=shell,1024x768 "$test_program" "$@" "--gtest_output=xml:Z:${report//\//\\}"
[ -f "$report" ] || { echo "FAIL: the window test ended without a report" >&2; exit 1; }
grep -Eq '<testsuites tests="[1-9][0-9]*" failures="0" disabled="[0-9]+" errors="0"' "$report"
