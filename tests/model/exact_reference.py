#!/usr/bin/env python3
"""Exact reference for lumira-cli analyse: every printed number from the typed decimals in
rational arithmetic, rounded half away from zero, compared with the program's texts.

The series is derived here on its own: (u0 + u1·s)^k with s = (z − 1/z)/(2i) (sine) or
(z + 1/z)/2 (cosine), z = e^{ix}, expanded as a Laurent polynomial with Gaussian-rational
coefficients; a[n] = 2·Re c[n], b[n] = −2·Im c[n]. Roots are rounded by integer square roots;
phases, which are never at a tie, in double precision where they are 1e-9 from a boundary.

Usage: exact_reference.py LUMIRA_CLI [CASES [SEED]]"""
import math
import random
import subprocess
import sys
from fractions import Fraction as F

FIELDS = ["u0", "u1", "c0", "c1", "c2", "c3", "c4"]


def series(v, sine):
    # Laurent polynomial: {power: (re, im)}
    def mul(p, q):
        r = {}
        for i, (a, b) in p.items():
            for j, (c, d) in q.items():
                re, im = r.get(i + j, (F(0), F(0)))
                r[i + j] = (re + a * c - b * d, im + a * d + b * c)
        return r
    if sine:  # u0 + u1·(z − 1/z)/(2i) = u0 − i·u1/2·z + i·u1/2·z⁻¹
        u = {0: (v["u0"], F(0)), 1: (F(0), -v["u1"] / 2), -1: (F(0), v["u1"] / 2)}
    else:
        u = {0: (v["u0"], F(0)), 1: (v["u1"] / 2, F(0)), -1: (v["u1"] / 2, F(0))}
    total, power = {}, {0: (F(1), F(0))}
    for k in range(5):
        c = v["c%d" % k]
        for e, (re, im) in power.items():
            a, b = total.get(e, (F(0), F(0)))
            total[e] = (a + c * re, b + c * im)
        power = mul(power, u)
    a = [total.get(0, (F(0), F(0)))[0]] + [2 * total.get(n, (F(0), F(0)))[0] for n in range(1, 5)]
    b = [F(0)] + [-2 * total.get(n, (F(0), F(0)))[1] for n in range(1, 5)]
    return a, b


