#!/usr/bin/env bash
# Builds the calculator and starts it. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZHONGBIAOFEI_BUILD_TESTS=OFF \
    -DZHONGBIAOFEI_BUILD_GUI=ON
cmake --build build -j "$(nproc)" --target zhongbiaofei zhongbiaofei-calc
exec ./build/zhongbiaofei
