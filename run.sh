#!/usr/bin/env bash
# Builds the calculator and starts it. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target zhongbiaofei zhongbiaofei-calc
exec ./build/zhongbiaofei
