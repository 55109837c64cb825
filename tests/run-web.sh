#!/usr/bin/env bash
# Builds the page and the fee library for WebAssembly (scripts/build-web.sh), compares
# 300,000 replayed calculations under node with the native Linux build, byte
# for byte, and runs the page's tests in Debian's chromium, driven by
# playwright-core from the npm registry (the version its lock file pins).
# Installs what it needs first; every step has a time limit.
# usage: tests/run-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(timeout 1800 scripts/build-web.sh)

echo "== 300,000 calculations in WebAssembly under node against the native build"
reference=$(scripts/reference-replay.sh)
timeout 600 tests/fee/compare_backends.sh 20261216 300000 "$reference" -- \
    node build-web/wasm/tests/web/fee_replay_wasm.js

echo "== the page in chromium ($(du -k "$page" | cut -f1) KB)"
scripts/browser/prepare.sh
ZHONGBIAOFEI_PAGE=$page timeout 600 node --test tests/web/page_test.js
