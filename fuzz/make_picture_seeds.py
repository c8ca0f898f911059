#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_picture into corpus/fuzz_picture/.

The target decodes its bytes with FuzzedDataProvider, which takes integers from the end of the
data, most significant byte first; this script writes the same choices in that layout, so each
seed is a chosen parameter set: the defaults, the range limits, tiny and huge amplitudes, every
drive item and flag combination. Run it again after changing the decoding in fuzz_picture.cpp.
"""
import os
import random

# Indices into the tables of fuzz_picture.cpp.
C_ZERO, C_1E10, C_1EM10, C_ONE, C_HALF, C_TWO, C_FIVE, C_MILLI, C_8EM5, C_32EM6, C_128EM7, C_NEAR_LIMIT, \
    C_LDBL_MIN, C_TRUE_MIN, C_MAX_SUBNORMAL, C_1EM4000, C_THREE, C_1E5 = range(18)
U_1EM10, U_ONE, U_FIVE, U_1E10, U_1E100, U_1E616, U_1E1000, U_1E1233, U_1E2000, U_SQRT_MAX_BELOW, \
    U_SQRT_MAX_ABOVE, U_1E2466, U_1E2467, U_1E3000, U_1E4000, U_LDBL_MAX, U_1E4932, U_JUST_ABOVE_MIN = range(18)


class Seed:
    def __init__(self):
        self.consumed = []  # bytes in the order the provider takes them

    def integral(self, value, nbytes):
        for k in reversed(range(nbytes)):
            self.consumed.append((value >> (8 * k)) & 0xFF)

    def special(self, index, negative=False):
        self.integral(1 if negative else 0, 1)  # how: (how >> 1) % 4 == 0 picks the table
        self.integral(index, 1)

    # A binary exponent in the everyday range (kind 1, one byte) or anywhere (kind 3, two bytes).
    def coefficient(self, mantissa, exponent, negative=False):
        everyday = -80 <= exponent <= 34
        self.integral((2 if everyday else 6) | (1 if negative else 0), 1)
        self.integral(mantissa, 8)
        if everyday:
            self.integral(exponent + 80, 1)
        else:
            self.integral(exponent - (-16445 - 64), 2)

    def amplitude(self, mantissa, exponent, negative=False):
        everyday = -34 <= exponent <= 80
        self.integral((2 if everyday else 6) | (1 if negative else 0), 1)
        self.integral(mantissa, 8)
        if everyday:
            self.integral(exponent + 34, 1)
        else:
            self.integral(exponent + 34, 2)

    def data(self):
        return bytes(reversed(self.consumed))


def seed(bits, u0, u1, coefficients):
    s = Seed()
    s.integral(bits, 1)
    for part in [u0, u1] + coefficients:
        kind, *args = part
        getattr(s, kind)(*args)
    return s.data()


def sp(index, negative=False):
    return ("special", index, negative)


defaults = [sp(C_MILLI), sp(C_MILLI), sp(C_8EM5), sp(C_32EM6), sp(C_128EM7)]
colour = 0b0010 | 0b0100 | 0b1000  # colour mode, both curves
seeds = []
for drive in range(8):
    seeds.append(seed(colour | drive << 4 | 0x80, sp(C_TWO), sp(U_FIVE), defaults))
for flags in (colour | 1, 0, 0b1100, colour & ~4, colour & ~8):
    seeds.append(seed(flags | 0x80, sp(C_TWO), sp(U_FIVE), defaults))
for u1 in range(18):
    seeds.append(seed(colour | 0x80, sp(C_TWO), sp(u1), defaults))
    seeds.append(seed(colour | 0x10, sp(C_ZERO, True), sp(u1, True), defaults))
limits = [sp(C_1E10), sp(C_1E10, True), sp(C_1E10), sp(C_1E10, True), sp(C_1E10)]
seeds.append(seed(colour | 0x80, sp(C_1E10), sp(U_1E10), limits))
seeds.append(seed(colour | 0x80, sp(C_1E10, True), sp(U_LDBL_MAX), limits))
zeros = [sp(C_ZERO), sp(C_ZERO, True), sp(C_ZERO), sp(C_ZERO, True), sp(C_ZERO)]
seeds.append(seed(colour | 0x80, sp(C_ZERO), sp(U_ONE), zeros))
seeds.append(seed(colour | 0x80, sp(C_ZERO, True), sp(U_1EM10), zeros))
tiny = [sp(C_TRUE_MIN), sp(C_LDBL_MIN, True), sp(C_MAX_SUBNORMAL), sp(C_1EM4000, True), sp(C_TRUE_MIN)]
seeds.append(seed(colour | 0x80, sp(C_TRUE_MIN), sp(U_1E4932), tiny))
seeds.append(seed(colour | 0x80, sp(C_LDBL_MIN), sp(U_1E2466), tiny))
rng = random.Random(20261214)
for k in range(12):
    wide = k % 2 == 0
    parts = [("coefficient", rng.getrandbits(64), rng.randint(-16445 - 64 if wide else -80, 34), rng.random() < 0.5)]
    parts.append(("amplitude", rng.getrandbits(64) | 1 << 63, rng.randint(-34, 16384 if wide else 80), rng.random() < 0.5))
    parts += [("coefficient", rng.getrandbits(64), rng.randint(-60, 34), rng.random() < 0.5) for _ in range(5)]
    seeds.append(seed(rng.getrandbits(8), parts[0], parts[1], parts[2:]))

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "fuzz_picture")
os.makedirs(out, exist_ok=True)
for i, data in enumerate(seeds):
    with open(os.path.join(out, f"seed_{i:03d}"), "wb") as f:
        f.write(data)
print(len(seeds), "seeds in", out)
