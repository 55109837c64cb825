#!/usr/bin/env bash
# Builds GNU MPFR for wasm32 with Emscripten from Debian's sources, on GMP's
# mini-gmp (MPFR needs no more of GMP here), into BUILD_DIR/wasm-prefix, once
# per build folder. Prints the prefix.
# usage: scripts/wasm-libraries.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages "${WEB_PACKAGES[@]}" >&2
dir=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$dir/wasm-prefix
if [ ! -f "$prefix/lib/libmpfr.a" ]; then
    mpfr=$("$here/scripts/debian-source.sh" mpfr4 "$dir/sources")
    gmp=$("$here/scripts/debian-source.sh" gmp "$dir/sources")
    # emcc runs Debian's node-acorn, which is not on node's default path.
    export NODE_PATH=/usr/share/nodejs
    rm -rf "$dir/mpfr-build"
    mkdir -p "$dir/mpfr-build"
    (
        cd "$dir/mpfr-build"
        emconfigure "$mpfr/configure" --host=none --disable-shared --enable-static \
            --with-mini-gmp="$gmp/mini-gmp" --prefix="$prefix" CFLAGS="-O2 -ffile-prefix-map=$dir=."
        emmake make -j "$(nproc)" -C src install
    ) >"$dir/mpfr-build.log" 2>&1 || { tail -n 30 "$dir/mpfr-build.log" >&2; exit 1; }
    # The gmp.h that mpfr.h includes: mini-gmp, the two names mpfr.h needs
    # that it lacks, and MPFR_USE_MINI_GMP, which leaves out of mpfr.h what
    # mini-gmp has not (mpf_t, mpq_t).
    cp "$gmp/mini-gmp/mini-gmp.h" "$prefix/include/"
    cat >"$prefix/include/gmp.h" <<'H'
#pragma once
#include <limits.h>
#include "mini-gmp.h"
#define MPFR_USE_MINI_GMP 1
#define GMP_NUMB_BITS (sizeof(mp_limb_t) * CHAR_BIT)
typedef struct { int unused; } gmp_randstate_t[1];
H
fi
echo "$prefix"
