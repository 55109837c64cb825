#!/usr/bin/env bash
# The bash completion of zhongbiaofei-calc, loaded into bash as the package
# installs it and asked what a user's Tab would ask.
# usage: completion_test.sh ZHONGBIAOFEI_CALC COMPLETION_SCRIPT
set -uo pipefail
calc=$1
script=$2
source /usr/share/bash-completion/bash_completion || { echo "FAIL: no bash-completion" >&2; exit 1; }
source "$script"

# The completions of the command line $1 (the last word is the one completed).
complete_line() {
    COMP_LINE="$calc $1"
    COMP_POINT=${#COMP_LINE}
    read -r -a COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _zhongbiaofei_calc "$calc" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]} == 0)) || printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " "
}

failed=0
expect() {
    local got
    got=$(complete_line "$1")
    if [[ $got != "$2" ]]; then
        echo "FAIL: '$1' completes to '$got', not '$2'" >&2
        failed=1
    fi
}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/lots.csv" "$folder/lots-2.csv"

expect "--type " "goods services works 工程招标 服务招标 货物招标 "
expect "--type s" "services "
expect "--ty 工" "工程招标 "
expect "--unit " "wan yuan 万元 元 "
expect "--cur " "cny eur usd 人民币 欧元 美元 "
expect "--cur" "--currency "
expect "--encoding utf" "utf-16be utf-16le utf-8 utf16be utf16le utf8 "
expect "--enc g" "gb18030 gbk "
expect "--e" "--encoding --explain "
expect "--ca" "--capitals "
expect "--csv $folder/lots" "$folder/lots-2.csv $folder/lots.csv "
expect "--rate " ""
[ "$failed" -eq 0 ] && echo "the completion gives the options, their values and file names"
exit "$failed"
