#!/usr/bin/env bash
# Makes the calculator's page again, zhongbiaofei.html in this folder, from
# what this folder holds: builds GNU MPFR on GMP's mini-gmp for WebAssembly
# from the sources in sources/ (or from a modified MPFR put in
# build/sources/mpfr4-VERSION first) with scripts/wasm-libraries.sh, links the
# program's objects in objects/ with it by the command in link-command.txt,
# and puts the module into the page's template (page/assemble_page.py).
# Needs Debian 12 with its emscripten, dpkg-dev, make and python3 (installed
# first where missing). With the sources as they are, the page is the
# published one, byte for byte.
# usage: ./relink.sh
set -euo pipefail
cd "$(dirname "$0")"
here=$PWD
build=$here/build
mkdir -p "$build/sources"
# Each Debian source once, where no source of that package is there yet.
for dsc in sources/*.dsc; do
    package=$(basename "$dsc" .dsc)
    package=${package%%_*}
    if [ -z "$(find "$build/sources" -mindepth 1 -maxdepth 1 -type d -name "$package-*" -print -quit)" ]; then
        (cd "$build/sources" && dpkg-source --no-check -q -x "$here/$dsc" >/dev/null)
    fi
done
scripts/wasm-libraries.sh "$build" >/dev/null
export NODE_PATH=/usr/share/nodejs # Debian's node-acorn, which emcc runs
(cd "$build" && bash "$here/link-command.txt")
python3 page/assemble_page.py page/zhongbiaofei.html.template page/fee_module.js \
    "$build/fee_page.js" "$build/fee_page.wasm" zhongbiaofei.html
echo "$here/zhongbiaofei.html"
