#!/usr/bin/env python3
"""A second, independent model of the fee calculation in exact rational arithmetic.

Each extended operation is rounded with extended_model.ext, each store with
extended_model.dbl. Used to derive the expectations of the fee tests:
    python3 fee_model.py calc 500 [type=0 unit=1 currency=0 rate=830.00 discount=]
    python3 fee_model.py parse TEXT
    python3 fee_model.py tiered AMOUNT TYPE
"""
import sys
from fractions import Fraction

sys.set_int_max_str_digits(0)

from extended_model import INF, dbl, ext, hex_dbl, hex_ext, pow10

RATES = [
    [0.015, 0.011, 0.008, 0.005, 0.0025, 0.0005, 0.0001],
    [0.015, 0.008, 0.0045, 0.0025, 0.001, 0.0005, 0.0001],
    [0.01, 0.007, 0.0055, 0.0035, 0.002, 0.0005, 0.0001],
]
BOUNDS = [1e6, 5e6, 1e7, 5e7, 1e8, 1e9]


class Overflow(Exception):
    pass


def op(x):
    r = ext(x)
    if r in (INF, -INF):
        raise Overflow()
    return r


def store(x):
    r = dbl(x)
    if r in (INF, -INF):
        raise Overflow()
    return r


def scale10(v, s):
    if s == 0:
        return v
    if s <= -5120:
        return Fraction(0)
    a = abs(s)
    q = a // 32
    steps = [pow10(a % 32)] + ([pow10(32 * (q % 16))] if q % 16 else []) + ([pow10(512 * (q // 16))] if q // 16 else [])
    for p in steps:
        v = op(v * p) if s > 0 else op(v / p)
    return v


def parse(text, sep="."):
    """Extended value, or None when rejected (Overflow counts as rejected)."""
    i, n = 0, len(text)
    while i < n and text[i] == " ":
        i += 1
    neg = False
    if i < n and text[i] in "+-":
        neg = text[i] == "-"
        i += 1
    v, any_, frac = Fraction(0), False, 0
    try:
        while i < n and text[i].isdigit() and text[i] in "0123456789":
            v = op(op(v * 10) + int(text[i])); i += 1; any_ = True
        if i < n and text[i] == sep:
            i += 1; any_ = True
            while i < n and text[i] in "0123456789":
                v = op(op(v * 10) + int(text[i])); i += 1; frac += 1
        if not any_:
            return None
        e = 0
        if i < n and text[i] in "eE":
            i += 1
            eneg = False
            if i < n and text[i] in "+-":
                eneg = text[i] == "-"; i += 1
            while i < n and e < 500 and text[i] in "0123456789":
                e = e * 10 + int(text[i]); i += 1
            if eneg:
                e = -e
        while i < n and text[i] == " ":
            i += 1
        if i != n:
            return None
        v = scale10(v, e - frac)
    except Overflow:
        return None
    return -v if neg else v   # a negative zero is not modelled


def tiered(amount, t):
    fee, rem = Fraction(0), Fraction(amount)
    for col in range(6, 0, -1):
        b = Fraction(BOUNDS[col - 1])
        if rem > b:
            fee = dbl(op(op(op(rem - b) * Fraction(RATES[t][col])) + fee))
            rem = b
    return dbl(op(op(rem * Fraction(RATES[t][0])) + fee))


def fmt(v, sep="."):
    if v == 0:
        return "0"
    m = abs(v)
    e = len(str(m.numerator)) - len(str(m.denominator))  # floor(log10(m)), give or take one
    while Fraction(10) ** e > m:
        e -= 1
    while Fraction(10) ** (e + 1) <= m:
        e += 1
    s = 17 - e
    while True:
        y = scale10(m, s)
        q, r = divmod(y, 1)
        q = int(q)
        if r * 2 > 1 or (r * 2 == 1 and q % 2):
            q += 1
        if q >= 10**18:
            s -= 1
        elif q < 10**17:
            s += 1
        else:
            break
    D = 18 - s
    d, rest = divmod(q, 1000)
    if rest >= 500:
        d += 1
        if d == 10**15:
            d //= 10; D += 1
    ds = str(d).rstrip("0")
    k = len(ds)
    out = "-" if v < 0 else ""
    if -3 <= D <= 15:
        if D > 0:
            out += ds[:D] + "0" * max(0, D - k) + (sep + ds[D:] if D < k else "")
        else:
            out += "0" + sep + "0" * (-D) + ds
    else:
        out += ds[0] + (sep + ds[1:] if k > 1 else "") + "E" + str(D - 1)
    return out


def calc(price, t=0, unit=1, currency=0, rate="830.00", discount=None, sep="."):
    """(messages, fee text or None, fee value); 'EOverflow' for the unguarded overflow."""
    p = parse(price, sep)
    try:
        p = None if p is None else store(p)
    except Overflow:
        p = None
    if p is None:
        return ["price"], None, None
    factor = 1 if unit == 0 else 10000
    try:
        amount = store(op(factor * p))
    except Overflow:
        return "EOverflow", None, None
    if currency != 0:
        r = parse(rate, sep)
        try:
            amount = None if r is None else store(op(op(r * amount) / 100))
        except Overflow:
            amount = None
        if amount is None:
            return ["rate"], None, None
    fee = tiered(amount, t)
    fee = dbl(op(fee / factor))
    msgs = []
    if discount is not None:
        d = parse(discount, sep)
        try:
            fee = store(op(op(d * fee) / 100)) if d is not None else None or fee
            if d is None:
                msgs.append("discount")
        except Overflow:
            msgs.append("discount")
    return msgs, fmt(fee, sep), fee


if __name__ == "__main__":
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "parse":
        v = parse(args[0])
        print("rejected" if v is None else hex_ext(v))
    elif cmd == "tiered":
        v = tiered(float(args[0]), int(args[1]))
        print(hex_dbl(v), repr(float(v)))
    elif cmd == "calc":
        kw = dict(a.split("=", 1) for a in args[1:])
        r = calc(args[0], int(kw.get("type", 0)), int(kw.get("unit", 1)), int(kw.get("currency", 0)),
                 kw.get("rate", "830.00"), kw.get("discount"))
        print(r[0], r[1], None if r[2] is None else hex_dbl(r[2]))
