#!/usr/bin/env bash
# 批量计算 in the Windows window against zhongbiaofei-calc --csv --output on
# the same 1,000,000 lots, both under wine, in turn ROUNDS times: the medians
# of their times and the ratio window / command line (goal: at most 2), and
# the window's peak working set above its own (goal: at most 32 MB). Both
# answers must be the same bytes. Needs the bench-windows build that
# bench/windows/run.sh makes.
# usage: bench/windows/batch.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-5}
work=build-bench-windows
windows=$work/windows
[ -x "$windows/bench/windows/batch_window.exe" ] || { echo "bench/windows/batch.sh: run bench/windows/run.sh first" >&2; exit 1; }
source scripts/xvfb.sh
# The window runs in wine's virtual desktop, as the window's test does:
# without one, wine waits up to a second for the X server to withdraw each
# window that goes away (the save dialog, the progress window), which a
# Windows desktop never makes a program wait.
explorer='HKCU\Software\Wine\Explorer'
cleanup() {
    "$windows/wine-run" reg delete "$explorer" /v Desktop /f >/dev/null 2>&1 || true
    "$windows/wine-run" --stop
    stop_xvfb
}
trap cleanup EXIT
start_xvfb "$work"
"$windows/wine-run" --stop
"$windows/wine-run" reg add "$explorer\\Desktops" /v bench /d 1024x768 /f >/dev/null
"$windows/wine-run" reg add "$explorer" /v Desktop /d bench /f >/dev/null
python3 bench/make_lots.py 1000000 "$work/lots.csv"
# A path of the Linux file system as wine shows it, on drive Z:.
zpath() { echo "Z:${1//\//\\}"; }
sheet=$(zpath "$PWD/$work/lots.csv")
answer() { zpath "$PWD/$work/$1"; }
"$windows/wine-run" "$windows/zhongbiaofei-calc.exe" --version >/dev/null
rm -f "$work"/batch-*.times "$work"/batch-window.peaks
export WINEPREFIX="$PWD/$windows/wine-prefix" WINEDEBUG=-all
for round in $(seq "$rounds"); do
    rm -f "$work/answer-cli.csv" "$work/answer-window.csv"
    /usr/bin/time -q -f %e -a -o "$work/batch-cli.times" \
        wine "$windows/zhongbiaofei-calc.exe" --csv "$sheet" --output "$(answer answer-cli.csv)" 2>/dev/null || true
    wine "$windows/bench/windows/batch_window.exe" "$sheet" "$(answer answer-window.csv)" 2>/dev/null |
        tr -d '\r' >"$work/batch-window.line"
    read -r seconds peak _ <"$work/batch-window.line" # and the seconds to the save dialog's answer
    echo "$seconds" >>"$work/batch-window.times"
    echo "$peak" >>"$work/batch-window.peaks"
done
cmp "$work/answer-cli.csv" "$work/answer-window.csv"
median() { sort -n "$1" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
awk -v c="$(median "$work/batch-cli.times")" -v w="$(median "$work/batch-window.times")" \
    -v p="$(median "$work/batch-window.peaks")" 'BEGIN {
    printf "1,000,000 lots under wine: command line %.2f s, window %.2f s (drop to notice), ratio %.2f (goal: at most 2); window peak +%.1f MiB (goal: at most 32 MB)\n", c, w, w / c, p }'
