#!/usr/bin/env bash
# Builds the calculator's page, one HTML file with everything in it, and the
# fee replay for node, with Debian's Emscripten: MPFR for wasm32 is built
# from Debian's sources once per build folder and kept there. Installs what
# the build needs first. Prints the page's path.
# usage: web/build.sh [BUILD_DIR]   (build-web by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
dir=${1:-build-web}
ensure_packages cmake ninja-build python3 nodejs emscripten >&2
export NODE_PATH=/usr/share/nodejs # Debian's node-acorn, which emcc runs
prefix=$(web/wasm-libraries.sh "$dir")
# Exceptions on: the fee library reports a rejected text by one.
emcmake cmake -S . -B "$dir/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZHONGBIAOFEI_BUILD_TESTS=OFF -DZHONGBIAOFEI_EXTENDED_BACKEND=MPFR \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CXX_FLAGS=-fexceptions \
    -DCMAKE_EXE_LINKER_FLAGS=-fexceptions >&2
cmake --build "$dir/wasm" -j "$(nproc)" --target fee_replay_wasm zhongbiaofei_page >&2
echo "$PWD/$dir/wasm/zhongbiaofei.html"
