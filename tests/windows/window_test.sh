#!/usr/bin/env bash
# Runs the window test of the Windows build under wine on an X server of its
# own (Xvfb), in wine's virtual desktop "shell", which draws captions and a
# task bar and holds both the program and its driver. The wineserver is
# stopped before and after: wine's desktop process belongs to the display
# that its server was started with.
# usage: window_test.sh WINE_RUN WINDOW_TEST.exe PROGRAM.exe SCENARIOS.tsv [GoogleTest options]
set -euo pipefail
wine_run=$1
test_program=$2
shift 2
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    "$wine_run" --stop
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# explorer.exe passes on the driver's output but not its exit code: the
# verdict is read from GoogleTest's report.
report=$work/report.xml
"$wine_run" --stop
"$wine_run" explorer /desktop=shell,1024x768 "$test_program" "$@" "--gtest_output=xml:Z:${report//\//\\}"
[ -f "$report" ] || { echo "FAIL: the window test ended without a report" >&2; exit 1; }
grep -Eq '<testsuites tests="[1-9][0-9]*" failures="0" disabled="[0-9]+" errors="0"' "$report"
