#!/usr/bin/env bash
# Builds the fee library for WebAssembly with Debian's Emscripten, on MPFR
# built for wasm32 from Debian's sources (once per build folder), and compares
# 300,000 replayed calculations under node with the native Linux build, byte
# for byte. Installs Emscripten first.
# usage: web/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages cmake ninja-build g++ libmpfr-dev dpkg-dev nodejs emscripten
export NODE_PATH=/usr/share/nodejs # Debian's node-acorn, which emcc runs
prefix=$(web/wasm-libraries.sh build-web)
emcmake cmake -S . -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZHONGBIAOFEI_BUILD_TESTS=OFF -DZHONGBIAOFEI_EXTENDED_BACKEND=MPFR \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CXX_FLAGS=-fexceptions \
    -DCMAKE_EXE_LINKER_FLAGS=-fexceptions >/dev/null
cmake --build build-web/wasm -j "$(nproc)" --target fee_replay_wasm
reference=$(scripts/reference-replay.sh)
tests/fee/compare_backends.sh 20261216 300000 "$reference" -- node build-web/wasm/web/fee_replay_wasm.js
