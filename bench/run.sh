#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: the fee library on the
# native and the MPFR backend against glibc, start-up and memory of the
# window, the throughput of zhongbiaofei-calc --csv against Python's csv
# module, and CalculateFee of the Windows build under wine against the Linux
# build. Prints the medians and the ratios against each goal.
# usage: bench/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"

for variant in fee_bench fee_bench_mpfr; do
    [ -x "build-bench/bench/fee/$variant" ] || continue
    echo "== $variant"
    # Repetitions in random order, so that a slow spell of the machine
    # spreads over all benchmarks instead of falling on one.
    "build-bench/bench/fee/$variant" --benchmark_repetitions=10 --benchmark_min_time=0.2 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true --benchmark_format=json \
        --benchmark_out="build-bench/$variant.json" >/dev/null
    python3 bench/summarize.py "build-bench/$variant.json"
done

echo "== start-up and memory"
ZHONGBIAOFEI=build-bench/zhongbiaofei bench/qt/startup.sh 21

echo "== zhongbiaofei-calc --csv throughput"
ZHONGBIAOFEI_CALC=build-bench/zhongbiaofei-calc bench/cli/csv_throughput.sh 1000000 5

echo "== CalculateFee on Windows (under wine) against Linux"
bench/windows/run.sh 5
