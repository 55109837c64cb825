#!/usr/bin/env bash
# Builds fee_replay and zhongbiaofei-calc for this machine, on its native
# backend, into build-reference/: the references that the cross builds are
# held to, bit for bit. Prints the path of fee_replay.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-reference -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZHONGBIAOFEI_BUILD_GUI=OFF >&2
cmake --build build-reference -j "$(nproc)" --target fee_replay zhongbiaofei-calc >&2
echo "$PWD/build-reference/tests/fee/fee_replay"
