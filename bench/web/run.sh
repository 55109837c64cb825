#!/usr/bin/env bash
# Builds the calculator's page (scripts/build-web.sh) and measures it in Debian's
# chromium: load time, calculation time and size (bench/web/page_bench.js).
# usage: bench/web/run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
page=$(scripts/build-web.sh)
scripts/browser/prepare.sh >/dev/null
ZHONGBIAOFEI_PAGE=$page node bench/web/page_bench.js "${1:-21}"
