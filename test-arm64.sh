#!/usr/bin/env bash
# Cross-builds the fee library and its tests for ARM64, where long double is
# not the x87 format and the MPFR backend is chosen, and runs them under
# qemu-user. Installs the cross toolchain and the arm64 libraries first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    dpkg --add-architecture arm64
    ZHONGBIAOFEI_APT_UPDATED=
fi
ensure_packages cmake ninja-build g++ libgtest-dev g++-aarch64-linux-gnu qemu-user libc6-dev:arm64 \
    libmpfr-dev:arm64 libgtest-dev:arm64

cmake -S . -B build-arm64 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DZHONGBIAOFEI_BUILD_GUI=OFF -DZHONGBIAOFEI_WARNINGS_AS_ERRORS=ON
cmake --build build-arm64 -j "$(nproc)"
ctest --test-dir build-arm64 --output-on-failure -j "$(nproc)" -L fee

# The same requests give the same output, bit for bit, as on this machine's
# native backend.
reference=$(scripts/reference-replay.sh)
tests/fee/compare_backends.sh 20261216 30000 "$reference" -- \
    qemu-aarch64 -L /usr/aarch64-linux-gnu build-arm64/tests/fee/fee_replay