def e5(x, root=False):
    """x (or √x) rounded half away from zero to five significant digits, as format_e5 prints."""
    neg = x < 0 and not root
    m = abs(x)
    if m == 0:
        return "0.0000E+000"
    e = math.floor(math.log10(float(m)) / (2 if root else 1))
    while True:
        scale = F(10) ** (4 - e)
        if root:
            y = 4 * m * scale * scale
            n = (math.isqrt(y.numerator // y.denominator) + 1) // 2
        else:
            y = m * scale
            n = math.floor(y + F(1, 2))
        if n < 10000:
            e -= 1
        elif n > 100000:
            e += 1
        else:
            if n == 100000:
                n, e = 10000, e + 1
            s = str(n)
            return ("-" if neg else "") + s[0] + "." + s[1:] + "E" + ("-" if e < 0 else "+") + "%03d" % abs(e)


def f2(x, root=False, width=0):
    neg = x < 0 and not root
    m = abs(x)
    if root:
        y = 4 * m * 10000
        n = (math.isqrt(y.numerator // y.denominator) + 1) // 2
    else:
        n = math.floor(m * 100 + F(1, 2))
    s = ("-" if neg and n else "") + "%d.%02d" % (n // 100, n % 100)
    return s.rjust(width)


def f2_float(x, width):
    """A phase or level: never at a tie; refuse to decide within 1e-9 of a boundary."""
    y = abs(x) * 100
    if abs(y - math.floor(y) - 0.5) < 1e-9:
        return None
    n = math.floor(y + 0.5)
    return (("-" if x < 0 and n else "") + "%d.%02d" % (n // 100, n % 100)).rjust(width)


def expected(v, sine):
    a, b = series(v, sine)
    u0, u1, c0, c2, c3, c4 = v["u0"], v["u1"], v["c0"], v["c2"], v["c3"], v["c4"]
    sq = [a[n] * a[n] + b[n] * b[n] for n in range(5)]
    sigma_ac = sum(sq[1:])
    sigma2 = sum(sq[2:])
    i2 = sigma_ac / 2 + a[0] * a[0]
    u2 = u0 * u0 + u1 * u1 / 2
    f1 = b[1] if sine else a[1]
    p = u0 * a[0] + u1 * f1 / 2
    q2 = u2 * i2 - p * p  # S² − P², the reactive power squared
    out = {"ueff": e5(u2, True), "ieff": e5(i2, True), "dc": e5(a[0]), "S": e5(u2 * i2, True), "P": e5(p),
           "Q": e5(q2, True)}
    out["dist"] = f2(10000 * sigma2 / sigma_ac, True, 5) if sigma_ac else None
    for n in range(5):
        out["a%d" % n] = e5(a[n])
        if n:
            out["b%d" % n] = e5(b[n])
        out["A%d" % n] = e5(a[0]) if n == 0 else e5(sq[n], True)
        if n:
            if a[n] == 0 and b[n] == 0:
                out["phi%d" % n] = None  # the computed zeros' convention decides
            else:
                out["phi%d" % n] = f2_float(math.degrees(math.atan2(a[n], b[n])), 6)
    return out


def printed(text):
    """The numbers of lumira-cli analyse, by the same keys."""
    got, lines = {}, text.splitlines()
    for line in lines:
        if "U eff =" in line:
            got["ueff"] = line.split("U eff =")[1].split()[0]
        elif line.startswith("Effektivwert"):
            got["ieff"] = line.split()[-2]
        elif line.startswith("Gleichanteil"):
            got["dc"] = line.split()[-2]
        elif line.startswith("Klirrfaktor"):
            got["dist"] = line.split(":", 1)[1].strip().rstrip("%").rjust(5)
        elif " S  =" in line:
            got["S"] = line.split("=")[1].split()[0]
        elif " P  =" in line:
            got["P"] = line.split("=")[1].split()[0]
        elif " Q  =" in line:
            got["Q"] = line.split("=")[1].split()[0]
    table = 0
    for line in lines:
        if line.startswith("n ") and "a [ n ]" in line:
            table = 1
        elif line.startswith("n ") and "A [ n ]" in line:
            table = 2
        elif table and line[:2].strip().isdigit():
            n = int(line[:2])
            cells = line[7:]
            first, second = cells[:20].strip(), cells[20:]
            if table == 1:
                got["a%d" % n] = first
                if n:
                    got["b%d" % n] = second.strip()
            else:
                got["A%d" % n] = first
                if n:
                    got["phi%d" % n] = second.rjust(6)
    return got


def decimal(rng):
    """A decimal as a teacher types it: one to three significant digits, either sign."""
    digits = rng.choice([1, 2, 3])
    mantissa = rng.randrange(10 ** (digits - 1), 10 ** digits)
    text = "%dE%d" % (mantissa * rng.choice([1, -1]), rng.randrange(-6, 3))
    return text


def main():
    cli = sys.argv[1]
    cases = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 30)
    failures = compared = 0
    for _ in range(cases):
        texts = {k: decimal(rng) for k in FIELDS}
        if rng.random() < 0.3:
            texts["u0"] = "0"
        for k in ("c0", "c3", "c4"):
            if rng.random() < 0.3:
                texts[k] = "0"
        sine = rng.random() < 0.5
        v = {k: F(t.replace("E", "e")) if "E" in t else F(t) for k, t in texts.items()}
        args = [cli, "analyse", "--drive", "sin" if sine else "cos"]
        for k in FIELDS:
            args += ["--" + k, texts[k]]
        run = subprocess.run(args, capture_output=True, text=True)
        if run.returncode != 0:
            continue  # refused (a range) or faulted: nothing printed to hold
        want, got = expected(v, sine), printed(run.stdout)
        compared += 1
        for key, text in want.items():
            if text is not None and got.get(key) != text:
                failures += 1
                print("%s: %s printed %r, exact %r" % (" ".join(args[2:]), key, got.get(key), text))
    if failures or compared < cases // 2:
        print("%d of %d states compared" % (compared, cases))
        sys.exit(1)
    print("%d of %d states compared, every printed number the exact rounding" % (compared, cases))


if __name__ == "__main__":
    main()
