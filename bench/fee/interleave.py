#!/usr/bin/env python3
"""Runs the conversions' benchmarks of several builds of fee_bench in turn,
round after round, so that a slow spell of a shared machine falls on all of
them alike, and prints for each build the ratio NumberFromText / strtold of
every round and its median (typical texts and the mix).
usage: interleave.py ROUNDS NAME=FEE_BENCH [NAME=FEE_BENCH ...]"""
import json
import statistics
import subprocess
import sys

FILTER = "NumberFromTextOf|StrtoldOf"
MIXES = ("Typical", "Mix")


def per_item(benchmarks, name):
    return next(1e9 / b["items_per_second"] for b in benchmarks if b["name"] == name)


def one_run(binary):
    out = subprocess.run([binary, "--benchmark_filter=" + FILTER, "--benchmark_min_time=0.5",
                          "--benchmark_format=json"], check=True, capture_output=True, text=True)
    benchmarks = json.loads(out.stdout)["benchmarks"]
    return {mix: (per_item(benchmarks, "NumberFromTextOf/" + mix),
                  per_item(benchmarks, "StrtoldOf/" + mix)) for mix in MIXES}


rounds = int(sys.argv[1])
builds = [arg.split("=", 1) for arg in sys.argv[2:]]
runs = {name: [] for name, _ in builds}
for _ in range(rounds):
    for name, binary in builds:
        runs[name].append(one_run(binary))

for mix in MIXES:
    print("NumberFromText / strtold, %s texts (ns per text in brackets)" % mix.lower())
    for name, _ in builds:
        ratios = [run[mix][0] / run[mix][1] for run in runs[name]]
        own = statistics.median(run[mix][0] for run in runs[name])
        print("  %-12s %s  median %.2f (%.1f ns)" % (
            name, ", ".join("%.2f" % r for r in ratios), statistics.median(ratios), own))
