#!/usr/bin/env bash
# Builds fee_replay for this machine, on its native backend, into
# build-reference/: the reference that the cross builds are held to, bit for
# bit. Prints the program's path.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-reference -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZHONGBIAOFEI_BUILD_GUI=OFF -DZHONGBIAOFEI_BUILD_CLI=OFF >&2
cmake --build build-reference -j "$(nproc)" --target fee_replay >&2
echo "$PWD/build-reference/tests/fee/fee_replay"
