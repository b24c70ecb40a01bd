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


def nearest_root(square):
    """The double nearest the square root of the rational `square` (a Fraction or int, at least 0), ties to even;
    inf where that root lies half a unit or more beyond the largest double. Exact: the candidate from math.sqrt
    moved until the exact square lies between the squares of the half-way points on either side of it."""
    from fractions import Fraction
    square = Fraction(square)
    if square == 0:
        return 0.0
    k = (square.numerator.bit_length() - square.denominator.bit_length()) // 2  # the root about 2^k
    try:
        x = math.ldexp(math.sqrt(float(square / Fraction(4) ** k)), k)
    except OverflowError:  # beyond the largest double: from the largest
        x = 1.7976931348623157e308
    for _ in range(64):
        if math.isinf(x):
            return x
        below = Fraction(x) - Fraction(nextafter(x, 0))
        above = Fraction(ulp(x)) if x == 1.7976931348623157e308 else Fraction(nextafter(x, math.inf)) - Fraction(x)
        low, high = Fraction(x) - below / 2, Fraction(x) + above / 2
        if low * low < square < high * high:
            return x
        if square in (low * low, high * high):  # on a half-way point: the even one of its two
            other = nextafter(x, 0) if square == low * low else nextafter(x, math.inf)
            return x if (_bits(x) & 1) == 0 else other
        x = nextafter(x, 0) if square < low * low else nextafter(x, math.inf)
    raise AssertionError("math.sqrt is more than 64 last places from the root of %r" % (square,))
