#!/usr/bin/env bash
# zhongbiaofei-calc.exe under wine answers as the Linux build does, byte for
# byte on standard output and standard error, with the same exit status: one
# lot in every way the options give it, usage errors, CSV files in every
# encoding (named in Chinese, and from a pipe), a full disk, a missing file,
# a console, and the decimal separator of the user's regional settings.
# usage: same_as_linux.sh LINUX_CALC WINE_RUN PREFIX WINDOWS_CALC SOURCE_DIR
set -euo pipefail
linux=$(realpath "$1") wine_run=$(realpath "$2") prefix=$(realpath "$3") windows=$(realpath "$4")
source=$(realpath "$5")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# UTF-8, so that wine passes Chinese arguments on as they are.
export LC_ALL=C.UTF-8
"$wine_run" "$windows" --version >/dev/null # the prefix and its server
on_windows() { WINEPREFIX=$prefix WINEDEBUG=-all timeout 120 wine "$windows" "$@"; }

failures=0 cases=0
# compare NAME INPUT ARG... : the same run on both, standard input from INPUT.
compare() {
    local name=$1 input=$2
    shift 2
    cases=$((cases + 1))
    local linux_status=0 windows_status=0
    "$linux" "$@" <"$input" >linux.out 2>linux.err || linux_status=$?
    on_windows "$@" <"$input" >windows.out 2>windows.err || windows_status=$?
    # Under load wine now and then ends a process it has not started, with
    # status 1 and not a word (about one start in a thousand here); the
    # program never ends so: its status 1 always comes with a message.
    if [ "$windows_status" = 1 ] && [ ! -s windows.out ] && [ ! -s windows.err ]; then
        echo "$name: wine ended the program silently with status 1; started again" >&2
        windows_status=0
        on_windows "$@" <"$input" >windows.out 2>windows.err || windows_status=$?
    fi
    if ! cmp -s linux.out windows.out || ! cmp -s linux.err windows.err ||
        [ "$linux_status" != "$windows_status" ]; then
        failures=$((failures + 1))
        echo "FAIL: $name: status $linux_status on Linux, $windows_status under wine" >&2
        diff <(od -c linux.out | head -20) <(od -c windows.out | head -20) >&2 || true
        diff linux.err windows.err >&2 || true
    fi
}

: >empty
compare "one lot" empty 500
compare "every option" empty --type 工程招标 --unit 元 --currency eur --rate 958,5 --discount 85.5 \
    --separator , 99999999
compare "explained" empty --explain --type services --currency usd --discount 80 100
compare "a negative price" empty -- -5
compare "a price message" empty abc
compare "an overflow" empty --unit wan 1e305
compare "a discount message" empty --discount 80% 500
compare "an unknown option" empty --bogus 500
compare "a missing value" empty 500 --type
compare "two prices" empty 500 600
compare "a choice not known" empty --type 货物 500
compare "help" empty --help
compare "version" empty --version
compare "a missing file" empty --csv missing.csv
compare "a file that is a folder" empty --csv .

# The scenarios of the windows, as one CSV.
awk -F'\t' 'BEGIN { print "price,type,unit,currency,rate,discount" }
    !/^#/ && NF >= 6 { printf "\"%s\",%s,%s,%s,\"%s\",\"%s\"\n", $1, $2, $3, $4, $5, $6 }' \
    "$source/tests/scenarios.tsv" >scenarios.csv
compare "the scenarios" empty --csv scenarios.csv
# Lots in every bracket, type, unit and currency, with bad cells among them.
python3 - <<'PY'
import random
random.seed(7)
with open("lots.csv", "w", encoding="utf-8", newline="") as f:
    f.write("lot,price,type,unit,currency,rate,discount\r\n")
    for i in range(5000):
        price = random.choice(["%.2f" % 10 ** random.uniform(-2, 7), "abc", "", "1e305", "-5"])
        f.write("%d,%s,%s,%s,%s,%s,%s\r\n" % (i, price,
                random.choice(["", "goods", "services", "works", "工程招标", "food"]),
                random.choice(["", "yuan", "wan", "元"]),
                random.choice(["", "usd", "eur", "美元"]),
                random.choice(["", "", '"8,30"', "x"]),
                random.choice(["", "", "80", "85.5", "80%"])))
