"""Distances from points to arcs, against exact arithmetic: the power of the point (its squared distance to the
centre less the radius squared, exact with `fractions`), over the sum of the two distances (mpmath), where the
point is seen from the centre between the arc's ends, else the distance to the nearer end. A point a last place
outside an arc, or a last place inside a curve, is apart from it; one a last place inside a curve polygon, or on
its arc, is not. Circles about the origin at scales from a few subnormals to 1e203, half discs and
multi-surfaces of them, and arcs nearly straight at every scale of chord and rise, their radii beyond the
doubles."""
import math
from fractions import Fraction

import hypothesis
import pytest

import support
import tarnex.terrava as tt
from exact_forms import Arc, segment_polygon
from floats import nextafter, ulp

G = tt.geometries
st = hypothesis.strategies

# How many units in its last place a distance may lie from the exact one: the power of the point is exact, the
# radius it is divided by within a few last places.
ULPS = 16


def circle(a, m, b):
    """The centre and squared radius of the circle through three points, exactly."""
    (ax, ay), (mx, my), (bx, by) = [(Fraction(p[0]), Fraction(p[1])) for p in (a, m, b)]
    ux, uy, vx, vy = mx - ax, my - ay, bx - ax, by - ay
    d = 2 * (ux * vy - uy * vx)
    mm, bb = ux * ux + uy * uy, vx * vx + vy * vy
    cx, cy = ax + (vy * mm - uy * bb) / d, ay + (ux * bb - vx * mm) / d
    return (cx, cy), (ax - cx) ** 2 + (ay - cy) ** 2, (d > 0) - (d < 0)


def real(mpmath, f):
    return mpmath.mpf(f.numerator) / f.denominator


def root(mpmath, f):
    return mpmath.sqrt(real(mpmath, f))


def exact_to_arc(a, m, b, p):
    """The distance from p to the arc from a through m to b, as an mpmath number (0 on it)."""
    mpmath = support.oracle("mpmath")
    mpmath.mp.dps = 60
    (cx, cy), r2, turn = circle(a, m, b)
    px, py = Fraction(p[0]), Fraction(p[1])
    d2 = (px - cx) ** 2 + (py - cy) ** 2

    def cross(u, v):  # (u - o) x (v - o)
        return (Fraction(u[0]) - cx) * (Fraction(v[1]) - cy) - (Fraction(u[1]) - cy) * (Fraction(v[0]) - cx)

    # Seen from the centre between the ends: within the wedge of a and b, or outside the wedge of b and a for an
    # arc of more than half the circle (the centre on m's side of the chord).
    after_a, before_b = cross(a, p) * turn >= 0, cross(p, b) * turn >= 0
    major = cross(a, b) * turn < 0 or (cross(a, b) == 0 and cross(a, m) * turn > 0 and cross(m, b) * turn > 0)
    if (after_a or before_b if major else after_a and before_b) or d2 == 0:
        power = d2 - r2
        return abs(real(mpmath, power)) / (root(mpmath, d2) + root(mpmath, r2))
    return min(root(mpmath, (px - Fraction(q[0])) ** 2 + (py - Fraction(q[1])) ** 2) for q in (a, b))


def arcs_of(points):
    """The arcs of a circular string's points, three by three."""
    return [points[i:i + 3] for i in range(0, len(points) - 2, 2)]


def exact_to_curve(points, p):
    return min(exact_to_arc(*arc, p) for arc in arcs_of(points))


def assert_apart(got, exact):
    """got within ULPS units of its last place of the exact distance, which is not 0: never 0 itself."""
    assert type(got) is float
    assert exact > 0 and got > 0, (got, float(exact))
    assert abs(got - exact) <= ULPS * ulp(got), (got, float(exact))


def text(points):
    return ", ".join("%r %r" % p for p in points)


def ring_texts(points):
    """The curve, the curve polygon it bounds and a multi-surface of that polygon, as texts."""
    ring = "CIRCULARSTRING (%s)" % text(points)
    return "CURVEPOLYGON (%s)" % ring, "MULTISURFACE (CURVEPOLYGON (%s))" % ring, ring


def scaled(points, unit):
    return [(x * unit, y * unit) for x, y in points]


CIRCLE = [(1.0, 0.0), (0.0, 1.0), (-1.0, 0.0), (0.0, -1.0), (1.0, 0.0)]
UNITS = {"1": 1.0, "1.57e203": 1.57e203, "1e-300": 1e-300, "2^-1000": 2.0 ** -1000, "1e300": 1e300}


