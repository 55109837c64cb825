#!/usr/bin/env bash
# Unpacks the source of a Debian package (bookworm's, as this machine's apt
# sources give it) into a folder, for a library that has to be built for
# another target (Windows, wasm) from the same sources Debian builds.
# The deb-src entry it needs is made from the machine's own deb entries for
# the one `apt-get update` and `apt-get source`, and removed afterwards.
# usage: debian-source.sh PACKAGE DIR   (prints the unpacked source folder)
set -euo pipefail
package=$1
dir=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/ensure-packages.sh"
ensure_packages dpkg-dev >&2

found() { find "$dir" -mindepth 1 -maxdepth 1 -type d -name "${package}-*" -print -quit 2>/dev/null; }
if [ -z "$(found)" ]; then
    mkdir -p "$dir"
    entry=/etc/apt/sources.list.d/zhongbiaofei-deb-src.sources
    trap 'as_root rm -f "$entry"' EXIT
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
    else # the one-line format
        entry=${entry%.sources}.list
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list
    fi | as_root tee "$entry" >/dev/null
    as_root apt-get update -q >&2
    (cd "$dir" && apt-get source -q "$package" >&2)
fi
source=$(found)
[ -n "$source" ] || { echo "debian-source.sh: no source of $package in $dir" >&2; exit 1; }
echo "$source"