PY
compare "5,000 lots" empty --csv lots.csv
iconv -f UTF-8 -t GB18030 lots.csv >gbk.csv
compare "GBK" empty --csv gbk.csv
compare "GBK from a pipe" gbk.csv --csv -
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE lots.csv | sed 's/,\x00/\t\x00/g'; } >unicode.txt
compare "UTF-16 with tabs" empty --csv unicode.txt
compare "UTF-16 without its mark" empty --csv unicode.txt --encoding utf-16be
cp lots.csv 批次.csv
compare "a file named in Chinese" empty --csv 批次.csv
for seed in "$source"/tests/fuzz/corpus/csv/*; do
    compare "the fuzzing seed $(basename "$seed")" "$seed" --csv -
done

# A full disk.
cases=$((cases + 1))
linux_status=0 windows_status=0
"$linux" --csv lots.csv >/dev/full 2>linux.err || linux_status=$?
on_windows --csv lots.csv >/dev/full 2>windows.err || windows_status=$?
if [ "$linux_status" != 74 ] || [ "$windows_status" != 74 ] || ! cmp -s linux.err windows.err; then
    failures=$((failures + 1))
    echo "FAIL: a full disk: status $linux_status on Linux, $windows_status under wine" >&2
    diff linux.err windows.err >&2 || true
fi

# Standard input or output closed.
for stream in input output; do
    cases=$((cases + 1))
    linux_status=0 windows_status=0
    if [ "$stream" = input ]; then
        "$linux" --csv - <&- >linux.out 2>linux.err || linux_status=$?
        on_windows --csv - <&- >windows.out 2>windows.err || windows_status=$?
    else
        "$linux" 500 >&- 2>linux.err || linux_status=$?
        on_windows 500 >&- 2>windows.err || windows_status=$?
    fi
    if [ "$linux_status" != "$windows_status" ] || ! cmp -s linux.err windows.err; then
        failures=$((failures + 1))
        echo "FAIL: standard $stream closed: status $linux_status on Linux, $windows_status under wine" >&2
        diff linux.err windows.err >&2 || true
    fi
done

# A pipe closed early: Windows has no SIGPIPE, so the write fails as it does
# on Linux with SIGPIPE ignored.
cases=$((cases + 1))
set +e
(
    trap '' PIPE
    "$linux" --csv lots.csv 2>linux.err | head -c 100 >/dev/null
    echo "${PIPESTATUS[0]}" >linux.status
)
on_windows --csv lots.csv 2>windows.err | head -c 100 >/dev/null
windows_status=${PIPESTATUS[0]}
set -e
if [ "$(cat linux.status)" != "$windows_status" ] || ! cmp -s linux.err windows.err; then
    failures=$((failures + 1))
    echo "FAIL: a pipe closed early: status $(cat linux.status) on Linux, $windows_status under wine" >&2
    diff linux.err windows.err >&2 || true
fi

# On a console (wine makes one of a terminal, here script's), the messages and
# the fee read as they do on Linux, Chinese included; a console ends its
# lines in CR LF and wine adds cursor controls around a program's output.
cases=$((cases + 1))
# What the program shows on a console made of a terminal, as the terminal has it.
on_console() {
    local command
    printf -v command '%q ' env WINEPREFIX="$prefix" WINEDEBUG=-all timeout 120 wine "$windows" "$@"
    timeout 180 script -qec "$command" /dev/null </dev/null |
        sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g; s/\r//g' || true
}
"$linux" --explain --type 工程招标 --discount 80% 100 >linux.out 2>&1 || true
on_console --explain --type 工程招标 --discount 80% 100 >windows.out
if ! cmp -s linux.out windows.out; then
    failures=$((failures + 1))
    echo "FAIL: on a console" >&2
    diff linux.out windows.out >&2 || true
fi

# A Chinese CSV answered on a console: the console shows the text, whatever
# the answer's encoding (GBK and UTF-16LE with its mark), as Linux prints the
# same lots in UTF-8 (with the UTF-8 mark where the file has one).
printf 'lot,price,type\n1,500,工程招标\n2,abc,货物招标\n' >console.csv
iconv -f UTF-8 -t GB18030 console.csv >console-gbk.csv
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE console.csv; } >console-utf16.csv
{ printf '\xef\xbb\xbf'; cat console.csv; } >console-marked.csv
for pair in console-gbk.csv:console.csv console-utf16.csv:console-marked.csv; do
    cases=$((cases + 1))
    file=${pair%%:*} same=${pair#*:}
    "$linux" --csv "$same" >linux.out 2>&1 || true
    on_console --csv "$file" >windows.out
    if ! cmp -s linux.out windows.out; then
        failures=$((failures + 1))
        echo "FAIL: $file on a console" >&2
        diff linux.out windows.out >&2 || true
    fi
done

# The separator of the regional settings, as Linux's --separator gives it.
international='HKCU\Control Panel\International'
WINEPREFIX=$prefix WINEDEBUG=-all timeout 60 wine reg add "$international" /v sDecimal /d , /f >/dev/null
cases=$((cases + 1))
"$linux" --separator , --csv lots.csv >linux.out 2>&1 || true
on_windows --csv lots.csv >windows.out 2>&1 || true
WINEPREFIX=$prefix WINEDEBUG=-all timeout 60 wine reg add "$international" /v sDecimal /d . /f >/dev/null
if ! cmp -s linux.out windows.out; then
    failures=$((failures + 1))
    echo "FAIL: the separator of the regional settings" >&2
fi

echo "$((cases - failures)) of $cases runs the same under wine as on Linux"
[ "$failures" -eq 0 ]
