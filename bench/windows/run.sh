#!/usr/bin/env bash
# The CalculateFee benchmarks of the Windows build, run under wine, beside
# the same benchmarks of the Linux build: both release builds of fee_bench,
# run in turn ROUNDS times; prints the medians and the ratio Windows / Linux.
# The same for zhongbiaofei-calc --csv on 1,000,000 lots.
# Google Benchmark is built for Windows from Debian's source package.
# Then the window's start-up time and memory against the same windows written
# out by hand (bench/windows/same_windows.cpp) and against a bare Windows API
# window with one Chinese label, each pair started by the same wine on an Xvfb
# display, 4 x ROUNDS starts each in turn (bench/compare_startup.sh).
# usage: bench/windows/run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-5}
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
jobs=$(nproc)
work=build-bench-windows

# Google Benchmark for Windows, once.
if [ ! -f "$work/benchmark/lib/cmake/benchmark/benchmarkConfig.cmake" ]; then
    source_dir=$(scripts/debian-source.sh benchmark "$work/sources")
    cmake -S "$source_dir" -B "$work/benchmark-build" -G Ninja --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
        -DBENCHMARK_ENABLE_WERROR=OFF -DGIT_VERSION="${source_dir##*-}" -DCMAKE_INSTALL_PREFIX="$PWD/$work/benchmark" >/dev/null
    cmake --build "$work/benchmark-build" -j "$jobs" --target install >/dev/null
fi

cmake --preset bench-windows >/dev/null
cmake --build --preset bench-windows -j "$jobs" --target fee_bench zhongbiaofei same_windows bare_window zhongbiaofei-calc
cmake --preset bench-linux >/dev/null
cmake --build --preset bench-linux -j "$jobs" --target fee_bench zhongbiaofei-calc

source scripts/xvfb.sh
trap '"$work/windows/wine-run" --stop; stop_xvfb' EXIT
options=(--benchmark_filter=CalculateFeeOf --benchmark_min_time=0.2 --benchmark_format=json)
for round in $(seq "$rounds"); do
    "$work/linux/bench/fee/fee_bench" "${options[@]}" >"$work/linux-$round.json"
    "$work/windows/wine-run" "$work/windows/bench/fee/fee_bench.exe" "${options[@]}" >"$work/windows-$round.json"
done
python3 bench/compare_builds.py Linux "$work"/linux-*.json -- "Windows under wine" "$work"/windows-*.json

# zhongbiaofei-calc --csv on 1,000,000 lots, output to files, in turn; wine
# started straight (its server already running), not through wine-run,
# which would copy the output once more.
python3 bench/make_lots.py 1000000 "$work/lots.csv"
"$work/windows/wine-run" "$work/windows/zhongbiaofei-calc.exe" --version >/dev/null
rm -f "$work"/csv-*.times
for round in $(seq "$rounds"); do
    /usr/bin/time -q -f %e -a -o "$work/csv-linux.times" \
        "$work/linux/zhongbiaofei-calc" --csv "$work/lots.csv" >"$work/csv-linux.out" 2>/dev/null || true
    WINEPREFIX="$PWD/$work/windows/wine-prefix" WINEDEBUG=-all /usr/bin/time -q -f %e -a -o "$work/csv-windows.times" \
        wine "$work/windows/zhongbiaofei-calc.exe" --csv "$work/lots.csv" >"$work/csv-windows.out" 2>/dev/null || true
done
cmp "$work/csv-linux.out" "$work/csv-windows.out"
median() { sort -n "$1" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
awk -v l="$(median "$work/csv-linux.times")" -v w="$(median "$work/csv-windows.times")" 'BEGIN {
    printf "zhongbiaofei-calc --csv, 1,000,000 lots: Linux %.2f s, Windows under wine %.2f s, ratio %.2f (goal: at most 1.5)\n", l, w, w / l }'

start_xvfb "$work"
"$work/windows/wine-run" --stop # a server of this display
"$work/windows/wine-run" "$work/windows/zhongbiaofei-calc.exe" --version >/dev/null # and a new one
# Against the same windows written out by hand (goal: at most 1.05, must: 1.1),
# then against a bare window with one label.
for reference in same_windows bare_window; do
    echo "-- against $reference"
    WINEPREFIX="$PWD/$work/windows/wine-prefix" WINEDEBUG=-all bench/compare_startup.sh "$work" $((4 * rounds)) \
        "$work/windows/zhongbiaofei.exe" "$work/windows/bench/windows/$reference.exe" wine
done
ls -l "$work/windows/zhongbiaofei.exe" "$work/windows/bench/windows/"*.exe
