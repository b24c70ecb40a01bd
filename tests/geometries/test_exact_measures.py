"""Measures on untidy inputs against exact arithmetic: arcs from nearly straight to nearly full, near the origin
and far from it, of radii from 1e-300 to 1e300, against their closed forms (exact_forms, mpmath); arcs whose
rounded length would fall below their chord; each arc beside its twin the other way round, in distance, area
and centroid; points about the segment of a nearly straight arc against rational arithmetic; polygons whose
parts lie far apart against `fractions`; emptiness of collections whose members are empty at any depth; the
point on a curve at an angle and the answers of geometries with no inside; the text of every double, read back
exactly in its shortest form. mpmath is pure Python: these rows run on every build."""
import math
import re
from fractions import Fraction

import pytest

import support
import tarnex.terrava as tt
from exact_forms import (DISTANCE_ULPS, Arc, assert_written_shortest, check_arc, check_far_apart, circular,
                         exact_to_arc, orientation, segment_polygon, ulps)
from floats import ulp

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
    # At the ends of the doubles: no product of the differences may overflow or underflow on the way.
    "a radius of 1e-300": ((1e-300, 0.0), (0.0, 1e-300), (-1e-300, 0.0)),
    "a radius of 1e-165, clockwise, off the origin": ((-3e-165, 5e-165), (-2e-165, 6e-165), (-1e-165, 5e-165)),
    "a radius of 1e153": ((1e153, 0.0), (0.0, 1e153), (-1e153, 0.0)),
    "a radius of 1e155": ((1e155, 0.0), (0.0, 1e155), (-1e155, 0.0)),
    "a radius of 1e300, clockwise": ((-1e300, 0.0), (0.0, 1e300), (1e300, 0.0)),
    "a small arc at 1e300": ((1e300, 5e299), (1e300 + 3e290, 5e299 + 1e290), (1e300 + 6e290, 5e299)),
    "a quarter at 1e307": ((1e307, 0.0), (7.0710678118654755e306, 7.0710678118654755e306), (0.0, 1e307)),
    # Nearly straight at every scale of chord and rise, to radii beyond the doubles (chord^2 / rise past 1.4e309):
    # about the chord's middle, off it, and on a chord that slants.
    **{"a chord of %r, a rise of %r%s" % (chord, rise, place): (
        (0.0, 0.0), (chord * at, rise) if slant == 0 else (chord * at - rise * slant, chord * at * slant + rise),
        (chord, chord * slant))
       for chord, rises in ((2.0, (0.5, 2e-30, 2e-150, 1e-305, 2.5e-309)),
                            (1e10, (1e-20, 1e-150, 1e-290)), (1e155, (1e140, 7.0, 1.0, 1e-140)),
                            (1e200, (1e80, 1e-90)), (1e300, (1e250, 1e100, 1.0)))
       for rise in rises
       for place, at, slant in (("", 0.5, 0), (", off the middle", 0.25, 0), (", slanting", 0.5, 0.75))},
    # Sweeps where the measures come from their power series, up to a radian.
    **{"a sweep of %r%s" % (sweep, ", clockwise" if sign < 0 else ""):
       tuple((3 + 2 * math.cos(0.4 + sign * sweep * f), -2 + 2 * math.sin(0.4 + sign * sweep * f)) for f in (0, 0.3, 1))
       for sweep, sign in ((1e-3, 1), (0.01, -1), (0.1, 1), (0.5, -1), (0.9, 1), (0.999, -1))},
}


@pytest.mark.parametrize("name", ARCS)
def test_an_arc_measures_as_its_closed_forms(name):
    support.oracle("mpmath")
    check_arc(*ARCS[name])


def test_a_nearly_straight_arc_is_no_shorter_than_its_chord():
    a, m, b = ARCS["nearly straight"]
    # r = (1 + 1e-24) / 2e-12, the length 2 r asin(1 / r): 2 + 1e-24 / 1.5 and a little more, 2 as a double.
    assert circular(a, m, b).get_length() == 2.0 == C.CircularArc(*a, *m, *b).length