@pytest.mark.parametrize("unit", UNITS)
def test_a_point_a_last_place_outside_a_circle_is_apart_from_it_and_one_inside_is_not(unit):
    points = scaled(CIRCLE, UNITS[unit])
    top = points[1][1]
    polygon, multi, curve = ring_texts(points)
    half = "CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (%s), (%s)))" % (text(points[:3]), text([points[2], points[0]]))
    for p in [(0.0, nextafter(top, math.inf)), (nextafter(-top, -math.inf), 0.0),
              (nextafter(top, math.inf) * math.sqrt(0.5), nextafter(top, math.inf) * math.sqrt(0.5))]:
        if Fraction(p[0]) ** 2 + Fraction(p[1]) ** 2 <= Fraction(top) ** 2:
            continue  # rounded back inside
        exact = exact_to_curve(points, p)
        for shape in (polygon, multi, curve) + ((half,) if p[1] >= 0 else ()):
            g = G.Geometry.from_text(shape)
            assert_apart(G.Point(*p).get_distance_to(g), exact)
            assert_apart(g.get_distance_to(G.Point(*p)), exact)
    inside = (0.0, nextafter(top, 0))
    for shape in (polygon, multi, half):
        assert G.Point(*inside).get_distance_to(G.Geometry.from_text(shape)) == 0.0
    assert_apart(G.Point(*inside).get_distance_to(G.Geometry.from_text(curve)), exact_to_curve(points, inside))
    assert G.Point(*points[1]).get_distance_to(G.Geometry.from_text(curve)) == 0.0


def test_the_points_the_issue_names_measure_their_last_place():
    g = G.Geometry.from_text("CURVEPOLYGON (CIRCULARSTRING (1 0, 0 1, -1 0, 0 -1, 1 0))")
    assert G.Point(0.0, 1.0000000000000002).get_distance_to(g) == pytest.approx(2.220446049250313e-16, rel=1e-15)


# Arcs a few subnormals across, their points whole units of the least subnormal on a circle of 10 units about
# the origin: the circle's top is a point of the arc, and the points below it are inside.
TINY = "CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (4e-323 -3e-323, -3e-323 -4e-323, 5e-323 0), (5e-323 0, 4e-323 -3e-323)))"
TINY_POINTS = [(4e-323, -3e-323), (-3e-323, -4e-323), (5e-323, 0.0)]


@pytest.mark.parametrize("p", [(0.0, 5e-323), (0.0, 4.4e-323), (-5e-323, 0.0), (3e-323, 4e-323), (-1e-323, 4.4e-323),
                               (0.0, 5.4e-323), (-5.4e-323, 0.0), (3.5e-323, 4e-323), (-1e-323, 4.9e-323)])
def test_an_arc_a_few_subnormals_across_holds_its_own_points(p):
    g = G.Geometry.from_text(TINY)
    got = (G.Point(*p).get_distance_to(g), g.get_distance_to(G.Point(*p)))
    if Fraction(p[0]) ** 2 + Fraction(p[1]) ** 2 <= Fraction(5e-323) ** 2:  # none lies in the segment cut away
        assert got == (0.0, 0.0)
    else:
        exact = exact_to_arc(*TINY_POINTS, p)
        assert got[0] > 0 and got[0] == got[1]
        assert abs(got[0] - exact) <= 2 * 5e-324, (got, float(exact))  # the answers are subnormals too
    e = g.get_extent()
    assert (e.x_min, e.y_min, e.x_max, e.y_max) == (-5e-323, -5e-323, 5e-323, 5e-323)


# (chord, rise): the arc from (0, 0) through (chord / 2, rise) to (chord, 0), its radius chord^2 / (8 rise) from
# about one to beyond the doubles.
STRAIGHTISH = [(2.0, 0.5), (2.0, 1e-150), (2.0, 2.5e-309), (1e10, 1e-290), (1e155, 7.0), (1e155, 1e-140),
               (1e200, 1e80), (1e300, 1.0), (1e-300, 1e-310)]


