#!/usr/bin/env python3
# Halves the range with every guess: at most 30 guesses for n up to 10^9.
import sys


def main():
    low, high = 1, int(sys.stdin.readline())
    while True:
        guess = low + (high - low) // 2
        print(guess, flush=True)
        reply = sys.stdin.readline().strip()
        if reply in ("=", ""):
            return
        if reply == "<":
            high = guess - 1
        else:
            low = guess + 1


main()
