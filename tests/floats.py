"""Steps between doubles: math.nextafter and math.ulp, which CPython has from 3.9 on, for every version, and a
double moved a few of them."""
import math
import struct


def _bits(x):
    return struct.unpack("<q", struct.pack("<d", x))[0]


def _double(bits):
    return struct.unpack("<d", struct.pack("<q", bits))[0]


def nextafter(x, toward):
    """The double after `x` in the direction of `toward`."""
    if hasattr(math, "nextafter"):
        return math.nextafter(x, toward)
    if math.isnan(x) or math.isnan(toward):
        return math.nan
    if x == toward:
        return toward
    if x == 0:
        return math.copysign(5e-324, toward)
    bits = _bits(x)
    # Away from zero the bits of a double's magnitude count up; towards it they count down.
    return _double(bits + 1 if (toward > x) == (x > 0) else bits - 1)


def ulp(x):
    """The unit in the last place of the finite double `x`."""
    if hasattr(math, "ulp"):
        return math.ulp(x)
    x = abs(x)
    if x < 2.0 ** -1021:  # subnormal: the smallest step
        return 2.0 ** -1074
    return math.ldexp(1.0, math.frexp(x)[1] - 53)


def nudged(v, k):
    """v moved k places of its last digit (towards +inf for k above 0)."""
    for _ in range(abs(k)):
        v = nextafter(v, math.inf if k > 0 else -math.inf)
    return v
