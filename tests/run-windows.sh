#!/usr/bin/env bash
# Cross-builds for 64-bit Windows with MinGW-w64 and runs the Windows tests
# under wine, in a prefix of the build's own: the whole fee suite, the window
# driven on an Xvfb server, the input-method rule, the check that every
# program needs only Windows' own DLLs, the command line's answers and 300,000
# replayed calculations compared with a Linux build, byte for byte. Installs the cross
# toolchain and wine first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages cmake ninja-build g++ "${WINDOWS_PACKAGES[@]}"
jobs=$(nproc)

# The Linux builds that the Windows programs are compared with.
reference=$(scripts/reference-replay.sh)

build=build-windows
cmake --preset windows -DZHONGBIAOFEI_REFERENCE_CALC="$PWD/build-reference/zhongbiaofei-calc"
cmake --build --preset windows -j "$jobs"
# One wineserver serves the whole run; it is stopped however the run ends.
trap '"$build/wine-run" --stop' EXIT
ctest --preset windows -j "$jobs" --timeout 600

# The same requests give the same bytes as the library built for Linux.
tests/fee/compare_backends.sh 20261216 300000 "$reference" -- \
    "$build/wine-run" "$build/tests/fee/fee_replay.exe"
