#!/usr/bin/env bash
# The manual page of zhongbiaofei-calc names every option that --help names,
# and the manual page and the README give every exit status as --help does.
# usage: man_page_test.sh ZHONGBIAOFEI_CALC PAGE.1 README.md
set -euo pipefail
calc=$1
page=$2
readme=$3
help=$("$calc" --help)
options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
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

# The lines "  CODE  meaning" and the order of a batch's statuses.
statuses=$(sed -n '/^Messages go to standard error/,$p' <<<"$help" | grep -E '^  [0-9]+ ')
order=$(grep -E '^With --csv, the first of' <<<"$help")
[ "$(wc -l <<<"$statuses")" -ge 8 ] && [ -n "$order" ] ||
    { echo "FAIL: --help gives no table of exit statuses" >&2; exit 1; }
while IFS= read -r line; do
    read -r code meaning <<<"$line"
    if ! grep -qxF "$line" "$readme"; then
        echo "FAIL: the README does not give the status line '$line'" >&2
        missing=1
    fi
    # In the manual page: ".B CODE", and its meaning on the next line.
    if ! grep -A1 -xF ".B $code" <<<"$text" | grep -qF "$meaning"; then
        echo "FAIL: the manual page does not give status $code as '$meaning'" >&2
        missing=1
    fi
done <<<"$statuses"
grep -qF "$order" "$readme" || { echo "FAIL: the README does not say '$order'" >&2; missing=1; }
grep -qF "$order" <<<"$text" || { echo "FAIL: the manual page does not say '$order'" >&2; missing=1; }
[ "$missing" -eq 0 ]
echo "the manual page names all $(wc -w <<<"$options") options of --help; it and the README" \
    "give its $(wc -l <<<"$statuses") exit statuses"
