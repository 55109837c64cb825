#!/usr/bin/env bash
# Builds everything and runs every test: a format check, the test suite built
# with warnings as errors, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short fuzzing run of the libFuzzer targets,
# the ARM64 cross-build under qemu-user, the Windows cross-build under wine,
# the Windows setup program and zip installed under wine, the fee library in
# WebAssembly against the native build and the page in chromium, firefox and
# WebKit, the Debian packages with lintian, their installation on a clean
# Debian 12 system, the ARM64 packages, and every download built a second time
# elsewhere and compared byte for byte.
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
# The German locale (a decimal comma) that the window's and the command line's
# tests read the user's separator from.
locale -a | grep -qx de_DE.utf8 || as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8

jobs=$(nproc)

echo "== clang-format"
# Every C++ file of the sources, with or without a git checkout.
find . \( -path './build*' -o -path ./dist -o -path ./.git \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -r clang-format --dry-run --Werror

echo "== build and test"
cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
# On Wayland, Qt loads no EGL integration here (its widgets draw through shared
# memory): Mesa's software driver, which it would probe, leaks and is unloaded
# before the leak check could name it in a suppression.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none \
    ctest --preset sanitize -j "$jobs"

echo "== fuzz the conversions and the calculation (libFuzzer, a short run of each target)"
scripts/fuzz.sh 20

echo "== cross-build for ARM64 (MPFR backend) and run under qemu-user"
tests/run-arm64.sh

echo "== cross-build for Windows (MinGW-w64) and run under wine"
tests/run-windows.sh
echo "== the Windows setup program and zip, installed under wine in a fresh prefix"
./package.sh windows
packaging/windows/test-install.sh build-windows/tests/windows/window_test.exe

echo "== the fee library in WebAssembly under node, and the page in chromium, firefox and WebKit"
tests/run-web.sh
./package.sh web
echo "== the page's notices, and the page made again from its relink download alone"
tests/web/relink_test.sh

echo "== Debian packages, checked by lintian"
./package.sh amd64
echo "== the packages installed on a clean Debian 12 system"
packaging/debian/test-install.sh

echo "== ARM64 packages, cross-built, checked by lintian, the command line run under qemu"
timeout 1800 ./package.sh arm64

echo "== every download built a second time in another folder, time zone, locale and umask, compared byte for byte"
tests/run-reproducible.sh
