#!/usr/bin/env python3
"""Writes rounded_reference.txt: random 80-bit arguments of each function with the exact value
rounded once to the nearest 80-bit number (64-bit significand, ties to even), computed with
mpmath at 512 bits. Every number is a hexadecimal integer significand and a binary exponent, so
nothing is lost between this script and the test that reads the file.

    python3 tests/math/data/make_rounded_reference.py > tests/math/data/rounded_reference.txt
"""
import random

import mpmath
from mpmath import mp, mpf

mp.prec = 512
random.seed(20261213)
COUNT = 150


def hexnum(x):
    """x as '<sign>0x<significand>p<exponent>', exact."""
    sign, man, exp, _ = x._mpf_
    if man == 0:
        return "0x0p+0"
    return ("-" if sign else "") + "0x%xp%+d" % (man, exp)


def rounded(x):
    with mp.workprec(64):
        return +x


def extended(lo, hi):
    """A random 80-bit value in [lo, hi)."""
    with mp.workprec(64):
        return +(mpf(lo) + (mpf(hi) - mpf(lo)) * mpf(random.getrandbits(64)) / mpf(2) ** 64)


def log_uniform(lo_exp, hi_exp, negative=False):
    man = random.getrandbits(64) | (1 << 63)
    x = mpf(man) * mpf(2) ** (random.randint(lo_exp, hi_exp) - 64)
    return -x if negative and random.random() < 0.5 else x


UNITS = {"rad": None, "deg": 360, "grad": 400}


def to_radians(x, unit):
    turn = UNITS[unit]
    return x if turn is None else x * 2 * mp.pi / turn


def from_radians(x, unit):
    turn = UNITS[unit]
    return x if turn is None else x * turn / (2 * mp.pi)


rows = []


def add(name, unit, args, value):
    rows.append(" ".join([name, unit] + [hexnum(a) for a in args] + [hexnum(rounded(value))]))


for unit in UNITS:
    span = {"rad": 20, "deg": 1440, "grad": 1600}[unit]
    for _ in range(COUNT):
        x = extended(-span, span)
        add("sin", unit, [x], mpmath.sin(to_radians(x, unit)))
        x = extended(-span, span)
        add("cos", unit, [x], mpmath.cos(to_radians(x, unit)))
        x = extended(-span, span)
        add("tan", unit, [x], mpmath.tan(to_radians(x, unit)))
        x = extended(-1, 1)
        add("arcsin", unit, [x], from_radians(mpmath.asin(x), unit))
        x = extended(-1, 1)
        add("arccos", unit, [x], from_radians(mpmath.acos(x), unit))
        x = log_uniform(-20, 40, negative=True)
        add("arctan", unit, [x], from_radians(mpmath.atan(x), unit))

for _ in range(COUNT):
    x = extended(-50, 50)
    add("sinh", "-", [x], mpmath.sinh(x))
    x = extended(-50, 50)
    add("cosh", "-", [x], mpmath.cosh(x))
    x = extended(-20, 20)
    add("tanh", "-", [x], mpmath.tanh(x))
    x = log_uniform(-30, 60, negative=True)
    add("arsinh", "-", [x], mpmath.asinh(x))
    x = 1 + log_uniform(-30, 60)
    with mp.workprec(64):
        x = +x
    add("arcosh", "-", [x], mpmath.acosh(x))
    x = extended(-1, 1)
    add("artanh", "-", [x], mpmath.atanh(x))
    x = log_uniform(-200, 200)
    add("ln", "-", [x], mpmath.log(x))
    x = log_uniform(-200, 200)
    add("log10", "-", [x], mpmath.log10(x))
    x = log_uniform(-200, 200)
    add("log2", "-", [x], mpmath.log(x, 2))
    x = extended(-11000, 11000)
    add("exp", "-", [x], mpmath.exp(x))
    x = extended(-4900, 4900)
    add("exp10", "-", [x], mpmath.power(10, x))
    x = extended(-16000, 16000)
    add("exp2", "-", [x], mpmath.power(2, x))
    x = log_uniform(-100, 100)
    add("sqrt", "-", [x], mpmath.sqrt(x))
    x, y = log_uniform(-20, 20), extended(-60, 60)
    add("pow", "-", [x, y], mpmath.power(x, y))
    x, y = log_uniform(-60, 60), extended(0.25, 12)
    add("root", "-", [x, y], mpmath.power(x, 1 / y))
    x = extended(0.01, 1700)
    add("gamma", "-", [x], mpmath.gamma(x))
    x = extended(-30, -0.01)
    if abs(x - mpmath.nint(x)) > mpf("1e-6"):
        add("gamma", "-", [x], mpmath.gamma(x))
    x = extended(0.01, 1e6)
    add("lngamma", "-", [x], mpmath.loggamma(x))

print("\n".join(rows))
