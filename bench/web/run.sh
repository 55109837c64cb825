#!/usr/bin/env bash
# Builds the calculator's page (scripts/build-web.sh) and measures it in each
# browser engine, Debian's chromium, firefox-esr and WebKitGTK (on an Xvfb
# display of its own): load time, calculation time and size
# (bench/web/page_bench.js).
# usage: bench/web/run.sh [ROUNDS [ENGINE...]]
set -euo pipefail
cd "$(dirname "$0")/../.."
page=$(scripts/build-web.sh)
scripts/browser/prepare.sh >/dev/null
work=$(mktemp -d)
source scripts/xvfb.sh
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work"
ZHONGBIAOFEI_PAGE=$page scripts/browser/node.sh bench/web/page_bench.js "${1:-21}" "${@:2}"
