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

# A deb-src entry, in the deb822 format, for each of the machine's deb
# entries of bookworm (and its updates and security suites), wherever apt
# reads them: every *.sources and *.list of sources.list.d, and sources.list.
deb_src_entries() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # One paragraph an entry: its Types made deb-src, kept where a suite is bookworm's.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Suites:[^\n]*bookworm/ && /(^|\n)Types:[^\n]*deb/ {
                 sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        # deb [options] URI SUITE COMPONENTS...
        awk '$1 == "deb" {
                 i = 2; options = ""
                 if ($2 ~ /^\[/) { while ($i !~ /\]$/) { options = options " " $i; i++ }
                                    options = options " " $i; i++ }
                 if ($(i + 1) !~ /^bookworm/) next
                 components = ""
                 for (c = i + 2; c <= NF && $c !~ /^#/; c++) components = components " " $c
                 signed = options ~ /signed-by=/ ? options : ""
                 sub(/.*signed-by=/, "", signed); sub(/[] ].*/, "", signed)
                 printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n", $i, $(i + 1), components
                 if (signed != "") printf "Signed-By: %s\n", signed
                 printf "\n" }' "$file"
    done
}

found() { find "$dir" -mindepth 1 -maxdepth 1 -type d -name "${package}-*" -print -quit 2>/dev/null; }
if [ -z "$(found)" ]; then
    mkdir -p "$dir"
    entry=/etc/apt/sources.list.d/zhongbiaofei-deb-src.sources
    trap 'as_root rm -f "$entry"' EXIT
    deb_src_entries | as_root tee "$entry" >/dev/null
    as_root apt-get update -q >&2
    (cd "$dir" && apt-get source -q "$package" >&2)
fi
source=$(found)
[ -n "$source" ] || { echo "debian-source.sh: no source of $package in $dir" >&2; exit 1; }
echo "$source"
