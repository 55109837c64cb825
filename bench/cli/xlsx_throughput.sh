#!/usr/bin/env bash
# Throughput of `zhongbiaofei-calc --csv` on a workbook of generated lots that
# LibreOffice saved as .xlsx, side by side with Debian's xlsx2csv converting
# the same workbook to CSV: the median time of each over repeated runs in
# turn, their ratio, and the peak resident sizes of both and of the batch on
# the CSV the workbook was made from, whose fees must be the workbook's.
# usage: ZHONGBIAOFEI_CALC=build-bench/zhongbiaofei-calc bench/cli/xlsx_throughput.sh [ROWS] [RUNS]
set -euo pipefail
source "$(dirname "$0")/../../scripts/ensure-packages.sh"
ensure_packages "${BENCH_PACKAGES[@]}" xlsx2csv libreoffice-calc-nogui
rows=${1:-1000000}
runs=${2:-3}
calc=${ZHONGBIAOFEI_CALC:-build-bench/zhongbiaofei-calc}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$(dirname "$0")/../make_lots.py" "$rows" "$work/lots.csv"
# As an office saves it: LibreOffice reads the CSV as UTF-8 (76) with its numbers.
soffice --headless -env:UserInstallation="file://$work/profile" --infilter="CSV:44,34,76" \
    --convert-to xlsx --outdir "$work" "$work/lots.csv" >/dev/null 2>&1

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %M' -o "$work/calc.$i" "$calc" --csv "$work/lots.xlsx" >"$work/out.csv" 2>/dev/null || true
    /usr/bin/time -f '%e %M' -o "$work/xlsx2csv.$i" xlsx2csv "$work/lots.xlsx" "$work/converted.csv"
    /usr/bin/time -f '%e %M' -o "$work/csv.$i" "$calc" --csv "$work/lots.csv" >"$work/csv-out.csv" 2>/dev/null || true
done
# The fees and messages (the columns after the sheet's seven) of both answers.
columns() { tail -n +2 "$1" | cut -d, -f8-; }
cmp <(columns "$work/out.csv") <(columns "$work/csv-out.csv") || { echo "the workbook's fees differ from the CSV's" >&2; exit 1; }
last() { for f in "$work"/"$1".*; do tail -n 1 "$f"; done | awk -v c="$2" '{ print $c }' | median; }
echo "rows: $rows (workbook $(du -h "$work/lots.xlsx" | cut -f1), CSV $(du -h "$work/lots.csv" | cut -f1)); the fees equal the CSV's"
echo "zhongbiaofei-calc --csv lots.xlsx: $(last calc 1) s, peak $(last calc 2) KiB"
echo "xlsx2csv lots.xlsx:               $(last xlsx2csv 1) s, peak $(last xlsx2csv 2) KiB"
echo "zhongbiaofei-calc --csv lots.csv:  $(last csv 1) s, peak $(last csv 2) KiB"
awk -v a="$(last calc 1)" -v b="$(last xlsx2csv 1)" 'BEGIN { printf "ratio of times: %.2f (goal: at most 0.5)\n", a / b }'
awk -v a="$(last calc 2)" -v b="$(last csv 2)" 'BEGIN { printf "peak above the CSV batch: %d KiB (goal: at most 32768)\n", a - b }'
