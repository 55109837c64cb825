#!/usr/bin/env bash
# Throughput of `zhongbiaofei-calc --csv` on a generated file of lots, side by
# side with Python's csv module copying the same file (csv.reader over the
# file opened with newline='', csv.writer to a file): the median time of each
# over repeated runs in turn, their ratio, and both peak resident sizes.
# usage: ZHONGBIAOFEI_CALC=build-bench/zhongbiaofei-calc bench/cli/csv_throughput.sh [ROWS] [RUNS]
set -euo pipefail
source "$(dirname "$0")/../../scripts/ensure-packages.sh"
ensure_packages "${BENCH_PACKAGES[@]}"
rows=${1:-1000000}
runs=${2:-5}
calc=${ZHONGBIAOFEI_CALC:-build-bench/zhongbiaofei-calc}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$(dirname "$0")/../make_lots.py" "$rows" "$work/lots.csv"

cat > "$work/copy.py" <<'PY'
import csv, sys
with open(sys.argv[1], newline="") as source, open(sys.argv[2], "w", newline="") as target:
    writer = csv.writer(target)
    for row in csv.reader(source):
        writer.writerow(row)
PY

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %M' -o "$work/calc.$i" "$calc" --csv "$work/lots.csv" >"$work/out.csv" 2>/dev/null || true
    /usr/bin/time -f '%e %M' -o "$work/python.$i" /usr/bin/python3 "$work/copy.py" "$work/lots.csv" "$work/copy.csv"
done
# The last line: a status other than 0 (rows with messages) adds a line before it.
calc_time=$(for f in "$work"/calc.*; do tail -n 1 "$f"; done | awk '{ print $1 }' | median)
calc_memory=$(for f in "$work"/calc.*; do tail -n 1 "$f"; done | awk '{ print $2 }' | median)
python_time=$(cat "$work"/python.* | awk '{ print $1 }' | median)
python_memory=$(cat "$work"/python.* | awk '{ print $2 }' | median)
echo "rows: $rows ($(du -h "$work/lots.csv" | cut -f1)), output rows: $(($(wc -l <"$work/out.csv") - 1))"
echo "zhongbiaofei-calc --csv: ${calc_time} s, peak ${calc_memory} KiB"
echo "python3 csv copy:        ${python_time} s, peak ${python_memory} KiB"
awk -v a="$calc_time" -v b="$python_time" 'BEGIN { printf "ratio of times: %.2f (must: at most 1.0, goal: at most 0.5)\n", a / b }'
