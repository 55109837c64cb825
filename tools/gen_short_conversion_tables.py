#!/usr/bin/env python3
"""Prints the tables of fee/short_conversions.cpp: for k = 1..27 the reciprocal
of 5^k rounded down to 128 bits (R_k = floor(2^M_k / 5^k) with M_k = 127 +
bit_length(5^k), so that 2^127 <= R_k < 2^128), and 10^-k correctly rounded
to extended precision (64-bit significand, ties to even)."""
from fractions import Fraction


def round_to_extended(v):
    """(significand, exponent): v rounded to 64 significant bits, ties to even."""
    e = v.numerator.bit_length() - v.denominator.bit_length()
    if Fraction(2) ** e > v:
        e -= 1
    scaled = v / Fraction(2) ** (e - 63)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    if m == 2 ** 64:
        m, e = 2 ** 63, e + 1
    return m, e - 63


print("constexpr Reciprocal kReciprocalsOfFive[] = {")
print("    {0, 0, 0}, // 5^0: not used")
for k in range(1, 28):
    five = 5 ** k
    shift = 127 + five.bit_length()
    r = (1 << shift) // five
    assert 2 ** 127 <= r < 2 ** 128
    print("    {0x%016X, 0x%016X, %d}, // 5^-%d" % (r >> 64, r & (2 ** 64 - 1), shift, k))
print("};")
print("constexpr Binary kNegativePowersOfTen[] = {")
print("    {0x8000000000000000, -63}, // 1e0")
for k in range(1, 28):
    m, e = round_to_extended(Fraction(1, 10 ** k))
    print("    {0x%016X, %d}, // 1e-%d" % (m, e, k))
print("};")
