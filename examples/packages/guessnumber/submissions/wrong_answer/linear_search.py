#!/usr/bin/env python3
# Tries 1, 2, 3, ...: right, but far more than 30 guesses for a large secret.
import sys


def main():
    n = int(sys.stdin.readline())
    for guess in range(1, n + 1):
        print(guess, flush=True)
        if sys.stdin.readline().strip() in ("=", ""):
            return


main()
