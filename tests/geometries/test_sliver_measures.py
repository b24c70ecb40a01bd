"""Measures at every aspect and size the doubles reach, against exact rational arithmetic (`fractions`): slivers
far longer than they are thin (up to 1e308 by 1e-308), rectangles and triangles, both ways round and at several
places, keep their area and centroid to the last places of each side; the centroids of thin lines and of points
spread as thinly; and lengths and perimeters past the largest double are infinite, the last ones below it
finite and exact. Pure Python oracles: these rows run on every build."""
import math
import sys
from fractions import Fraction

import pytest

import tarnex.terrava as tt
from floats import nextafter, ulp
from exact_forms import ulps

G = tt.geometries
LARGEST = sys.float_info.max


def text_of(points):
    return ", ".join("%r %r" % p for p in points)


def polygon(points):
    return G.Geometry.from_text("POLYGON ((%s))" % text_of(points + points[:1]))


def exact_area_and_centroid(points):
    """The signed area and the centroid of the closed ring through the doubles, exactly."""
    ring = [tuple(map(Fraction, p)) for p in points + points[:1]]
    a = mx = my = Fraction(0)
    for (x0, y0), (x1, y1) in zip(ring, ring[1:]):
        t = x0 * y1 - x1 * y0
        a, mx, my = a + t, mx + t * (x0 + x1), my + t * (y0 + y1)
    return a / 2, mx / (3 * a), my / (3 * a)


# (long side, thin side): the thin side's power of two far from the long one's.
ASPECTS = [(1e200, 1e-200), (1e300, 1e-300), (1e308, 1e-308), (4e15, 1e-300), (1.5, 3e-300), (1e150, 1e-320)]


def shapes(w, h):
    """Rectangles and triangles w by h, lying and standing."""
    lying = {"rectangle": [(0, 0), (w, 0), (w, h), (0, h)], "triangle": [(0, 0), (w, 0), (0, h)],
             "leaning triangle": [(0, 0), (w, h / 2), (w / 3, h)]}
    out = dict(lying)
    out.update({"standing " + k: [(y, x) for x, y in v[::-1]] for k, v in lying.items()})  # turning the same way
    return out


# Each shape at the origin, moved back by its own size (about its far corner), and across the origin along its
# long side, lifted by a few of its thin side.
def places(shape):
    w, h = (max(p[k] for p in shape) for k in (0, 1))
    across = (-w / 2, 7 * h) if w > h else (7 * w, -h / 2)
    return {"at the origin": (0, 0), "behind the origin": (-w, -h), "across the origin": across}


PLACES = ["at the origin", "behind the origin", "across the origin"]
SLIVERS = [(w, h, shape, place, turn) for w, h in ASPECTS for shape in shapes(w, h) for place in PLACES
           for turn in ("counter-clockwise", "clockwise")]


@pytest.mark.parametrize("w, h, shape, place, turn", SLIVERS)
def test_a_sliver_keeps_its_area_and_centroid_per_side(w, h, shape, place, turn):
    at_origin = shapes(w, h)[shape]
    dx, dy = places(at_origin)[place]
    points = [(x + dx, y + dy) for x, y in at_origin]
    if turn == "clockwise":
        points = points[::-1]
    g = polygon(points)
    area, cx, cy = exact_area_and_centroid(points)
    assert (area > 0) is (turn == "counter-clockwise")  # the row is what it says
    assert g.get_area() > 0 and ulps(g.get_area(), float(abs(area)), float(abs(area))) <= 2
    c = g.get_centroid()
    x_reach, y_reach = (max(abs(p[k]) for p in points) for k in (0, 1))
    assert ulps(c.x, float(cx), x_reach) <= 2 and ulps(c.y, float(cy), y_reach) <= 2, (c.x, c.y, float(cx), float(cy))


# Slivers across the axes: each side of the extent near the others, the area so small against their product that
# it lies among the subnormals of any frame about the extent, or far below its square.
ACROSS = [
    [(0.0, 5e-323), (10.0, 10.0), (5.0, 5.0)],
    [(0.0, 1e-320), (10.0, 10.0), (5.0, 5.0)],
    [(0.0, 1e-300), (1e21, 1e21), (5e20, 5e20)],
    # ...and areas from 2^-1060 to 2^-900 of their extent's square (or of one), above the subnormals, made of
    # products whose digits run into the subnormals
    *([(0.0, 0.3 * 2.0 ** -k), (0.2, 1.4), (0.1, 0.7)] for k in (1050, 1030, 1010, 990, 970, 950, 930, 905)),
    [(0.0, 0.3 * 2.0 ** -1000), (1e21, 1e21), (5e20, 5e20)],
    [(0.7 * 2.0 ** -960, 0.0), (7.1, 7.3), (3.55, 3.65)],
    [(0.0, 1.56039e-318), (6.410297081152082, 4.1380086666094105), (3.205148540576041, 2.0690043333047052)],
    [(0.0, 1.65498573725e-313), (6.816868813342598, 4.299785841892078), (3.408434406671299, 2.149892920946039)],
    [(5.79060253971307e-310, 0.0), (12.412252925719008, 18.737251339113243), (6.206126462859504, 9.368625669556621)],
    [(7.572628534997374e-309, 0.0), (5.591740655903082, 15.6839756269186), (2.795870327951541, 7.8419878134593)],
]