# Nearly straight arcs whose radius times sweep, each rounded, comes out an ulp or two below the chord.
BELOW_THEIR_CHORD = [
    ((0.0, 0.0), (0.20444780103747828, 0.24741625886186722), (0.5944533551826656, 0.7193886383751602)),
    ((0.0, 0.0), (0.14176561160254353, 0.06659479301406311), (0.9044900255077466, 0.4248867317266243)),
    ((0.0, 0.0), (0.1316938198430633, -0.3205612610064112), (0.335906431614551, -0.8176434507461654)),
]


@pytest.mark.parametrize("a, m, b", BELOW_THEIR_CHORD)
def test_an_arc_whose_rounded_length_would_fall_below_its_chord_measures_its_chord_or_more(a, m, b):
    mpmath = support.oracle("mpmath")
    exact = Arc(a, m, b)
    chord = float(mpmath.hypot(mpmath.mpf(b[0]) - a[0], mpmath.mpf(b[1]) - a[1]))
    assert exact.length >= chord
    for length in (circular(a, m, b).get_length(), C.CircularArc(*a, *m, *b).length):
        assert length >= chord and ulps(length, exact.length, exact.length) <= 1


def test_the_extent_of_a_nearly_straight_arc_tops_out_at_its_middle_point():
    a, m, b = (0.0, 0.0), (1.0, 1e-14), (2.0, 0.0)  # the circle's top, by symmetry
    e, box = circular(a, m, b).get_extent(), C.BoundingRectangle(*a, *a)
    C.CircularArc(*a, *m, *b).grow_bounding_rectangle(box)
    assert (e.x_min, e.y_min, e.x_max, e.y_max) == (0.0, 0.0, 2.0, 1e-14) == (box.x_min, box.y_min, box.x_max, box.y_max)


def in_segment(a, m, b, p):
    """Whether p lies strictly between the chord a b and the arc through m, by exact rational arithmetic: on m's
    side of the chord, and inside the circle."""
    a, m, b, p = [(Fraction(q[0]), Fraction(q[1])) for q in (a, m, b, p)]
    side = orientation(a, b, p) == orientation(a, b, m)
    rows = [(q[0] - p[0], q[1] - p[1]) for q in (a, m, b)]
    lifted = [(x, y, x * x + y * y) for x, y in rows]
    (ax, ay, al), (bx, by, bl), (cx, cy, cl) = lifted
    det = ax * (by * cl - bl * cy) - ay * (bx * cl - bl * cx) + al * (bx * cy - by * cx)
    return side and det * orientation(a, m, b) > 0


# Points about the segment of (0 0, 1 1e-9, 2 0), whose centre lies 5e8 below: inside it, the curve polygon
# it bounds is no distance away.
SEGMENT_POINTS = [(1.0, 5e-10), (1.0, 9.9e-10), (1.0, 1.01e-9), (1.0, -1e-10), (0.5, 7e-10), (0.5, 8e-10),
                  (1e-3, 1e-12), (1.999, 3e-12), (2.0, 1e-12)]


@pytest.mark.parametrize("p", SEGMENT_POINTS)
def test_a_point_lies_in_the_segment_of_an_arc_as_exact_arithmetic_says(p):
    a, m, b = (0.0, 0.0), (1.0, 1e-9), (2.0, 0.0)
    distance = segment_polygon(a, m, b).get_distance_to(G.Point(*p))
    assert (distance == 0) is in_segment(a, m, b, p), distance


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


def distance_to_arc(exact, p):
    """The distance from p to the arc (exact_forms.Arc): to its circle where p lies within its sweep as seen from
    the centre, else to the nearer end."""
    (cx, cy), r, start, sweep = exact.centre, exact.radius, exact.start, exact.sweep
    ahead = ((math.atan2(p[1] - cy, p[0] - cx) - start) * (1 if sweep > 0 else -1)) % (2 * math.pi)
    if ahead <= abs(sweep):
        return abs(math.hypot(p[0] - cx, p[1] - cy) - r)
    return min(math.dist(p, exact.a), math.dist(p, exact.b))


