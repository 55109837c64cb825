#!/usr/bin/env bash
# The manual page of zhongbiaofei-calc names every option that --help names.
# usage: man_page_test.sh ZHONGBIAOFEI_CALC PAGE.1
set -euo pipefail
calc=$1
page=$2
options=$("$calc" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "FAIL: --help names no option" >&2; exit 1; }
# roff writes a hyphen of an option as \-.
text=$(sed 's/\\-/-/g' "$page")
missing=0
for option in $options; do
    if ! grep -q -- "$option\\b" <<<"$text"; then
        echo "FAIL: the manual page does not name $option" >&2
        missing=1
    fi
done
[ "$missing" -eq 0 ]
echo "the manual page names all $(wc -w <<<"$options") options of --help"
