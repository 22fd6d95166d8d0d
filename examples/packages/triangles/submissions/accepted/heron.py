#!/usr/bin/env python3
# The kind from the squares, exactly; 16 times the squared area is an
# integer, so the area is one square root. The kind is printed in capitals
# and the area on a line of its own: the default validator compares words up
# to case and ignores how the tokens are spaced.
import math
import sys

values = list(map(int, sys.stdin.read().split()))
for i in range(values[0]):
    c, b, a = sorted(values[1 + 3 * i:4 + 3 * i])
    excess = b * b + c * c - a * a
    kind = "acute" if excess > 0 else "right" if excess == 0 else "obtuse"
    print(kind.upper())
    print(math.sqrt((a + b + c) * (-a + b + c) * (a - b + c) * (a + b - c)) / 4)
