#!/usr/bin/env bash
# Cross-builds the fee library and its tests for ARM64, where long double is
# not the x87 format and the MPFR backend is chosen, and runs them under
# qemu-user. Installs the cross toolchain and the arm64 libraries first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_foreign_architecture arm64
ensure_packages "${ARM64_PACKAGES[@]}"

cmake --preset arm64
cmake --build --preset arm64 -j "$(nproc)"
ctest --preset arm64 -j "$(nproc)" -L fee

# The same requests give the same output, bit for bit, as on this machine's
# native backend.
reference=$(scripts/reference-replay.sh)
tests/fee/compare_backends.sh 20261216 30000 "$reference" -- \
    qemu-aarch64 -L /usr/aarch64-linux-gnu build-arm64/tests/fee/fee_replay
