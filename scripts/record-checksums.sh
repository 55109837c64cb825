#!/usr/bin/env bash
# Brings DIR/SHA256SUMS up to date for the files given (in DIR): their lines
# replace any earlier ones of the same names, the others stay, in the order of
# the names, as `sha256sum -c SHA256SUMS` reads them in DIR.
# usage: scripts/record-checksums.sh DIR FILE...
set -euo pipefail
dir=$1
shift
sums=$dir/SHA256SUMS
touch "$sums"
new=$(mktemp)
trap 'rm -f "$new"' EXIT
names=()
for file in "$@"; do
    names+=("$(basename "$file")")
done
# The earlier lines of other files, then the new ones.
awk -v names="$(printf '%s\n' "${names[@]}")" '
    BEGIN { n = split(names, list, "\n"); for (i = 1; i <= n; i++) given[list[i]] = 1 }
    { name = substr($0, 67) } !(name in given)' "$sums" >"$new"
(cd "$dir" && sha256sum -- "${names[@]}") >>"$new"
LC_ALL=C sort -k2 "$new" >"$sums"
