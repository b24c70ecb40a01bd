"""The numbers of well-known text against Python's own `float` and `repr`, an independent reader and writer of
doubles: every ordinate a text writes (X, Y, Z and M, of a point, a line string, a polygon's rings and a
collection's members) reads back in `float` as the double it holds, in the fewest digits that do so (`repr`'s
digits), and the text reads back as the same geometry. The doubles lie at the edges: subnormals, the bound of
the normals, the largest double, whole numbers about 1e15 and 2^53, and values whose 17-digit text differs from
their shortest."""
import math
import re
import sys

import pytest

import tarnex.terrava as tt
from floats import nextafter

G = tt.geometries
ISO = G.WktVariant.ISO
NUMBER = re.compile(r"[-+]?(?:inf|nan|[0-9.]+(?:[eE][-+]?[0-9]+)?)")


def numbers(text):
    """The numbers of a text, after its first keyword and tag."""
    return NUMBER.findall(text[text.index("("):])

DOUBLES = [
    0.1, 0.2, 0.1 + 0.2, 1 / 3, 2 / 3, 51.9, 4.47, -987654321.123, 123456.789e-20, 1e-7, 1.5e-5, 1e22, 1e23,
    5e-324, 1e-320, 2.225073858507201e-308, sys.float_info.min, sys.float_info.max, -sys.float_info.max,
    999999999999999.0, 1e15, 1e15 + 1, 2.0 ** 53, 2.0 ** 53 + 2, 0.0, -0.0,
    nextafter(1.0, 2), nextafter(1.0, 0), 5e-310, 6378137.000000001,
]


def digits(text):
    """The significant digits of a decimal text, without sign, point, exponent or zeros at either end."""
    body = re.sub(r"[eE].*$", "", text.lstrip("+-")).replace(".", "")
    return body.strip("0") or "0"


# (template, how many ordinates it takes): each ordinate a value of the row, each of X, Y, Z and M in turn
SHAPES = [
    ("POINT ZM (%s %s %s %s)", 4),
    ("LINESTRING ZM (%s %s %s %s, 1 2 3 4)", 4),
    ("POLYGON ZM ((0 0 0 0, %s %s %s %s, 1 1 1 1, 0 0 0 0))", 4),
    ("GEOMETRYCOLLECTION ZM (POINT ZM (%s %s %s %s))", 4),
]


@pytest.mark.parametrize("template, n", SHAPES, ids=[s[0].split(" ")[0] for s in SHAPES])
@pytest.mark.parametrize("v", DOUBLES, ids=repr)
def test_every_ordinate_writes_as_float_reads_it_in_reprs_digits(template, n, v):
    # The value in each place in turn, its negation in the others: every ordinate's writer is asked.
    for place in range(n):
        values = [v if i == place else -v for i in range(n)]
        g = G.Geometry.from_text(template % tuple(map(repr, values)))
        written = g.as_text(ISO)
        want, got = numbers(template % tuple(map(repr, values))), numbers(written)
        assert len(got) == len(want), written
        for token, expected in zip(got, want):
            back, value = float(token), float(expected)
            assert back == value and math.copysign(1, back) == math.copysign(1, value), (token, expected)
            assert digits(token) == digits(repr(value)), (token, repr(value))
        assert G.Geometry.from_text(written).as_text(ISO) == written
