#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each, from the seed corpus in
# tests/fuzz/corpus, for the given number of seconds (600 by default).
# usage: scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
source scripts/ensure-packages.sh
ensure_packages "${FUZZ_PACKAGES[@]}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# The targets run side by side, each with its own corpus folder and log.
fuzz_target() {
    local target=$1 work=build-fuzz/corpus/$1 log=build-fuzz/$1.log
    mkdir -p "$work"
    if ! "build-fuzz/tests/fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="build-fuzz/$target-" \
        "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "FAIL: $target" >&2
        return 1
    fi
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: $runs executions in ${seconds}s, no failure"
}
targets=(number_from_text text_from_number calculate_fee csv workbook)
pids=()
for target in "${targets[@]}"; do
    fuzz_target "$target" &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
exit "$failed"
