#!/usr/bin/env bash
# Each manual page of zhongbiaofei-calc names every option that --help names in
# its language and gives every exit status as that --help does; docs/cli.md
# gives them as the English --help does.
# usage: man_page_test.sh ZHONGBIAOFEI_CALC PAGE.1 ZH_CN_PAGE.1 docs/cli.md
set -euo pipefail
calc=$1
page=$2
chinese_page=$3
readme=$4
missing=0

# check LOCALE PAGE: the page against the help that LOCALE gets.
check() {
    local help options text statuses order
    help=$(LC_ALL=$1 "$calc" --help)
    options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
    [ -n "$options" ] || { echo "FAIL: --help under $1 names no option" >&2; exit 1; }
    # roff writes a hyphen of an option as \-.
    text=$(sed 's/\\-/-/g' "$2")
    for option in $options; do
        if ! grep -q -- "$option\\b" <<<"$text"; then
            echo "FAIL: $2 does not name $option" >&2
            missing=1
        fi
    done
    # The lines "  CODE  meaning" and the order of a batch's statuses.
    statuses=$(grep -E '^  [0-9]+ ' <<<"$help")
    order=$(grep -E '^(With --csv, the first of|用 --csv 时，取)' <<<"$help")
    [ "$(wc -l <<<"$statuses")" -ge 8 ] && [ -n "$order" ] ||
        { echo "FAIL: --help under $1 gives no table of exit statuses" >&2; exit 1; }
    while IFS= read -r line; do
        read -r code meaning <<<"$line"
        # In the manual page: ".B CODE", and its meaning on the next line.
        if ! grep -A1 -xF ".B $code" <<<"$text" | grep -qF "$meaning"; then
            echo "FAIL: $2 does not give status $code as '$meaning'" >&2
            missing=1
        fi
    done <<<"$statuses"
    grep -qF "$order" <<<"$text" || { echo "FAIL: $2 does not say '$order'" >&2; missing=1; }
    help_statuses=$statuses help_order=$order
}

check C "$page"
while IFS= read -r line; do
    if ! grep -qxF "$line" "$readme"; then
        echo "FAIL: docs/cli.md does not give the status line '$line'" >&2
        missing=1
    fi
done <<<"$help_statuses"
grep -qF "$help_order" "$readme" || { echo "FAIL: docs/cli.md does not say '$help_order'" >&2; missing=1; }

# The Chinese help for a user whose language is Chinese, whatever the rest of
# the locale says, and the English one otherwise.
for locale in zh_CN.UTF-8 zh_TW.UTF-8; do
    [[ $(LC_ALL=$locale "$calc" --help | sed -n 1p) == 用法：* ]] ||
        { echo "FAIL: --help under LC_ALL=$locale is not Chinese" >&2; missing=1; }
done
[[ $(env -u LC_ALL LANG=C LC_MESSAGES=zh_CN.UTF-8 "$calc" --help | sed -n 1p) == 用法：* ]] ||
    { echo "FAIL: --help under LC_MESSAGES=zh_CN.UTF-8 is not Chinese" >&2; missing=1; }
[[ $(env -u LC_ALL LANG=zh_CN.UTF-8 LC_MESSAGES=en_US.UTF-8 "$calc" --help | sed -n 1p) == usage:* ]] ||
    { echo "FAIL: --help under LC_MESSAGES=en_US.UTF-8 is not English" >&2; missing=1; }
check zh_CN.UTF-8 "$chinese_page"

[ "$missing" -eq 0 ]
echo "both manual pages name every option of --help in their language; they and the" \
    "docs/cli.md give its $(wc -l <<<"$help_statuses") exit statuses"
