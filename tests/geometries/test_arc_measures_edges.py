"""Arcs at the far edges of their measures, against their closed forms worked out exactly (exact_forms, mpmath):
arcs nearly straight at every scale of chord and rise, down to a rise 1e-320 of the chord, keep the area and
centroid of their segment (alone, and atop a triangle as thin) and the centroid of their curve to the last places
of each side, lying and standing, either way round; arcs whose length passes the largest double (half circles
and more of a radius of 1e308) measure an infinite length yet weigh their centroid and reach their bounds as
arcs, alone, with other curves and as the edges of surfaces. mpmath is pure Python: these rows run on every
build."""
import math
from fractions import Fraction

import pytest

import support
import tarnex.terrava as tt
from exact_forms import Arc, circular, segment_polygon, ulps

G = tt.geometries

# Within a few last places of each side of the arc (of its area for an area).
FEW = 4


def turned(points, standing, clockwise):
    """The points lying (as given), or standing (x and y swapped, the order reversed so as to turn the same
    way), then the other way round."""
    if standing:
        points = [(y, x) for x, y in points[::-1]]
    return points[::-1] if clockwise else points


def reaches(points, exact):
    """What each ordinate of a centroid is measured against: the largest magnitude on that side of the arc's
    points and bounds (the thin side's own, however far below the long one)."""
    return [max([abs(p[k]) for p in points] + [abs(exact.bounds[k]), abs(exact.bounds[k + 2])]) for k in (0, 1)]


def assert_near(point, expected, reach):
    # Each compared alone: a NaN is near nothing.
    assert ulps(point.x, expected[0], reach[0]) <= FEW and ulps(point.y, expected[1], reach[1]) <= FEW, \
        ((point.x, point.y), expected)


# (chord, rise): nearly straight arcs from rise / chord 1e-20 down to 1e-320, a chord of 1e-150 to 1e300, each
# whose rise and area are doubles (a rise among the subnormals too).
NEARLY_STRAIGHT = [(chord, chord * ratio) for chord in (1e-150, 2.0, 1e10, 1e155, 1e300)
                   for ratio in (1e-20, 1e-150, 1e-300, 1e-310, 1e-320)
                   if chord * ratio > 1e-321 and 1e-300 < chord * chord * ratio < 1e300]
# Where the chord lies: from the origin, across it, and far along it from it.
PLACES = {"from the origin": 0.0, "across the origin": -0.5, "far along": 1e6}
STRAIGHT_ROWS = [(chord, rise, place, middle, standing, clockwise) for chord, rise in NEARLY_STRAIGHT
                 for place in PLACES for middle in (0.5, 0.25) for standing in (False, True)
                 for clockwise in (False, True)]


def nearly_straight(chord, rise, place, middle, standing, clockwise):
    start = PLACES[place] * chord
    points = [(start, 0.0), (start + middle * chord, rise), (start + chord, 0.0)]
    return turned(points, standing, clockwise)


def below(chord, rise, place, standing):
    """The point the rise below the chord's middle, across it from the arc."""
    x, y = PLACES[place] * chord + chord / 2, -rise
    return (y, x) if standing else (x, y)


