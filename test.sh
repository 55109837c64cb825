#!/usr/bin/env bash
# Builds everything and runs every test, in stages: `./test.sh` runs them all
# (as CI does), `./test.sh STAGE...` the named ones, `./test.sh --list` names
# them. Each stage installs the Debian packages it needs, makes what it takes
# from an earlier stage when that is missing, and prints its time; the run
# ends with a table of the stages' times. A stage that fails ends the run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh

jobs=$(nproc)

# The stages in the order of a whole run: name, then what it checks.
stages=(
    "format|every C++ file formatted as .clang-format says"
    "unit|the test suite, built with warnings as errors"
    "sanitize|the same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
    "fuzz|a short run of each libFuzzer target, side by side"
    "arm64|the ARM64 cross-build (MPFR backend) under qemu-user"
    "windows|the Windows cross-build (MinGW-w64) under wine, the window driven"
    "setup|the Windows setup program and zip, installed under wine in a fresh prefix"
    "web|the fee library in WebAssembly under node, the page in chromium, firefox and WebKit"
    "relink|the page's notices, and the page made again from its relink download alone"
    "debian|the Debian packages, checked by lintian"
    "install|the packages installed on a clean Debian 12 system"
    "arm64-packages|the ARM64 packages, cross-built, checked by lintian, run under qemu"
    "reproducible|every download built a second time elsewhere, compared byte for byte"
)

stage_names() {
    local stage
    for stage in "${stages[@]}"; do echo "${stage%%|*}"; done
}

# The German locale (a decimal comma) that the window's and the command
# line's tests read the user's separator from.
ensure_german_locale() {
    locale -a | grep -qx de_DE.utf8 || as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
}

# What a later stage takes from an earlier one, made when it is missing.
have_dist() { compgen -G "dist/$1" >/dev/null; }
ensure_dist() {
    local pattern=$1 target=$2
    have_dist "$pattern" || ./package.sh "$target"
}

stage_format() {
    ensure_packages clang-format
    # Every C++ file of the sources, with or without a git checkout.
    find . \( -path './build*' -o -path ./dist -o -path ./.git -o -name node_modules \) -prune -o \
        \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -r clang-format --dry-run --Werror
}

stage_unit() {
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    ensure_german_locale
    cmake --preset test
    cmake --build --preset test -j "$jobs"
    ctest --preset test -j "$jobs"
}

stage_sanitize() {
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    ensure_german_locale
    cmake --preset sanitize
    cmake --build --preset sanitize -j "$jobs"
    # On Wayland, Qt loads no EGL integration here (its widgets draw through
    # shared memory): Mesa's software driver, which it would probe, leaks and
    # is unloaded before the leak check could name it in a suppression.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none \
        ctest --preset sanitize -j "$jobs"
}

stage_fuzz() { scripts/fuzz.sh 20; }
stage_arm64() { tests/run-arm64.sh; }

stage_windows() {
    ensure_german_locale
    tests/run-windows.sh
}

stage_setup() {
    ./package.sh windows
    local window_test=build-windows/tests/windows/window_test.exe
    if [ ! -f "$window_test" ]; then
        cmake --preset windows
        cmake --build --preset windows -j "$jobs" --target window_test
    fi
    packaging/windows/test-install.sh "$window_test"
}

stage_web() {
    tests/run-web.sh
    ./package.sh web
}

stage_relink() {
    ensure_dist '*-web-relink.tar.gz' web
    tests/web/relink_test.sh
}

stage_debian() { ./package.sh amd64; }

stage_install() {
    ensure_dist '*_amd64.deb' amd64
    packaging/debian/test-install.sh
}

stage_arm64_packages() { timeout 1800 ./package.sh arm64; }

stage_reproducible() {
    ensure_dist '*-windows-x86_64-setup.exe' windows
    ensure_dist '*-web.html' web
    ensure_dist '*_amd64.deb' amd64
    have_dist '*_arm64.deb' || timeout 1800 ./package.sh arm64
    tests/run-reproducible.sh
}

# What the stage named $1 checks; nothing for a name that is no stage.
description_of() {
    local stage
    for stage in "${stages[@]}"; do
        [ "${stage%%|*}" = "$1" ] && echo "${stage#*|}" && return
    done
    return 0
}

describe() {
    local stage
    for stage in "${stages[@]}"; do printf '  %-15s %s\n' "${stage%%|*}" "${stage#*|}"; done
}

times=()
print_times() {
    [ "${#times[@]}" -gt 0 ] || return 0
    echo "== time of each stage"
    printf '  %-15s %8s\n' "${times[@]}"
}

run_stage() {
    local name=$1 start=$SECONDS status=0
    echo "== $name: $(description_of "$name")"
    # In a subshell of its own, so that errexit holds inside the stage (it
    # would not in a function called as `stage || status=$?`).
    set +e
    (
        set -e
        "stage_${name//-/_}"
    )
    status=$?
    set -e
    local elapsed=$((SECONDS - start))
    times+=("$name" "$((elapsed / 60))m$((elapsed % 60))s")
    if [ "$status" -ne 0 ]; then
        echo "== $name FAILED after ${elapsed} s (status $status)" >&2
        return "$status"
    fi
    echo "== $name passed in ${elapsed} s"
}

if [ "${1:-}" = --list ]; then
    describe
    exit 0
fi
selected=("$@")
[ "${#selected[@]}" -gt 0 ] || mapfile -t selected < <(stage_names)
for name in "${selected[@]}"; do
    [ -n "$(description_of "$name")" ] || {
        echo "test.sh: no stage '$name'; ./test.sh --list names them" >&2
        exit 64
    }
done
trap print_times EXIT
for name in "${selected[@]}"; do
    run_stage "$name"
done
