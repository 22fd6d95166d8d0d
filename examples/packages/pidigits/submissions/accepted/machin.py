#!/usr/bin/env python3
# Pi by Machin's formula, pi = 16 arctan(1/5) - 4 arctan(1/239), in integers
# scaled by 10^(k + 20); the decimals are cut, not rounded.


def arctan_of_inverse(x, scale):
    total = term = scale // x
    n, sign = 1, -1
    while term:
        term //= x * x
        n += 2
        total += sign * (term // n)
        sign = -sign
    return total


k = int(input())
guard = 10 ** 20
scale = 10 ** k * guard
digits = str((16 * arctan_of_inverse(5, scale) - 4 * arctan_of_inverse(239, scale)) // guard)
print("3." + digits[1:1 + k])