def with_triangle(exact, apex):
    """The area and centroid of the arc's segment and the triangle from its chord to `apex` across it, exactly
    but for the segment's own measures, each rounded once."""
    corners = [tuple(map(Fraction, p)) for p in (exact.a, exact.b, apex)]
    (ax, ay), (bx, by), (px, py) = corners
    triangle = abs((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / 2
    segment = Fraction(exact.segment_area)
    sx, sy = map(Fraction, exact.segment_centroid)
    area = triangle + segment
    return float(area), (float((triangle * (ax + bx + px) / 3 + segment * sx) / area),
                         float((triangle * (ay + by + py) / 3 + segment * sy) / area))


@pytest.mark.parametrize("chord, rise, place, middle, standing, clockwise", STRAIGHT_ROWS)
def test_a_nearly_straight_arc_keeps_its_segment_and_centroid_per_side(chord, rise, place, middle, standing, clockwise):
    support.oracle("mpmath")
    a, m, b = points = nearly_straight(chord, rise, place, middle, standing, clockwise)
    exact = Arc(a, m, b)
    assert exact.kind == "arc"  # the row is what it says
    reach = reaches(points, exact)
    surface = segment_polygon(a, m, b)
    area = surface.get_area()
    assert area > 0 and ulps(area, exact.segment_area, exact.segment_area) <= FEW, (area, exact.segment_area)
    assert_near(surface.get_centroid(), exact.segment_centroid, reach)
    # The segment as a ring of one curve: the circular string closed by its chord.
    ring = G.Geometry.from_text("CURVEPOLYGON (CIRCULARSTRING (%r %r, %r %r, %r %r))" % (*a, *m, *b))
    assert ulps(ring.get_area(), exact.segment_area, exact.segment_area) <= FEW
    assert_near(ring.get_centroid(), exact.segment_centroid, reach)
    curve = circular(a, m, b)
    assert ulps(curve.get_length(), exact.length, exact.length) <= FEW
    assert_near(curve.get_centroid(), exact.curve_centroid, reach)
    # Atop a triangle as thin on the chord's other side, its first point the triangle's apex: the ring's triangles
    # about a point off the chord beside the segment.
    apex = below(chord, rise, place, standing)
    lens = G.Geometry.from_text("CURVEPOLYGON (COMPOUNDCURVE ((%r %r, %r %r), CIRCULARSTRING (%r %r, %r %r, %r %r), "
                                "(%r %r, %r %r)))" % (*apex, *a, *a, *m, *b, *b, *apex))
    area, centroid = with_triangle(exact, apex)
    assert ulps(lens.get_area(), area, area) <= FEW, (lens.get_area(), area)
    assert_near(lens.get_centroid(), centroid, reaches((a, m, b, apex), exact))


R = 1e308
COS30 = math.sqrt(3) / 2
# Arcs about the origin of a radius of 1e308, longer than the largest double but for the quarter (the last below
# it): (name, a, m, b).
LONG_ARCS = [
    ("half a circle above", (-R, 0.0), (0.0, R), (R, 0.0)),
    ("half a circle above, the other way", (R, 0.0), (0.0, R), (-R, 0.0)),
    ("half a circle on the right", (0.0, -R), (R, 0.0), (0.0, R)),
    ("a third of a circle", (R * COS30, R / 2), (0.0, R), (-R * COS30, R / 2)),
    ("two thirds of a circle", (R * COS30, -R / 2), (0.0, R), (-R * COS30, -R / 2)),
    ("a quarter", (R, 0.0), (R * math.sqrt(0.5), R * math.sqrt(0.5)), (0.0, R)),
    ("a half circle off the centre", (-8e307, 3e307), (3e307, 8e307), (8e307, -3e307)),
    # Its radius, 1.94e308, past the largest double too, its points and centroids not.
    ("an arc of a circle larger than the doubles", (-1.7e308, 0.0), (0.0, 1e308), (1.7e308, 0.0)),
]


@pytest.mark.parametrize("name, a, m, b", LONG_ARCS)
def test_an_arc_about_as_long_as_the_doubles_reach_weighs_its_centroid_as_an_arc(name, a, m, b):
    support.oracle("mpmath")
    exact = Arc(a, m, b)
    assert exact.kind == "arc" and exact.exact_length > 1e308  # the row is what it says
    size = reaches((a, m, b), exact)
    curve = circular(a, m, b)
    if exact.length == math.inf:
        assert curve.get_length() == math.inf
    else:
        assert ulps(curve.get_length(), exact.length, exact.length) <= FEW
    assert_near(curve.get_centroid(), exact.curve_centroid, size)
    e = curve.get_extent()
    box = (e.x_min, e.y_min, e.x_max, e.y_max)
    assert all(ulps(v, w, size[k % 2]) <= FEW for k, (v, w) in enumerate(zip(box, exact.bounds))), (box, exact.bounds)
    surface = segment_polygon(a, m, b)
    area = surface.get_area()
    assert area == exact.segment_area == math.inf or ulps(area, exact.segment_area, exact.segment_area) <= FEW
    assert_near(surface.get_centroid(), exact.segment_centroid, size)


def weighed(pieces):
    """The centroid of curves by length, exactly: each piece an arc's three points or a segment's two."""
    import mpmath
    total, mx, my = mpmath.mpf(0), mpmath.mpf(0), mpmath.mpf(0)
    for piece in pieces:
        if len(piece) == 3:
            exact = Arc(*piece)
            length, (cx, cy) = exact.exact_length, exact.exact_curve_centroid
        else:
            (x0, y0), (x1, y1) = [(mpmath.mpf(v[0]), mpmath.mpf(v[1])) for v in piece]
            length, cx, cy = mpmath.hypot(x1 - x0, y1 - y0), (x0 + x1) / 2, (y0 + y1) / 2
        total, mx, my = total + length, mx + length * cx, my + length * cy
    return float(mx / total), float(my / total)


# Curves of arcs longer than the largest double beside others: (text, its pieces).
LONG_CURVES = [
    ("CIRCULARSTRING (-1e308 0, 0 1e308, 1e308 0, 0 -1e308, -1e308 0)",
     [((-R, 0.0), (0.0, R), (R, 0.0)), ((R, 0.0), (0.0, -R), (-R, 0.0))]),
    ("CIRCULARSTRING (-1e308 0, 0 1e308, 1e308 0, 1.5e308 -5e307, 1e308 -1e308)",
     [((-R, 0.0), (0.0, R), (R, 0.0)), ((R, 0.0), (1.5 * R, -R / 2), (R, -R))]),
    ("MULTICURVE (CIRCULARSTRING (-1e308 0, 0 1e308, 1e308 0), (-1e308 0, 1e308 0))",
     [((-R, 0.0), (0.0, R), (R, 0.0)), ((-R, 0.0), (R, 0.0))]),
    ("COMPOUNDCURVE (CIRCULARSTRING (-1e308 0, 0 1e308, 1e308 0), (1e308 0, 1e308 -1e308))",
     [((-R, 0.0), (0.0, R), (R, 0.0)), ((R, 0.0), (R, -R))]),
    ("MULTICURVE ((0 0, 1 1), CIRCULARSTRING (-1e308 0, 0 -1e308, 1e308 0))",
     [((0.0, 0.0), (1.0, 1.0)), ((-R, 0.0), (0.0, -R), (R, 0.0))]),
    # Whole circles of a radius of 1e308.
    ("CIRCULARSTRING (-1e308 0, 1e308 0, -1e308 0)", [((-R, 0.0), (R, 0.0), (-R, 0.0))]),
    ("MULTICURVE (CIRCULARSTRING (-1e308 0, 1e308 0, -1e308 0), (0 0, 1e308 0))",
     [((-R, 0.0), (R, 0.0), (-R, 0.0)), ((0.0, 0.0), (R, 0.0))]),
    ("MULTICURVE (CIRCULARSTRING (0 -5e307, 0 1.5e308, 0 -5e307), (1e308 1e308, 1e308 -1e308))",
     [((0.0, -R / 2), (0.0, 1.5 * R), (0.0, -R / 2)), ((R, R), (R, -R))]),
]


@pytest.mark.parametrize("text, pieces", LONG_CURVES)
def test_curves_past_the_largest_double_weigh_each_arc_by_its_length(text, pieces):
    support.oracle("mpmath")
    g = G.Geometry.from_text(text)
    assert g.get_length() == math.inf
    assert_near(g.get_centroid(), weighed(pieces), [R, R])
    # The box of the arcs' exact boxes and the segments' ends.
    corners = [p for piece in pieces for p in (piece if len(piece) == 2 else
                                               [Arc(*piece).bounds[:2], Arc(*piece).bounds[2:]])]
    exact = [min(p[0] for p in corners), min(p[1] for p in corners), max(p[0] for p in corners),
             max(p[1] for p in corners)]
    e = g.get_extent()
    box = (e.x_min, e.y_min, e.x_max, e.y_max)
    assert all(ulps(v, w, R) <= FEW for v, w in zip(box, exact)), (box, exact)


@pytest.mark.parametrize("text, centre", [
    ("CURVEPOLYGON (CIRCULARSTRING (-1e308 0, 1e308 0, -1e308 0))", (0.0, 0.0)),
    ("CURVEPOLYGON (CIRCULARSTRING (0 -5e307, 0 1.5e308, 0 -5e307))", (0.0, 5e307)),
])
def test_a_disc_past_the_largest_double_has_its_centre_for_centroid(text, centre):
    g = G.Geometry.from_text(text)
    assert g.get_area() == math.inf and g.get_length() == math.inf
    assert_near(g.get_centroid(), centre, [R, R])


def test_a_half_disc_past_the_largest_double_has_its_centroid_four_thirds_of_the_radius_over_pi_up():
    mpmath = support.oracle("mpmath")
    mpmath.mp.dps = 40
    g = G.Geometry.from_text("CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (-1e308 0, 0 1e308, 1e308 0), "
                             "(1e308 0, -1e308 0)))")
    assert g.get_area() == math.inf and g.get_length() == math.inf
    c = g.get_centroid()
    assert_near(c, (0.0, float(4 * mpmath.mpf(R) / (3 * mpmath.pi))), [R, R])
