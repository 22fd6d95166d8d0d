#!/usr/bin/env python3
# Doubles the value, pass after pass.
pass_number, value = map(int, input().split())
print(2 * value)
