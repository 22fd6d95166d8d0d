#!/usr/bin/env python3
# Counts up to the whole part of the root, then halves the interval to it:
# right, but some 10^6 steps for every root near 10^6.
import sys


def root(x):
    whole = 0
    while (whole + 1) * (whole + 1) <= x:
        whole += 1
    low, high = float(whole), float(whole + 1)
    for _ in range(60):
        middle = (low + high) / 2
        if middle * middle <= x:
            low = middle
        else:
            high = middle
    return low


values = sys.stdin.read().split()[1:]
print("\n".join(repr(root(int(x))) for x in values))
