"""Measures on untidy inputs against exact arithmetic: arcs from nearly straight to nearly full, near the origin
and far from it, against their closed forms (exact_forms, mpmath); polygons whose parts lie far
apart against `fractions`; emptiness of collections whose members are empty at any depth; the direction of arcs,
the point on a curve at an angle and the answers of geometries with no inside; the text of every double, read
back exactly in its shortest form. Hypothesis and mpmath import with Debian's own CPython (3.11-debian), where
the properties draw more examples; the rows that need neither run on every build."""
import math
import re
from fractions import Fraction

import pytest

import support
import tarnex.terrava as tt
from exact_forms import check_arc, check_far_apart, assert_written_shortest, circular

G = tt.geometries
C = tt.common


# name: the three points
ARCS = {
    "nearly straight": ((0.0, 0.0), (1.0, 1e-12), (2.0, 0.0)),
    "nearly straight, clockwise below": ((2.0, 0.0), (1.0, -1e-9), (0.0, 0.0)),
    "straight to double precision": ((0.0, 0.0), (1.0, 1.0), (3.0, 3.0)),
    "a hair off straight": ((0.0, 0.0), (1.0, 1.0 + 2 ** -52), (3.0, 3.0)),
    "nearly full": ((1.0, 0.0), (-1.0, 0.0), (math.cos(1e-6), -math.sin(1e-6))),
    "nearly full, clockwise": ((1.0, 0.0), (-1.0, 0.0), (math.cos(1e-6), math.sin(1e-6))),
    "a whole circle": ((3.0, 4.0), (5.0, 4.0), (3.0, 4.0)),
    "a small arc far away": ((1e7 + 0.5, 3e6), (1e7 + 0.75, 3e6 + 0.125), (1e7 + 1.0, 3e6)),
    "half a circle far away, clockwise": ((-4e8, 2e8), (-4e8 + 1.0, 2e8 + 1.0), (-4e8 + 2.0, 2e8)),
    "tiny": ((1e-9, 0.0), (0.0, 1e-9), (-1e-9, 0.0)),
}


@pytest.mark.parametrize("name", ARCS)
def test_an_arc_measures_as_its_closed_forms(name):
    support.oracle("mpmath")
    check_arc(*ARCS[name])


def test_a_nearly_straight_arc_is_no_shorter_than_its_chord():
    a, m, b = ARCS["nearly straight"]
    # r = (1 + 1e-24) / 2e-12, the length 2 r asin(1 / r): 2 + 1e-24 / 1.5 and a little more, 2 as a double.
    assert circular(a, m, b).get_length() == 2.0 == C.CircularArc(*a, *m, *b).length


# (text, the arc's direction): a clockwise arc is measured round its own side.
DIRECTIONS = [
    ("CIRCULARSTRING (0 1, 1 0, 0 -1)", "POINT (-2 0)", math.sqrt(5)),  # the right half, clockwise
    ("CIRCULARSTRING (0 -1, 1 0, 0 1)", "POINT (-2 0)", math.sqrt(5)),  # the right half, counter-clockwise
    ("CIRCULARSTRING (0 1, -1 0, 0 -1)", "POINT (-2 0)", 1.0),          # the left half
    ("CIRCULARSTRING (0 1, 1 0, 0 -1)", "POINT (3 0)", 2.0),
]


@pytest.mark.parametrize("text, other, distance", DIRECTIONS)
def test_an_arc_is_as_far_as_its_own_side(text, other, distance):
    a, b = G.Geometry.from_text(text), G.Geometry.from_text(other)
    assert a.get_distance_to(b) == pytest.approx(distance, rel=1e-12)
    assert b.get_distance_to(a) == pytest.approx(distance, rel=1e-12)


@pytest.mark.parametrize("angle", [0.0, 0.5, math.pi / 2, 2.0, -2.5, 7.0])
def test_the_point_of_an_arc_at_an_angle_lies_on_its_circle_at_that_angle(angle):
    arc = C.CircularArc(4.0, 1.0, 1.0, 4.0, -2.0, 1.0)  # about (1, 1), radius 3
    p = arc.get_coordinate(angle)
    assert math.hypot(p.x - 1, p.y - 1) == pytest.approx(3.0, rel=1e-14)
    assert math.remainder(math.atan2(p.y - 1, p.x - 1) - angle, 2 * math.pi) == pytest.approx(0, abs=1e-14)


