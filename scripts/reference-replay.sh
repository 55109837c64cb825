#!/usr/bin/env bash
# Builds fee_replay and zhongbiaofei-calc for this machine, on its native
# backend, into build-reference/: the references that the cross builds are
# held to, bit for bit. Prints the path of fee_replay.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages "${REFERENCE_PACKAGES[@]}" >&2
cmake --preset reference >&2
cmake --build --preset reference -j "$(nproc)" --target fee_replay zhongbiaofei-calc >&2
echo "$PWD/build-reference/tests/fee/fee_replay"
