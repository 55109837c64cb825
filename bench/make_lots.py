#!/usr/bin/env python3
"""Writes a CSV of ROWS lots for the --csv benchmarks: prices in every
bracket, all types (in English and Chinese), units and currencies, discounts,
and some bad cells (a price that is not a number, a bad rate, a bad discount).

usage: make_lots.py ROWS PATH
"""
import random
import sys

rows, path = int(sys.argv[1]), sys.argv[2]
random.seed(1)
types = ["goods", "services", "works", "货物招标", "服务招标", "工程招标"]
with open(path, "w", newline="") as f:
    f.write("lot,price,type,unit,currency,rate,discount\r\n")
    for i in range(rows):
        price = "%.2f" % (10 ** random.uniform(0, 6))
        if i % 50 == 7:
            price = "abc"
        currency = random.choice(["", "", "usd", "eur"])
        rate = '"8,30"' if i % 97 == 3 else ""
        discount = random.choice(["", "", "80", "85.5", "80%" if i % 89 == 5 else "90"])
        f.write("%d,%s,%s,%s,%s,%s,%s\r\n" % (i, price, random.choice(types),
                random.choice(["", "yuan", "wan"]), currency, rate, discount))