@pytest.mark.parametrize("points", ACROSS + [p[::-1] for p in ACROSS])
def test_a_sliver_across_the_axes_keeps_its_area_and_centroid(points):
    g = polygon(points)
    area, cx, cy = exact_area_and_centroid(points)
    assert area != 0  # the row is a surface
    assert ulps(g.get_area(), float(abs(area)), float(abs(area))) <= 2, (g.get_area(), float(abs(area)))
    c = g.get_centroid()
    x_reach, y_reach = (max(abs(p[k]) for p in points) for k in (0, 1))
    assert ulps(c.x, float(cx), x_reach) <= 2 and ulps(c.y, float(cy), y_reach) <= 2, (c.x, c.y, float(cx), float(cy))


# Thin lines and points as thinly spread: (text, its centroid's vertices weighed as a line, or as points)
THIN = [
    "LINESTRING (0 0, 1e200 1e-200)",
    "LINESTRING (-1e300 3e-300, 1e300 1e-300)",
    "LINESTRING (1e-300 1e300, 5e-301 -1e300)",
    "MULTIPOINT ((0 0), (1e200 1e-200))",
    "MULTIPOINT ((1e308 1e-308), (-5e307 4e-308), (7e307 0))",
    "LINESTRING (0 0, 1e308 1e-308, 1e308 2e-308)",
]


def numbers(text):
    body = text[text.index("(") :]
    values = [Fraction(float(v)) for v in body.replace("(", " ").replace(")", " ").replace(",", " ").split()]
    return list(zip(values[::2], values[1::2]))


@pytest.mark.parametrize("text", THIN)
def test_the_centroid_of_a_thin_line_or_points_keeps_both_ordinates(text):
    pts = numbers(text)
    if text.startswith("MULTIPOINT"):
        cx, cy = sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts)
    else:  # by length; each segment's length is its longer side's to within far below a last place here
        legs = [(max(abs(b[0] - a[0]), abs(b[1] - a[1])), a, b) for a, b in zip(pts, pts[1:])]
        whole = sum(l for l, _, _ in legs)
        cx = sum(l * (a[0] + b[0]) / 2 for l, a, b in legs) / whole
        cy = sum(l * (a[1] + b[1]) / 2 for l, a, b in legs) / whole
    c = G.Geometry.from_text(text).get_centroid()
    x_reach, y_reach = (float(max(abs(p[k]) for p in pts)) for k in (0, 1))
    assert ulps(c.x, float(cx), x_reach) <= 2 and ulps(c.y, float(cy), y_reach) <= 2, (c.x, c.y, float(cx), float(cy))


HALF = LARGEST / 2  # exact: twice it is the largest double
NEXT = nextafter(HALF, math.inf)

# (text, its exact length): beyond the largest double it is infinite, up to it the double it is.
LENGTHS = [
    ("LINESTRING (-1e308 0, 1e308 0)", 2 * Fraction(1e308)),
    ("LINESTRING (0 0, 9e307 0, 0 0)", 2 * Fraction(9e307)),
    ("POLYGON ((0 0, 1e308 0, 1e308 1e308, 0 1e308, 0 0))", 4 * Fraction(1e308)),
    ("MULTILINESTRING ((0 0, 7e307 0), (0 1, 7e307 1), (0 2, 7e307 2))", 3 * Fraction(7e307)),
    ("LINESTRING (0 0, %r 0, 0 0)" % HALF, 2 * Fraction(HALF)),
    ("LINESTRING (0 0, %r 0, 0 0)" % NEXT, 2 * Fraction(NEXT)),
    ("POLYGON ((0 0, %r 0, 0 0))" % HALF, 2 * Fraction(HALF)),
    ("POLYGON ((0 0, %r 0, %r 1e-300, 0 0))" % (HALF, HALF), 2 * Fraction(HALF) + Fraction(1e-300)),
]


def rounded(exact):
    """The double nearest a positive exact value, infinite past the largest double's rounding bound."""
    bound = Fraction(LARGEST) + Fraction(ulp(LARGEST)) / 2
    return math.inf if exact >= bound else float(exact)


@pytest.mark.parametrize("text, exact", LENGTHS)
def test_a_length_past_the_largest_double_is_infinite(text, exact):
    length = G.Geometry.from_text(text).get_length()
    expected = rounded(exact)
    assert length == expected or (math.isfinite(expected) and ulps(length, expected, expected) <= 1), (length, expected)


def test_an_arc_longer_than_the_largest_double_is_infinite():
    # Half a circle of radius 1e308: pi 1e308.
    assert G.Geometry.from_text("CIRCULARSTRING (-1e308 0, 0 1e308, 1e308 0)").get_length() == math.inf


@pytest.mark.parametrize("text, centroid", [
    ("LINESTRING (-1e308 0, 1e308 0)", (0.0, 0.0)),
    ("LINESTRING (-1e308 -1e308, 1e308 1e308)", (0.0, 0.0)),
    ("LINESTRING (0 0, 9e307 0, 0 0)", (4.5e307, 0.0)),
])
def test_a_line_longer_than_the_largest_double_weighs_its_centroid(text, centroid):
    c = G.Geometry.from_text(text).get_centroid()
    assert c.is_empty is False and (c.x, c.y) == centroid
