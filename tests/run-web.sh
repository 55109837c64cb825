#!/usr/bin/env bash
# Builds the page and the fee library for WebAssembly (scripts/build-web.sh), holds
# the page under its size limit, compares
# 300,000 replayed calculations under node with the native Linux build, byte
# for byte, and runs the page's tests in each browser engine: Debian's
# chromium, firefox-esr and WebKitGTK (on an Xvfb display of its own), driven
# by the npm packages that scripts/browser's lock file pins. Installs what it
# needs first; every step has a time limit.
# usage: tests/run-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(timeout 1800 scripts/build-web.sh)

# The page is one download: what the module pulls in (a stream, a locale) shows
# first in its size, which must stay under 350 KB.
size=$(stat -c %s "$page")
echo "== the page: $size bytes"
[ "$size" -le 350000 ] || { echo "FAIL: the page is $size bytes, over 350 KB" >&2; exit 1; }

echo "== 300,000 calculations in WebAssembly under node against the native build"
reference=$(scripts/reference-replay.sh)
timeout 600 tests/fee/compare_backends.sh 20261216 300000 "$reference" -- \
    node build-web/wasm/tests/web/fee_replay_wasm.js

scripts/browser/prepare.sh
work=$(mktemp -d)
source scripts/xvfb.sh
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work"
failed=()
for engine in chromium firefox webkit; do
    echo "== the page in $engine"
    status=0
    ZHONGBIAOFEI_PAGE=$page ZHONGBIAOFEI_ENGINE=$engine \
        ZHONGBIAOFEI_CALC=$PWD/build-reference/zhongbiaofei-calc \
        ZHONGBIAOFEI_DRIVER_LOG=$work/$engine-driver.log timeout 900 \
        scripts/browser/node.sh --test tests/web/page_test.js >"$work/$engine.tap" 2>&1 || status=$?
    sed -n -e 's/^# \\# //p' -e '/^not ok/p' "$work/$engine.tap" # the engine's version, any failure
    [ $status -eq 0 ] || { cat "$work/$engine.tap"; failed+=("$engine"); }
    # A run that ended without its results says how it ended.
    if ! grep -q '^# tests ' "$work/$engine.tap"; then
        if [ $status -eq 124 ]; then how="timed out after 900 s"
        elif [ $status -gt 128 ]; then how="ended by signal $((status - 128)) ($(kill -l $((status - 128)) 2>/dev/null))"
        else how="exit status $status"; fi
        echo "the run in $engine ended without its results: $how"
        if [ -s "$work/$engine-driver.log" ]; then
            echo "its driver's log:"; tail -n 40 "$work/$engine-driver.log" | sed 's/^/  /'
        elif [ "$engine" = webkit ]; then
            echo "its driver never started"
        fi
    fi
    echo "$engine: $(sed -n 's/^# pass //p' "$work/$engine.tap") of" \
         "$(sed -n 's/^# tests //p' "$work/$engine.tap") tests passed," \
         "$(sed -n 's/^# skipped //p' "$work/$engine.tap") skipped"
done
[ ${#failed[@]} -eq 0 ] || { echo "FAIL: the page's tests in ${failed[*]}" >&2; exit 1; }
