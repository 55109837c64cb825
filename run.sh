#!/usr/bin/env bash
# Builds the calculator and starts it. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
echo "The window comes with the next step; the fee library and its tests are built."
