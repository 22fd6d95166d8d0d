#!/usr/bin/env python3
# The kind is right, but the area is rounded to two decimals: 0.43 for
# 0.4330127..., beyond 10^-6 both absolute and relative.
import math
import sys

values = list(map(int, sys.stdin.read().split()))
for i in range(values[0]):
    c, b, a = sorted(values[1 + 3 * i:4 + 3 * i])
    excess = b * b + c * c - a * a
    kind = "acute" if excess > 0 else "right" if excess == 0 else "obtuse"
    print(kind, f"{math.sqrt((a + b + c) * (-a + b + c) * (a - b + c) * (a + b - c)) / 4:.2f}")
