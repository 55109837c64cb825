#!/usr/bin/env bash
# Runs the window test of the Windows build under wine on an X server of its
# own (Xvfb), in wine's virtual desktop "shell", which draws captions and a
# task bar and holds both the program and its driver. The desktop is made
# the prefix's default for the run, so that wine starts the driver itself:
# its output and exit code are the driver's own, and a start that fails is
# said (explorer /desktop=... would keep its desktop open forever, silent).
# The wineserver is stopped before and after: wine's desktop process belongs
# to the display that its server was started with.
# usage: window_test.sh WINE_RUN WINDOW_TEST.exe PROGRAM.exe SCENARIOS.tsv ZHONGBIAOFEI_CALC.exe [GoogleTest options]
set -euo pipefail
wine_run=$1
test_program=$2
shift 2
source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$(mktemp -d)
explorer='HKCU\Software\Wine\Explorer'
cleanup() {
    ZHONGBIAOFEI_WINE_TIMEOUT=60 "$wine_run" reg delete "$explorer" /v Desktop /f >/dev/null 2>&1 || true
    "$wine_run" --stop
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"
"$wine_run" --stop
"$wine_run" reg add "$explorer\\Desktops" /v shell /d 1024x768 /f >/dev/null
"$wine_run" reg add "$explorer" /v Desktop /d shell /f >/dev/null

report=$work/report.xml
status=0
"$wine_run" "$test_program" "$@" "--gtest_output=xml:Z:${report//\//\\}" || status=$?
[ -f "$report" ] || { echo "FAIL: the window test ended with status $status and without a report" >&2; exit 1; }
grep -Eq '<testsuites tests="[1-9][0-9]*" failures="0" disabled="[0-9]+" errors="0"' "$report" ||
    { echo "FAIL: the window test's report counts a failure (status $status)" >&2; exit 1; }
[ "$status" -eq 0 ] || { echo "FAIL: the window test ended with status $status" >&2; exit 1; }
