#!/usr/bin/env bash
# Builds every download a second time from scratch, from a copy of the sources
# in another folder, later, with another time zone, locale and umask, and
# compares it byte for byte with what ./package.sh left in dist/: the Windows
# setup program and zip, the page, the Debian packages for amd64 and arm64 and
# the source package. Where two differ, diffoscope shows how, and the test
# fails. The .buildinfo and .changes files are not compared: they record the
# date and the environment of the build by design.
# usage: tests/run-reproducible.sh   (after ./package.sh windows, web, amd64 and arm64; about seven minutes on two cores)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
source scripts/copy-sources.sh

artifacts=()
for file in dist/*; do
    case "$file" in
    */SHA256SUMS | *.buildinfo | *.changes | dist/staging) ;;
    *) artifacts+=("${file#dist/}") ;;
    esac
done
[ ${#artifacts[@]} -gt 0 ] || { echo "FAIL: nothing in dist/ to compare: run ./package.sh first" >&2; exit 66; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy_sources "$work/rebuilt-elsewhere"
echo "== the second build, in $work/rebuilt-elsewhere"
(
    cd "$work/rebuilt-elsewhere"
    umask 002
    export TZ=CST-8 LC_ALL=C.UTF-8
    ./package.sh windows
    ./package.sh web
    ./package.sh amd64
    timeout 1800 ./package.sh arm64
) >"$work/rebuild.log" 2>&1 || { tail -n 40 "$work/rebuild.log" >&2; echo "FAIL: the second build" >&2; exit 1; }

differ=()
for name in "${artifacts[@]}"; do
    if cmp -s "dist/$name" "$work/rebuilt-elsewhere/dist/$name"; then
        echo "same: $name $(sha256sum <"dist/$name" | cut -d' ' -f1)"
    else
        differ+=("$name")
    fi
done
if [ ${#differ[@]} -gt 0 ]; then
    ensure_packages diffoscope-minimal
    for name in "${differ[@]}"; do
        echo "DIFFERS: $name"
        timeout 600 diffoscope --text - "dist/$name" "$work/rebuilt-elsewhere/dist/$name" | head -n 200 || true
    done
    echo "FAIL: ${#differ[@]} of ${#artifacts[@]} downloads are not rebuilt bit for bit" >&2
    exit 1
fi
echo "PASS: ${#artifacts[@]} downloads rebuilt bit for bit"
