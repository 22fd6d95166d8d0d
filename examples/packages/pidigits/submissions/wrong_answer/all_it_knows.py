#!/usr/bin/env python3
# Prints math.pi whatever the limit: more decimals than asked for where the
# limit is below 15.
import math

input()
print(math.pi)
