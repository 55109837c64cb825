#!/usr/bin/env bash
# Builds the calculator's page, one HTML file with everything in it, and the
# fee replay for node, with Debian's Emscripten (the preset wasm, in
# build-web/wasm): MPFR for wasm32 is built from Debian's sources once and
# kept in build-web. Installs what the build needs first. Prints the page's path.
# usage: scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages "${WEB_PACKAGES[@]}" >&2
export NODE_PATH=/usr/share/nodejs # Debian's node-acorn, which emcc runs
scripts/wasm-libraries.sh build-web >/dev/null
cmake --preset wasm >&2
cmake --build --preset wasm -j "$(nproc)" --target fee_replay_wasm zhongbiaofei_page >&2
echo "$PWD/build-web/wasm/zhongbiaofei.html"
