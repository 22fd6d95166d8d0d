#!/usr/bin/env python3
# The integer square root: right for perfect squares only.
import math
import sys

values = sys.stdin.read().split()[1:]
print("\n".join(str(math.isqrt(int(x))) for x in values))
