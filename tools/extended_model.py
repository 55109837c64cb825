#!/usr/bin/env python3
"""Exact model of the x87 extended format (64-bit significand, 15-bit exponent).

Used to derive the powers-of-ten table of the fee library and the bit-exact
expectations of its tests, independently of the C++ code under test.
"""
from fractions import Fraction

MANT = 64
EMIN = -16382          # exponent of the smallest normal, value 2**EMIN
EMAX = 16383           # largest finite value is (2 - 2**-63) * 2**EMAX
INF = float("inf")


def round_to(x, mant, emin, emax):
    """Round a Fraction to nearest, ties to even, in a binary format; INF on overflow."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    e = max(e, emin)                        # subnormals keep the minimum exponent
    quantum = Fraction(2) ** (e - mant + 1)
    q, r = divmod(x, quantum)
    q = int(q)
    if r * 2 > quantum or (r * 2 == quantum and q % 2 == 1):
        q += 1
    value = q * quantum
    if value >= Fraction(2) ** (emax + 1):
        return sign * INF
    return sign * value


def ext(x):
    return round_to(Fraction(x), MANT, EMIN, EMAX)


def dbl(x):
    if x in (INF, -INF):
        return x
    return round_to(Fraction(x), 53, -1022, 1023)


def pow10(k):
    return ext(Fraction(10) ** k)


def hex_ext(v):
    """A long double hex-float literal with the whole 64-bit significand."""
    if v == 0:
        return "0.0L"
    sign = "-" if v < 0 else ""
    v = abs(v)
    e = v.numerator.bit_length() - v.denominator.bit_length()
    if Fraction(2) ** e > v:
        e -= 1
    m = v / Fraction(2) ** (e - 63)
    assert m.denominator == 1
    return "%s0x%016Xp%+dL" % (sign, m.numerator, e - 63)


def hex_dbl(v):
    return float(v).hex()
