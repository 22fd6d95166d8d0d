#!/usr/bin/env python3
# Sums Leibniz's series, pi = 4 (1 - 1/3 + 1/5 - ...), until the next term
# is below 10^-k: fine for 5 decimals, some 10^10 terms for 10.
k = int(input())
precision = 10.0 ** -k
pi, n, sign = 0.0, 0, 1
while 4 / (2 * n + 1) >= precision:
    pi += sign * 4 / (2 * n + 1)
    n, sign = n + 1, -sign
print(f"{pi:.{min(k, 15)}f}")
