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
if "StrtoldTypical" in median:
    print("NumberFromText / strtold, typical:    %.2f (goal 0.5)" %
          (per_item("NumberFromTextTypical") / per_item("StrtoldTypical")))
    print("NumberFromText / strtold, long:       %.2f" %
          (per_item("NumberFromTextLong") / per_item("StrtoldLong")))
    print("TextFromNumber / snprintf, typical:   %.2f (goal 0.5)" %
          (per_item("TextFromNumberOf/Typical") / per_item("SnprintfOf/Typical")))
    print("TextFromNumber / snprintf, long:      %.2f" %
          (per_item("TextFromNumberOf/Long") / per_item("SnprintfOf/Long")))
print("CalculateFee, typical request:        %.0f ns (goal 500)" % median["CalculateFeeOf/Typical"]["cpu_time"])
