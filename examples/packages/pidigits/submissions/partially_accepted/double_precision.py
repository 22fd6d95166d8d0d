#!/usr/bin/env python3
# math.pi cut to as many decimals as asked for: right up to the 15 a float holds.
import math

k = int(input())
print(repr(math.pi)[:2 + k])
