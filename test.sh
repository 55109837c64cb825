#!/usr/bin/env bash
# Builds everything and runs every test: a format check, the test suite built
# with warnings as errors, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short fuzzing run of the libFuzzer targets,
# the ARM64 cross-build under qemu-user, the Windows cross-build under wine,
# the Windows setup program and zip installed under wine, the fee library in
# WebAssembly against the native build and the page in chromium, the Debian
# packages with lintian, their installation on a clean Debian 12
# system, and the ARM64 packages.
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)

echo "== clang-format"
# Every C++ file of the sources, with or without a git checkout.
find . \( -path './build*' -o -path ./dist -o -path ./.git \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -r clang-format --dry-run --Werror

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZHONGBIAOFEI_WARNINGS_AS_ERRORS=ON \
    -DZHONGBIAOFEI_BUILD_TESTS=ON -DZHONGBIAOFEI_BUILD_GUI=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZHONGBIAOFEI_WARNINGS_AS_ERRORS=ON \
    -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers"
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

ensure_packages clang libclang-rt-dev
echo "== fuzz the conversions and the calculation (libFuzzer, a short run of each target)"
scripts/fuzz.sh 20

echo "== cross-build for ARM64 (MPFR backend) and run under qemu-user"
./test-arm64.sh

echo "== cross-build for Windows (MinGW-w64) and run under wine"
./test-windows.sh
echo "== the Windows setup program and zip, installed under wine in a fresh prefix"
./package.sh windows
packaging/windows/test-install.sh build-windows/tests/windows/window_test.exe

echo "== the fee library in WebAssembly under node, and the page in chromium"
web/test.sh

echo "== Debian packages, checked by lintian"
./package.sh amd64
echo "== the packages installed on a clean Debian 12 system"
packaging/test-install.sh

echo "== ARM64 packages, cross-built, checked by lintian, the command line run under qemu"
timeout 1800 ./package.sh arm64
