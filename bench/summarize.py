#!/usr/bin/env python3
"""Prints the median time of each benchmark in a Google Benchmark JSON file and
the ratios against the goals: NumberFromText and TextFromNumber at most half
of their glibc counterparts on typical inputs, CalculateFee under 500 ns."""
import json
import sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {b["run_name"]: b for b in runs if b.get("aggregate_name") == "median"}


def per_item(name):
    b = median[name]
    items = b.get("items_per_second")
    return 1e9 / items if items else b["cpu_time"]


for name, b in median.items():
    print("%-32s %9.1f ns per call%s" % (name, b["cpu_time"],
          "" if "items_per_second" not in b else ", %.1f ns per item" % per_item(name)))
if "StrtoldOf/Typical" in median:
    for mix in ("Typical", "Mix", "Long"):
        print("NumberFromText / strtold, %-8s   %.2f%s" % (
            mix.lower() + ":", per_item("NumberFromTextOf/" + mix) / per_item("StrtoldOf/" + mix),
            "" if mix == "Long" else " (goal 0.5)"))
    for mix in ("Typical", "Mix", "Long"):
        print("TextFromNumber / snprintf, %-8s  %.2f%s" % (
            mix.lower() + ":", per_item("TextFromNumberOf/" + mix) / per_item("SnprintfOf/" + mix),
            "" if mix == "Long" else " (goal 0.5)"))
print("CalculateFee, typical request:        %.0f ns (goal 500)" % median["CalculateFeeOf/Typical"]["cpu_time"])
