#!/usr/bin/env python3
"""Prints the powers of ten, correctly rounded to extended precision, used by fee/powers_of_ten.cpp."""
from fractions import Fraction

from extended_model import pow10


def parts(v):
    """(significand, exponent) with value = significand * 2**exponent and a 64-bit significand."""
    e = v.numerator.bit_length() - v.denominator.bit_length()
    if Fraction(2) ** e > v:
        e -= 1
    m = v / Fraction(2) ** (e - 63)
    assert m.denominator == 1
    return m.numerator, e - 63


for name, exps in (("kSmallPowers", range(0, 32)),
                   ("kMediumPowers", [32 * j for j in range(0, 16)]),
                   ("kLargePowers", [512 * k for k in range(0, 10)])):
    print("constexpr Binary %s[] = {" % name)
    for k in exps:
        m, e = parts(pow10(k))
        print("    {0x%016X, %d}, // 1e%d" % (m, e, k))
    print("};")
