#!/usr/bin/env python3
"""Prints the powers of ten, correctly rounded to extended precision, used by fee/powers_of_ten.cpp."""
from extended_model import hex_ext, pow10

for name, exps in (("kSmallPowers", range(0, 32)),
                   ("kMediumPowers", [32 * j for j in range(0, 16)]),
                   ("kLargePowers", [512 * k for k in range(0, 10)])):
    print("constexpr Extended %s[] = {" % name)
    for k in exps:
        print("    %s, // 1e%d" % (hex_ext(pow10(k)), k))
    print("};")