H = math.sqrt(0.5)
# (a, m, b), a point: each arc beside its twin the other way round between the same ends, a point that only one
# of them comes near.
TWINS = [
    (((1.0, 0.0), (H, H), (0.0, 1.0)), (2.0, 2.0)),        # a quarter, counter-clockwise
    (((1.0, 0.0), (-H, -H), (0.0, 1.0)), (2.0, 2.0)),      # three quarters, clockwise
    (((1.0, 0.0), (-H, -H), (0.0, 1.0)), (-2.0, -1.5)),
    (((1.0, 0.0), (H, H), (0.0, 1.0)), (-2.0, -1.5)),
    (((0.0, 1.0), (H, H), (1.0, 0.0)), (1.5, 0.5)),        # the quarter, clockwise
    (((0.0, 1.0), (-H, -H), (1.0, 0.0)), (-0.5, -1.5)),    # three quarters, counter-clockwise
]


@pytest.mark.parametrize("points, p", TWINS)
def test_an_arc_is_as_far_from_a_point_as_its_own_side_is(points, p):
    support.oracle("mpmath")
    exact = Arc(*points)
    distance = circular(*points).get_distance_to(G.Point(*p))
    assert distance == pytest.approx(distance_to_arc(exact, p), abs=1e-9)  # in floats: the arc as its twin sees it
    assert abs(distance - exact_to_arc(*points, p)) <= DISTANCE_ULPS * ulp(distance)


@pytest.mark.parametrize("bulge", [-0.5, 0.5])
@pytest.mark.parametrize("counter_clockwise", [True, False])
def test_a_side_of_arc_adds_the_segment_on_its_outside_and_takes_away_the_one_inside(bulge, counter_clockwise):
    support.oracle("mpmath")
    # The square (0 0, 2 0, 2 2, 0 2) whose lower side is the arc through (1, bulge): outward below, inward above.
    arc = ((0.0, 0.0), (1.0, bulge), (2.0, 0.0))
    exact = Arc(*arc)
    ring = "CIRCULARSTRING (0 0, 1 %r, 2 0), (2 0, 2 2, 0 2, 0 0)" % bulge
    text = "CURVEPOLYGON (COMPOUNDCURVE (%s))" % ring
    if not counter_clockwise:
        text = "CURVEPOLYGON (COMPOUNDCURVE ((0 0, 0 2, 2 2, 2 0), CIRCULARSTRING (2 0, 1 %r, 0 0)))" % bulge
    g = G.Geometry.from_text(text)
    sign = 1 if bulge < 0 else -1
    area = 4 + sign * exact.segment_area
    (sx, sy) = exact.segment_centroid
    assert g.get_area() == pytest.approx(area, rel=1e-14)
    c = g.get_centroid()
    assert (c.x, c.y) == pytest.approx(((4 + sign * exact.segment_area * sx) / area,
                                        (4 + sign * exact.segment_area * sy) / area), rel=1e-14)


@pytest.mark.parametrize("clockwise", [False, True])
@pytest.mark.parametrize("a0, a1", [(0.0, 1.0), (1.0, 0.0), (-3.0, 2.5)])
def test_an_arc_from_its_centre_passes_halfway_round_the_way_it_turns(a0, a1, clockwise):
    arc = C.CircularArc.from_center(C.Coordinate(3, -4), 2.5, a0, a1, clockwise)
    sweep = -((a0 - a1) % (2 * math.pi)) if clockwise else (a1 - a0) % (2 * math.pi)
    half = a0 + sweep / 2
    assert (arc.mid.x, arc.mid.y) == pytest.approx((3 + 2.5 * math.cos(half), -4 + 2.5 * math.sin(half)), abs=1e-14)
    assert arc.is_clockwise is clockwise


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
