#!/usr/bin/env python3
"""Prints the table of src/host/convert/convert_power_of_ten.cpp: 10^(28k) for k = -179 .. 178, each as the
128-bit truncation M of its binary mantissa and an exponent F, 10^(28k) = (M + d) * 2^F with
0 <= d < 1 and 2^127 <= M < 2^128. Exact big-integer arithmetic throughout."""

STEP, FIRST, LAST = 28, -179, 178

def entry(k):
    n = STEP * k
    if n >= 0:
        value = 10 ** n
        f = value.bit_length() - 128
        m = value >> f if f >= 0 else value << -f
    else:
        den = 10 ** -n
        # 2^127 <= 2^s / den < 2^128: s = 127 + bit_length(den), or one less when den is a power of 2
        s = 127 + den.bit_length()
        if (1 << s) // den >= 1 << 128:
            s -= 1
        m, f = (1 << s) // den, -s
    assert (1 << 127) <= m < (1 << 128)
    return m, f

for k in range(FIRST, LAST + 1):
    m, f = entry(k)
    print(f"    {{0x{m >> 64:016X}u, 0x{m & (2**64 - 1):016X}u, {f}}},  // 10^{STEP * k}")
