#!/usr/bin/env python3
# math.sqrt, printed as Python writes a float: its shortest exact text.
import math
import sys

values = sys.stdin.read().split()[1:]
print("\n".join(str(math.sqrt(int(x))) for x in values))