@pytest.mark.parametrize("chord, rise", STRAIGHTISH)
def test_points_about_a_nearly_straight_arc_at_every_scale(chord, rise):
    a, m, b = (0.0, 0.0), (chord / 2, rise), (chord, 0.0)
    polygon, curve = segment_polygon(a, m, b), G.Geometry.from_text("CIRCULARSTRING (%s)" % text([a, m, b]))
    above, below = (chord / 2, nextafter(rise, math.inf)), (chord / 2, nextafter(rise, 0))
    assert G.Point(*m).get_distance_to(curve) == 0.0 == G.Point(*m).get_distance_to(polygon)
    assert G.Point(*below).get_distance_to(polygon) == 0.0
    assert G.Point(chord / 2, rise / 2).get_distance_to(polygon) == 0.0
    for p in (above, below, (chord / 2, 2 * rise), (chord / 2, -rise), (chord / 4, rise), (-chord / 8, rise),
              (chord * 1.5, -rise)):
        exact = exact_to_arc(a, m, b, p)
        assert_apart(G.Point(*p).get_distance_to(curve), exact)
        if p not in (below,) and p[1] > 0:
            assert_apart(G.Point(*p).get_distance_to(polygon), exact)


def test_an_arc_whose_radius_is_beyond_the_doubles_bounds_its_segment():
    support.oracle("mpmath")
    a, m, b = (0.0, 0.0), (5e199, 1e80), (1e200, 0.0)
    g = segment_polygon(a, m, b)
    assert G.Point(2.5e199, 6e79).get_distance_to(g) == 0.0
    exact = Arc(a, m, b)
    assert math.isinf(exact.radius) and exact.kind == "arc"
    assert abs(g.get_area() - exact.segment_area) <= ULPS * ulp(exact.segment_area)
    assert g.get_area() == pytest.approx(2 / 3 * 1e280, rel=1e-12)
    c = g.get_centroid()  # the segment's, two fifths of the rise up; not the triangle's, a third of it
    assert abs(c.y - exact.segment_centroid[1]) <= ULPS * ulp(exact.segment_centroid[1]) and c.x == 5e199


# Arcs of the unit circle of every sweep, either way round (start, middle, end angles in turns).
SWEEPS = {"a quarter": (0.0, 0.125, 0.25), "a half": (0.0, 0.25, 0.5), "three quarters": (0.0, 0.5, 0.75),
          "nearly all": (0.1, 0.55, 0.99), "a quarter, clockwise": (0.25, 0.125, 0.0),
          "three quarters, clockwise": (0.75, 0.5, 0.0), "nearly all, clockwise": (0.99, 0.55, 0.1)}


@pytest.mark.parametrize("unit", ["1", "1e-300", "1e300"])
@pytest.mark.parametrize("sweep", SWEEPS)
def test_a_point_is_as_far_from_an_arc_as_its_circle_where_it_sees_it_else_as_its_nearer_end(sweep, unit):
    k = UNITS[unit]
    a, m, b = [(k * math.cos(2 * math.pi * t), k * math.sin(2 * math.pi * t)) for t in SWEEPS[sweep]]
    g = G.Geometry.from_text("CIRCULARSTRING (%s)" % text([a, m, b]))
    for i in range(24):
        for reach in (0.0, 0.5, 1.5, 3.0):
            t = 2 * math.pi * (i + 0.5) / 24
            p = (reach * k * math.cos(t), reach * k * math.sin(t))
            assert_apart(G.Point(*p).get_distance_to(g), exact_to_arc(a, m, b, p))


@st.composite
def arcs_and_points(draw):
    """Three points that turn and a fourth, whole numbers of a power of two from the subnormals' to about 1e300;
    the fourth at times a last place from the first, or from the middle one."""
    e = draw(st.integers(-1074, 960))
    digits = st.integers(-2 ** 20, 2 ** 20)
    points = [(math.ldexp(draw(digits), e), math.ldexp(draw(digits), e)) for _ in range(4)]
    a, m, b, p = points
    (ax, ay), (mx, my), (bx, by) = [(Fraction(v[0]), Fraction(v[1])) for v in (a, m, b)]
    hypothesis.assume((mx - ax) * (by - ay) != (my - ay) * (bx - ax))
    near = draw(st.sampled_from([None, a, m]))
    if near is not None:
        p = (nextafter(near[0], draw(st.sampled_from([-math.inf, math.inf]))), near[1])
    return a, m, b, p


@hypothesis.given(arcs_and_points())
def test_a_point_is_as_far_from_an_arc_as_exact_arithmetic_says_at_any_magnitude(drawn):
    a, m, b, p = drawn
    exact = exact_to_arc(a, m, b, p)
    got = G.Point(*p).get_distance_to(G.Geometry.from_text("CIRCULARSTRING (%s)" % text([a, m, b])))
    if exact == 0:
        assert got == 0.0
    elif exact < 2 ** -1022:  # among the subnormals, to within a few of the least
        assert 0 < got and abs(got - exact) <= 4 * 5e-324, (got, float(exact))
    else:
        assert_apart(got, exact)
