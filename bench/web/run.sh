#!/usr/bin/env bash
# Builds the calculator's page (web/build.sh) and measures it in Debian's
# chromium: load time, calculation time and size (bench/web/page_bench.js).
# usage: bench/web/run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure-packages.sh
ensure_packages chromium fonts-arphic-uming
command -v npm >/dev/null || ensure_packages npm
page=$(web/build.sh build-web)
npm ci --prefix tests/web --no-audit --no-fund >/dev/null
ZHONGBIAOFEI_PAGE=$page node bench/web/page_bench.js "${1:-21}"
