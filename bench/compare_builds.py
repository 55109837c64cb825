#!/usr/bin/env python3
"""Prints, for each benchmark, the median over several Google Benchmark JSON
files of two builds and the ratio of the second to the first.
usage: compare_builds.py NAME_A FILE... -- NAME_B FILE..."""
import json
import statistics
import sys


def medians(files):
    times = {}
    for path in files:
        for b in json.load(open(path))["benchmarks"]:
            times.setdefault(b["name"], []).append(b["real_time"])
    return {name: statistics.median(t) for name, t in times.items()}


split = sys.argv.index("--")
name_a, files_a = sys.argv[1], sys.argv[2:split]
name_b, files_b = sys.argv[split + 1], sys.argv[split + 2:]
a, b = medians(files_a), medians(files_b)
print("%-28s %14s %20s %7s" % ("benchmark (ns per call)", name_a, name_b, "ratio"))
for name in a:
    if name in b:
        print("%-28s %14.1f %20.1f %7.2f" % (name, a[name], b[name], b[name] / a[name]))
typical = "CalculateFeeOf/Typical"
print("CalculateFee, typical request: %s / %s = %.2f (goal at most 1.2)" % (
    name_b, name_a, b[typical] / a[typical]))