# Polygons whose parts lie far apart, or far from the origin.
FAR_APART = [
    "MULTIPOLYGON (((-947067.66 302854.37, -947089.57 302868.36, -947085.57 302841.94, -947067.66 302854.37)), "
    "((21.9 6.2, 30.1 6.3, 25.7 14.9, 21.9 6.2)))",
    "MULTIPOLYGON (((0 0, 10 0, 10 10, 0 0)), ((300000 0, 300010 0, 300010 10, 300000 0)))",
    "MULTIPOLYGON (((0 0, 10 0, 10 10, 0 0)), ((-300000.3 0.7, -299990.3 0.7, -299990.3 10.7, -300000.3 0.7)))",
    "POLYGON ((6378137.1 -1234567.3, 6378147.9 -1234567.3, 6378147.9 -1234556.1, 6378137.1 -1234567.3), "
    "(6378145.5 -1234565.2, 6378146.5 -1234565.2, 6378146.5 -1234564.2, 6378145.5 -1234565.2))",
    "GEOMETRYCOLLECTION (POLYGON ((1e9 1e9, 1e9 1.0000001e9, 1.0000001e9 1e9, 1e9 1e9)), "
    "POLYGON ((-0.5 -0.5, 0.5 -0.5, 0.5 0.5, -0.5 0.5, -0.5 -0.5)))",
    # A sliver of many vertices out and back, whose triangles from the first vertex nearly cancel.
    "POLYGON ((%s))" % ", ".join("%r %r" % p for p in [(0.0, 0.0)] + [(i * 0.7, 1 + (i % 3) * 1e-9) for i in range(400)]
                                 + [(i * 0.7, 1 + 1e-7) for i in range(399, -1, -1)] + [(0.0, 0.0)]),
]


@pytest.mark.parametrize("text", FAR_APART)
def test_parts_far_apart_keep_their_digits(text):
    check_far_apart(text)


# Emptiness as the geometry is: a collection is empty when every member is, at any depth.
# (text, whether it is empty, its extent and its centroid: an empty geometry has no extent, an empty centroid)
NOTHING = ((0, 0, 0, 0), None)
EMPTINESS = [
    ("GEOMETRYCOLLECTION (POINT EMPTY)", True, NOTHING),
    ("GEOMETRYCOLLECTION Z (POINT Z EMPTY)", True, NOTHING),
    ("MULTIPOINT (EMPTY)", True, NOTHING),
    ("MULTIPOINT Z (EMPTY, EMPTY)", True, NOTHING),
    ("MULTIPOLYGON (EMPTY)", True, NOTHING),
    ("MULTILINESTRING ZM (EMPTY)", True, NOTHING),
    ("GEOMETRYCOLLECTION (GEOMETRYCOLLECTION EMPTY)", True, NOTHING),
    ("GEOMETRYCOLLECTION (GEOMETRYCOLLECTION (MULTIPOINT (EMPTY), POLYGON EMPTY), LINESTRING EMPTY)", True, NOTHING),
    ("COMPOUNDCURVE (CIRCULARSTRING EMPTY)", True, NOTHING),
    ("CURVEPOLYGON (COMPOUNDCURVE EMPTY)", True, NOTHING),
    ("POLYGON EMPTY", True, NOTHING),
    ("MULTIPOINT (EMPTY, (1 2))", False, ((1, 2, 1, 2), (1, 2))),
    # A point at the origin: an extent of zeros, but a centroid that is there.
    ("GEOMETRYCOLLECTION (POINT EMPTY, GEOMETRYCOLLECTION (POINT (0 0)))", False, ((0, 0, 0, 0), (0, 0))),
    ("GEOMETRYCOLLECTION (GEOMETRYCOLLECTION (GEOMETRYCOLLECTION (LINESTRING (0 0, 1 1))))", False,
     ((0, 0, 1, 1), (0.5, 0.5))),
    ("POINT (0 0)", False, ((0, 0, 0, 0), (0, 0))),
]


@pytest.mark.parametrize("text, empty, measures", EMPTINESS)
def test_a_collection_is_empty_when_every_member_is(text, empty, measures):
    g = G.Geometry.from_text(text)
    assert g.is_empty is empty
    # What the measures say agrees.
    extent, centroid = measures
    e, c = g.get_extent(), g.get_centroid()
    assert (e.x_min, e.y_min, e.x_max, e.y_max) == extent
    assert c.is_empty is (centroid is None)
    if centroid is not None:
        assert (c.x, c.y) == centroid


# Geometries with no inside, or no length.
POINTS_ON_SURFACE = [
    ("MULTIPOINT ((1 2), (3 4), (5 6))", (1.0, 2.0)),
    ("MULTIPOINT (EMPTY, (3 4), (5 6))", (3.0, 4.0)),
    ("GEOMETRYCOLLECTION (POINT EMPTY, POINT (7 8), POINT (9 10))", (7.0, 8.0)),
]


@pytest.mark.parametrize("text, point", POINTS_ON_SURFACE)
def test_the_point_on_the_surface_of_points_is_their_first(text, point):
    p = G.Geometry.from_text(text).get_point_on_surface()
    assert (p.x, p.y) == point


def test_an_extent_as_a_polygon_winds_counter_clockwise():
    ring = tt.Extent(-1.5, 2.0, 4.0, 3.25, None).to_polygon().exterior_ring
    pts = [(p.x, p.y) for p in ring]
    twice_area = sum(Fraction(x0) * Fraction(y1) - Fraction(x1) * Fraction(y0) for (x0, y0), (x1, y1) in zip(pts, pts[1:]))
    assert twice_area == 2 * Fraction(5.5) * Fraction(1.25)


# The text of a double: shortest, reading back exactly.
DOUBLES = [0.1 + 0.2, 4.123456789012345, 51.9, 1e-7, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
           -0.0, 1e15, 1234567890123456.0, 2.0 ** 60, 123456.789e-20, -987654321.123]


@pytest.mark.parametrize("v", DOUBLES)
def test_a_double_writes_its_shortest_text_and_reads_back(v):
    assert_written_shortest(v)
