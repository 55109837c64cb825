#!/usr/bin/env bash
# Runs the same random requests through the fee library on two extended
# backends and fails on the first line where they differ.
# usage: compare_backends.sh REPLAY_NATIVE REPLAY_MPFR SEED COUNT
set -euo pipefail
native=$("$1" "$3" "$4" | md5sum)
mpfr=$("$2" "$3" "$4" | md5sum)
if [ "$native" != "$mpfr" ]; then
    diff <("$1" "$3" "$4") <("$2" "$3" "$4") | head -n 20
    echo "FAIL: the backends differ" >&2
    exit 1
fi
echo "$4 calculations agree on both backends"
