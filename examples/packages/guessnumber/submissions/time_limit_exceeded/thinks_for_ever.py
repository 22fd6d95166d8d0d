#!/usr/bin/env python3
# Reads n and then thinks for ever without a guess, until the time limit.
import sys

n = int(sys.stdin.readline())
while True:
    n = (n * 7 + 1) % 1000000007
